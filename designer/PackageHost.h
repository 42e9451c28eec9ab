// Loads component packages for the designer in explicit steps: dlopen (the module entry runs),
// Initialize, then each contained unit's Register; at the end Finalize and dlclose, newest first.
#pragma once

#include <string>
#include <vector>

#include "Palette.h"
#include "PackageInfo.h"
#include "rtl/PackageFile.h"
#include "rtl/Resources.h"

namespace Designer {

struct TLoadedPackage {
    std::string Path;
    Classes::TPackageFile File;
    void* Handle = nullptr;
    Classes::HMODULE Module = 0;
    Packageinfo::TPackageInfo Info{};
    std::string Description{};
    void (*Finalize)() = nullptr;
};

class TPackageHost {
public:
    explicit TPackageHost(TPalette& palette) : FPalette(palette) {}
    ~TPackageHost();
    TPackageHost(const TPackageHost&) = delete;
    TPackageHost& operator=(const TPackageHost&) = delete;

    // Raises Sysutils::EPackageError when the file is missing, broken (Classes::TPackageFile), cannot
    // be loaded or is not a package. A package named again as it was loaded is not loaded again; one
    // named otherwise (a link, a copy, another file of the same package name) is refused. Returns the
    // package's module. A name without a folder is looked for as Locate says.
    Classes::HMODULE Load(const std::string& name);
    // Where a package named without a folder is: beside the host program, then in each folder of
    // ZAQ_PACKAGE_PATH, then in the current folder; a name with a folder is taken as it is. Raises
    // EPackageError naming every place looked in.
    static std::string Locate(const std::string& name);
    const std::vector<TLoadedPackage>& Packages() const { return FPackages; }
    // The loaded package whose module holds the class, or null.
    const TLoadedPackage* PackageOfClass(System::TClass cls) const;

    // The exported name of `<Unit>::Register()`: the unit's namespace is its name with only the
    // first letter in capitals ("ZAQButton" -> "_ZN9Zaqbutton8RegisterEv").
    static std::string RegisterSymbolOf(const std::string& unitName);

private:
    // The package loaded from the file under the same name, or null; raises when it was loaded under another.
    const TLoadedPackage* LoadedAs(const Classes::TPackageFile& file) const;
    void RefuseSecondCopy(const TLoadedPackage& package) const;
    void RegisterUnits(const TLoadedPackage& package);

    TPalette& FPalette;
    std::vector<TLoadedPackage> FPackages;
};

}  // namespace Designer
