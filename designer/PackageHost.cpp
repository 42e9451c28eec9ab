// Loading and unloading component packages for the designer.
#include "PackageHost.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>

#include "rtl/Exception.h"

namespace Designer {

namespace {

// Brings component packages into the process and takes them out again. Load opens the shared
// object, checks that it has the exports and the resource of a package, runs its Initialize,
// stores it and then calls Register for the units that export one; those calls fill the palette. A
// failure after opening and up to Initialize closes the handle before the exception leaves. The
// destructor takes the stored packages down in reverse order.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw Sysutils::EPackageError("package " + path + ": " + what);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The description resource is UTF-16LE; ours is ASCII, other characters become '?'.
std::string DescriptionOf(Classes::HMODULE module) {
    const Classes::TResource* r = Classes::FindResource(module, "RCDATA", "DESCRIPTION");
    std::string text;
    if (!r) return text;
    // Two bytes make one unit, low byte first: 41 00 gives A. The i + 1 test skips an odd last
    // byte.
    for (std::size_t i = 0; i + 1 < r->Size; i += 2) {
        const unsigned unit = r->Data[i] | (r->Data[i + 1] << 8);
        if (unit == 0) break;
        text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return text;
}

template <class Function>
Function* Export(void* handle, const char* name) {
    return reinterpret_cast<Function*>(dlsym(handle, name));
}

}  // namespace

TPackageHost::~TPackageHost() {
    for (auto it = FPackages.rbegin(); it != FPackages.rend(); ++it) {
        // Finalize is code inside the shared object, so it has to run before dlclose. Package
        // classes in the palette's entries live there too and must not be used afterwards.
        it->Finalize();
        dlclose(it->Handle);
    }
}

std::string TPackageHost::RegisterSymbolOf(const std::string& unitName) {
    std::string space;
    for (char c : unitName) space.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (!space.empty()) space[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(space[0])));
    // Itanium name mangling: length and name of the namespace, then Register with no parameters. A
    // Register with other parameters has another symbol and would not be found.
    return "_ZN" + std::to_string(space.size()) + space + "8RegisterEv";
}

Classes::HMODULE TPackageHost::Load(const std::string& path) {
    if (!FileExists(path)) Fail(path, "not found");
    // A bare file name means the file here, not a search of the library path.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves functions at once, so a missing one fails here; RTLD_LOCAL keeps the
    // package's symbols from libraries loaded later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) Fail(path, std::string("cannot be loaded: ") + dlerror());

    TLoadedPackage package;
    package.Path = path;
    package.Handle = handle;
    auto* initialize = Export<void()>(handle, "Initialize");
    package.Finalize = Export<void()>(handle, "Finalize");
    void* table = dlsym(handle, "GetPackageInfoTable");
    const Classes::HMODULE module = table ? Classes::ModuleOfAddress(table) : 0;
    const Classes::TResource* info = module ? Classes::FindResource(module, "RCDATA", "PACKAGEINFO") : nullptr;
    if (!initialize || !package.Finalize || !table || !info) {
        dlclose(handle);
        Fail(path, "not a package (it lacks Initialize, Finalize, GetPackageInfoTable or PACKAGEINFO)");
    }
    for (const TLoadedPackage& loaded : FPackages) {
        // Compared by module and not by path, so another spelling of the path is recognised and
        // Initialize does not run twice.
        if (loaded.Module == module) {
            dlclose(handle);  // the same object: keep the one reference the first load holds
            return module;
        }
    }
    package.Module = module;
    try {
        package.Info = Packageinfo::TPackageInfo::Parse(info->Data, info->Size);
    } catch (...) {
        dlclose(handle);
        throw;
    }
    package.Description = DescriptionOf(module);

    try {
        initialize();
    } catch (...) {
        // The units initialised before the failure finalise with the rest of the table.
        package.Finalize();
        dlclose(handle);
        throw;
    }
    // Stored before registering, so that if a Register throws, the destructor still finalises and
    // closes the package.
    FPackages.push_back(package);
    RegisterUnits(FPackages.back());
    return module;
}

void TPackageHost::RegisterUnits(const TLoadedPackage& package) {
    FPalette.SetCurrentPackage(package.Description);
    for (const Packageinfo::TContainedUnit& unit : package.Info.Contains) {
        auto* registerProc = Export<void()>(package.Handle, RegisterSymbolOf(unit.Name).c_str());
        if (registerProc) registerProc();
    }
    FPalette.SetCurrentPackage({});
}

const TLoadedPackage* TPackageHost::PackageOfClass(System::TClass cls) const {
    const Classes::HMODULE module = Classes::ModuleOfAddress(cls);
    for (const TLoadedPackage& package : FPackages)
        if (package.Module == module) return &package;
    return nullptr;
}

}  // namespace Designer
