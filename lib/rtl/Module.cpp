// Modules, unit tables, the class registry, component registration and package loading.
#include "rtl/Module.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>

#include "rtl/Exception.h"

namespace Classes {

namespace {
// Holds three process-wide tables: a linked list of modules, the registered classes, and the
// loaded packages with their load counts. LoadPackage opens a library and runs its Initialize on
// the first load; UnloadPackage runs Finalize and closes it on the last unload. Unregistering a
// module also drops the classes whose metaclasses lie in it. The tables are function-local
// statics, created on first use, so registration works even during static initialisation.
TLibModule*& ModuleListHead() {
    static TLibModule* head = nullptr;
    return head;
}

std::vector<System::TClass>& ClassList() {
    static std::vector<System::TClass> classes;
    return classes;
}

TRegisterComponentsProc& RegisterComponentsHook() {
    static TRegisterComponentsProc hook;
    return hook;
}

// How many loads each package has had, so a package loaded twice is initialised once.
std::map<HMODULE, std::pair<void*, int>>& LoadedPackages() {
    static std::map<HMODULE, std::pair<void*, int>> packages;
    return packages;
}
}  // namespace

void RegisterModule(TLibModule* module) {
    // The node itself is linked in, not copied, so it must stay alive until UnregisterModule. The
    // newest module comes first.
    module->Next = ModuleListHead();
    ModuleListHead() = module;
}

void UnregisterModule(TLibModule* module) {
    // Walking the links rather than the nodes lets the head be unlinked like any other entry. A
    // module not in the list changes nothing.
    for (TLibModule** link = &ModuleListHead(); *link; link = &(*link)->Next) {
        if (*link == module) {
            *link = module->Next;
            module->Next = nullptr;
            if (module->Instance != 0) UnRegisterModuleClasses(module->Instance);
            return;
        }
    }
}

TLibModule* LibModuleList() { return ModuleListHead(); }

int RegisteredModuleCount() {
    int n = 0;
    for (TLibModule* m = ModuleListHead(); m; m = m->Next) ++n;
    return n;
}

void PackageLoad(const TPackageInfoTable* table, TLibModule*) {
    // A unit whose initialisation raises leaves the ones before it initialised, in step with their
    // finalisations, which the caller runs by unloading.
    for (int i = 0; i < table->UnitCount; ++i)
        if (table->Units[i].Initialization) table->Units[i].Initialization();
}

void PackageUnload(const TPackageInfoTable* table, TLibModule*) {
    // Runs backwards, so a unit is finalised before the units set up ahead of it. Units without a
    // finalisation are skipped.
    for (int i = table->UnitCount - 1; i >= 0; --i)
        if (table->Units[i].Finalization) table->Units[i].Finalization();
}

void RegisterClass(System::TClass cls) {
    auto& list = ClassList();
    // Registering a class again keeps its first position, which matters because GetClass searches
    // from the end.
    if (std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
}

void UnRegisterClass(System::TClass cls) {
    auto& list = ClassList();
    list.erase(std::remove(list.begin(), list.end(), cls), list.end());
}

void UnRegisterModuleClasses(HMODULE module) {
    auto& list = ClassList();
    // A class belongs to the module that contains its metaclass object. Its entry must go before
    // that module is unmapped, or the list would keep a dangling pointer.
    auto inModule = [module](System::TClass cls) { return ModuleOfAddress(cls) == module; };
    list.erase(std::remove_if(list.begin(), list.end(), inModule), list.end());
}

System::TClass GetClass(const System::String& name) {
    auto& list = ClassList();
    // Newest first, so of two classes with one name the later registration wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->ClassName() == name) return *it;
    return nullptr;
}

System::TClass FindClass(const System::String& name) {
    System::TClass cls = GetClass(name);
    if (!cls) throw Sysutils::EClassNotFound("Class " + name + " not found");
    return cls;
}

void SetRegisterComponentsProc(TRegisterComponentsProc proc) { RegisterComponentsHook() = std::move(proc); }

void RegisterComponents(const System::String& page, const std::vector<System::TClass>& classes) {
    // Registration comes before the hook test, so the classes can be found by name even when the
    // missing hook raises.
    for (System::TClass cls : classes) RegisterClass(cls);
    if (!RegisterComponentsHook())
        throw Sysutils::EComponentError("RegisterComponents: no designer has installed its registration hook");
    RegisterComponentsHook()(page, classes);
}

void* GetProcAddress(HMODULE module, const std::string& name) {
    for (const auto& [base, entry] : LoadedPackages())
        if (base == module) return dlsym(entry.first, name.c_str());
    return nullptr;
}

HMODULE LoadPackage(const std::string& path) {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the package's symbols out of lookups by other libraries.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw Sysutils::EPackageError("Cannot load package \"" + path + "\": " + dlerror());
    auto init = reinterpret_cast<void (*)()>(dlsym(handle, "Initialize"));
    auto info = dlsym(handle, "GetPackageInfoTable");
    if (!init || !info) {
        dlclose(handle);
        throw Sysutils::EPackageError("\"" + path + "\" is not a package: Initialize or GetPackageInfoTable is missing");
    }
    // The address of an exported function identifies the module, giving the same key for each load
    // of one package.
    const HMODULE base = ModuleOfAddress(info);
    auto& entry = LoadedPackages()[base];
    // The count rises before init runs: a first load goes 0 to 1 and initialises, a second goes 1
    // to 2 and only gives back its extra dlopen reference.
    if (entry.second++ == 0) {
        entry.first = handle;
        try {
            init();
        } catch (...) {
            // Dropping the entry lets a later attempt start from zero and initialise again.
            LoadedPackages().erase(base);
            dlclose(handle);
            throw;
        }
    } else {
        dlclose(handle);  // already loaded: keep one reference per package
    }
    return base;
}

void UnloadPackage(HMODULE module) {
    auto it = LoadedPackages().find(module);
    if (it == LoadedPackages().end()) throw Sysutils::EPackageError("UnloadPackage: module is not a loaded package");
    // Two loads need two unloads; only the one that brings the count to 0 goes on.
    if (--it->second.second > 0) return;
    void* handle = it->second.first;
    // The handle was copied out because erasing destroys the entry. During Finalize the package
    // already counts as unloaded, so GetProcAddress finds nothing for it.
    LoadedPackages().erase(it);
    if (auto fini = reinterpret_cast<void (*)()>(dlsym(handle, "Finalize"))) fini();
    // Closing comes last, since Finalize is code inside the library.
    dlclose(handle);
}

}  // namespace Classes
