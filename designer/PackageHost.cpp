// Loading and unloading component packages for the designer.
#include "PackageHost.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "rtl/Exception.h"
#include "rtl/TextCase.h"

namespace Designer {

namespace {

// Turns a package name into a running package: Locate finds the file, LoadedAs compares it with
// those already held, then dlopen, the export checks, Initialize and the units' Register
// procedures follow in that order. FPackages is the shared state; it takes a package once
// Initialize has succeeded, and its order is the load order that the destructor walks backwards.
// Errors found here leave through this function as EPackageError, with the path in front. The
// palette learns the current package's description before the Register procedures run, so that
// their entries carry it.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw Sysutils::EPackageError("package " + path + ": " + what);
}

const char* const SearchPathVariable = "ZAQ_PACKAGE_PATH";

// The folder of the running program; the packages built or installed with it may lie there.
std::string HostFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

// "a:b::c" -> a, b, c; empty entries are skipped rather than read as the current folder.
std::vector<std::string> SplitSearchPath(const std::string& text) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t stop = std::min(text.find(':', start), text.size());
        if (stop > start) folders.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return folders;
}

// stat follows links, so a link to a regular file counts; a folder of the same name does not, and
// the search goes on.
bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The description resource is UTF-16LE; ours is ASCII, other characters become '?'.
std::string DescriptionOf(Classes::HMODULE module) {
    const Classes::TResource* r = Classes::FindResource(module, "RCDATA", "DESCRIPTION");
    std::string text;
    if (!r) return text;
    // Two bytes make one unit, low byte first: 0x41 0x00 gives 0x0041, 'A'. The bound i + 1 leaves
    // out an odd last byte, and a zero unit ends the text early.
    for (std::size_t i = 0; i + 1 < r->Size; i += 2) {
        const unsigned unit = r->Data[i] | (r->Data[i + 1] << 8);
        if (unit == 0) break;
        text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return text;
}

// A missing export comes back as a null pointer, which the caller has to test before calling.
template <class Function>
Function* Export(void* handle, const char* name) {
    return reinterpret_cast<Function*>(dlsym(handle, name));
}

}  // namespace

TPackageHost::~TPackageHost() {
    // Finalize points into the module, so it has to run before dlclose. Going backwards lets a
    // later package finalise while the earlier ones it may use are still there.
    for (auto it = FPackages.rbegin(); it != FPackages.rend(); ++it) {
        it->Finalize();
        dlclose(it->Handle);
    }
}

// Builds the Itanium C++ ABI name; the length before the namespace tells where it ends, even after
// a digit: "MyUnit2" gives "Myunit2" and "_ZN7Myunit28RegisterEv". The casts to unsigned char keep
// tolower and toupper defined for bytes above 127.
std::string TPackageHost::RegisterSymbolOf(const std::string& unitName) {
    std::string space;
    for (char c : unitName) space.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (!space.empty()) space[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(space[0])));
    return "_ZN" + std::to_string(space.size()) + space + "8RegisterEv";
}

std::string TPackageHost::Locate(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        // Something that is there but is no regular file is refused by the file check, saying what it is.
        struct stat info {};
        if (stat(name.c_str(), &info) != 0) Fail(name, "not found");
        return name;
    }
    std::vector<std::string> folders{HostFolder(), HostFolder() + "/" + ZAQ_HOST_TO_PACKAGES};
    const char* searchPath = std::getenv(SearchPathVariable);
    for (const std::string& folder : SplitSearchPath(searchPath ? searchPath : "")) folders.push_back(folder);
    folders.push_back(".");
    // The first match wins, so a package beside the program hides one of the same name further
    // down the list.
    for (const std::string& folder : folders)
        if (FileExists(folder + "/" + name)) return folder + "/" + name;
    std::string looked;
    for (const std::string& folder : folders) looked += (looked.empty() ? "" : ", ") + folder;
    Fail(name, std::string("not found; looked beside zaqdesigner, in its installation's library folder, in the "
                           "folders of ") + SearchPathVariable +
                   (searchPath ? "" : " (not set)") + " and in the current folder: " + looked);
}

Classes::HMODULE TPackageHost::Load(const std::string& name) {
    const std::string path = Locate(name);
    const Classes::TPackageFile file = Classes::TPackageFile::Check(path);
    // Asked before dlopen, so naming a loaded package again returns its module without running
    // Initialize or Register a second time.
    if (const TLoadedPackage* loaded = LoadedAs(file)) return loaded->Module;
    // RTLD_NOW makes an unresolved function fail here rather than at its first call. RTLD_LOCAL
    // keeps the exports out of the global scope, since every package has an Initialize and a
    // Finalize; they are fetched through the handle.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) Fail(path, std::string("cannot be loaded: ") + dlerror());

    TLoadedPackage package{.Path = path, .File = file, .Handle = handle};
    auto* initialize = Export<void()>(handle, "Initialize");
    package.Finalize = Export<void()>(handle, "Finalize");
    void* table = dlsym(handle, "GetPackageInfoTable");
    // The table's address serves to find the module, whose resources are then searched for
    // PACKAGEINFO.
    const Classes::HMODULE module = table ? Classes::ModuleOfAddress(table) : 0;
    const Classes::TResource* info = module ? Classes::FindResource(module, "RCDATA", "PACKAGEINFO") : nullptr;
    if (!initialize || !package.Finalize || !table || !info) {
        dlclose(handle);
        Fail(path, "not a package (it lacks Initialize, Finalize, GetPackageInfoTable or PACKAGEINFO)");
    }
    package.Module = module;
    try {
        package.Info = Packageinfo::TPackageInfo::Parse(info->Data, info->Size);
        RefuseSecondCopy(package);
    } catch (...) {
        // Initialize has not run yet, so there is nothing to finalise. If the loader handed back
        // an object it already held, dlclose just drops the extra reference.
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
    // Added after Initialize and before Register: PackageOfClass can find the package while its
    // units register, and the destructor finalises it even if one of them throws.
    FPackages.push_back(package);
    RegisterUnits(FPackages.back());
    return module;
}

const TLoadedPackage* TPackageHost::LoadedAs(const Classes::TPackageFile& file) const {
    for (const TLoadedPackage& loaded : FPackages) {
        // The file's identity is compared first and the name second, so a link to a loaded file is
        // recognised and then refused.
        if (!loaded.File.IsSameFile(file)) continue;
        if (!loaded.File.IsSameName(file))
            Fail(file.Path(), "is the package already loaded as " + loaded.Path + "; a package is loaded under one name only");
        return &loaded;
    }
    return nullptr;
}

// A copy is another object to the loader, but its units would be initialised and registered again.
void TPackageHost::RefuseSecondCopy(const TLoadedPackage& package) const {
    for (const TLoadedPackage& loaded : FPackages)
        if (loaded.Module == package.Module || Sysutils::SameText(loaded.Info.Name, package.Info.Name))
            Fail(package.Path, "holds the package " + package.Info.Name + ", which is loaded already from " +
                                   loaded.Path + "; a package is loaded once");
}

void TPackageHost::RegisterUnits(const TLoadedPackage& package) {
    FPalette.SetCurrentPackage(package.Description);
    for (const Packageinfo::TContainedUnit& unit : package.Info.Contains) {
        auto* registerProc = Export<void()>(package.Handle, RegisterSymbolOf(unit.Name).c_str());
        // A contained unit without a Register procedure is normal and is passed over.
        if (registerProc) registerProc();
    }
    FPalette.SetCurrentPackage({});
}

const TLoadedPackage* TPackageHost::PackageOfClass(System::TClass cls) const {
    // The class's own address tells which module holds it; a class of the host program matches no
    // package and gives null.
    const Classes::HMODULE module = Classes::ModuleOfAddress(cls);
    for (const TLoadedPackage& package : FPackages)
        if (package.Module == module) return &package;
    return nullptr;
}

}  // namespace Designer
