// The package unit of ZAQ: the module entry that records the module, the unit table (the start-up
// unit, the class library's units the button uses, then the button's unit) and the package exports.
#include "ZAQ.h"

#include <dlfcn.h>

#include <array>

#include "ZAQButtonUnit.h"
#include "rtl/Exception.h"
#include "rtl/Units.h"

namespace Zaq {

namespace {

Classes::TLibModule ModuleRecord;
Classes::HMODULE HInstance = 0;
// A separate resource module loaded for this one; none unless something loads one.
void* ResourceModuleHandle = nullptr;

// The package's own start-up unit: each module has its own, so it only counts.
Classes::TUnitCounter SysInitCounter;
void SysInitInitialization() { SysInitCounter.Enter(); }
void SysInitFinalization() { SysInitCounter.Leave(); }

// The class library's units the button uses, directly or through other units (the picture kinds of
// Graphics, the standard classes of Forms), in dependency order.
constexpr std::array<const char*, 17> ClassLibraryUnitsUsed{
    "System", "Types", "Sysutils", "Typinfo", "Classes", "Messages", "Graphics", "Jpeg", "Pngimage",
    "Gifimg", "Imglist", "Windows", "Controls", "Actnlist", "Screens", "Extctrls", "Forms"};

Classes::TUnitEntry ClassLibraryUnit(const char* name) {
    const Classes::TUnitEntry* entry = System::ClassLibraryUnitEntry(name);
    if (!entry) throw Sysutils::EPackageError(std::string("ZAQ: the class library has no unit ") + name);
    return *entry;
}

struct TUnitTable {
    std::array<Classes::TUnitEntry, ClassLibraryUnitsUsed.size() + 2> Units;
    Classes::TPackageInfoTable Table;

    TUnitTable() {
        std::size_t i = 0;
        Units[i++] = {&SysInitInitialization, &SysInitFinalization};
        for (const char* name : ClassLibraryUnitsUsed) Units[i++] = ClassLibraryUnit(name);
        Units[i++] = {&Zaqbutton::initialization, &Zaqbutton::Finalization};
        Table = {static_cast<int>(Units.size()), Units.data()};
    }
};

// Built on first use, so a unit missing from the class library raises through Initialize.
const Classes::TPackageInfoTable& PackageTable() {
    static const TUnitTable units;
    return units.Table;
}

}  // namespace

int initialization(Classes::HMODULE instance, int reason) {
    ModuleRecord.Instance = instance;
    ModuleRecord.CodeInstance = 0;
    ModuleRecord.DataInstance = 0;
    HInstance = instance;
    if (reason == 1) {
        Classes::RegisterModule(&ModuleRecord);
    } else if (reason == 0) {
        Classes::UnregisterModule(&ModuleRecord);
        if (ModuleRecord.ResInstance != 0 && ModuleRecord.ResInstance != instance && ResourceModuleHandle) {
            dlclose(ResourceModuleHandle);
            ResourceModuleHandle = nullptr;
        }
    }
    return 1;
}

namespace {
Classes::HMODULE ThisModule() { return Classes::ModuleOfAddress(reinterpret_cast<const void*>(&ThisModule)); }

__attribute__((constructor)) void ModuleAttached() { initialization(ThisModule(), 1); }
__attribute__((destructor)) void ModuleDetached() { initialization(ThisModule(), 0); }
}  // namespace

}  // namespace Zaq

void Initialize() { Classes::PackageLoad(&Zaq::PackageTable(), &Zaq::ModuleRecord); }

void Finalize() { Classes::PackageUnload(&Zaq::PackageTable(), &Zaq::ModuleRecord); }

const Classes::TPackageInfoTable* GetPackageInfoTable() { return &Zaq::PackageTable(); }
