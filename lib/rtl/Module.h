// Modules and packages: the module record list, unit tables with their initialisation and
// finalisation (each unit runs once however many modules list it), loading packages with dlopen,
// and the registration of components that reaches the host through a hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/Resources.h"

namespace Classes {

/// The record of one loaded module (the program or a package) in the module list.
struct TLibModule {
    TLibModule* Next = nullptr;
    HMODULE Instance = 0;
    HMODULE CodeInstance = 0;
    HMODULE DataInstance = 0;
    HMODULE ResInstance = 0;
    void* Reserved = nullptr;
};

void RegisterModule(TLibModule* module);
void UnregisterModule(TLibModule* module);
TLibModule* LibModuleList();
int RegisteredModuleCount();

/// A unit's start-up and shut-down. Units of the class library are shared: a unit listed by several
/// modules initialises with its first user and finalises with its last.
struct TUnitEntry {
    void (*Initialization)() = nullptr;
    void (*Finalization)() = nullptr;
};

/// A package's table of units, as its GetPackageInfoTable export hands it to the host.
struct TPackageInfoTable {
    int UnitCount = 0;
    const TUnitEntry* Units = nullptr;
};

void PackageLoad(const TPackageInfoTable* table, TLibModule* module);
void PackageUnload(const TPackageInfoTable* table, TLibModule* module);

/// A reference count for a unit of the class library, so the unit does its work once.
class TUnitCounter {
public:
    // Returns true for the first user: the caller then does the unit's work.
    bool Enter() { return FCount++ == 0; }
    // Returns true for the last user.
    bool Leave() { return FCount > 0 && --FCount == 0; }
    int Count() const { return FCount; }

private:
    int FCount = 0;
};

// Classes by name, for form files and for the designer.
void RegisterClass(System::TClass cls);
void UnRegisterClass(System::TClass cls);
System::TClass GetClass(const System::String& name);   // nullptr when unknown
System::TClass FindClass(const System::String& name);  // raises EClassNotFound when unknown
// Removes the classes whose class references lie in the module; UnregisterModule calls it, so an
// unloaded package leaves no class behind in the registry.
void UnRegisterModuleClasses(HMODULE module);

// The designer installs this hook; RegisterComponents hands each page and its classes to it.
using TRegisterComponentsProc = std::function<void(const System::String& page, const std::vector<System::TClass>& classes)>;
void SetRegisterComponentsProc(TRegisterComponentsProc proc);
void RegisterComponents(const System::String& page, const std::vector<System::TClass>& classes);

// Loading a package: its file checked (TPackageFile), dlopen, then Initialize; unloading: Finalize,
// then dlclose. Loading it again by the same name adds a reference; by another name (a link or a
// copy) raises EPackageError, as does a file that is broken or not for this machine.
HMODULE LoadPackage(const std::string& path);
void UnloadPackage(HMODULE module);
void* GetProcAddress(HMODULE module, const std::string& name);

}  // namespace Classes
