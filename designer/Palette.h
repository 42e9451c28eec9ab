// The designer's component palette: each class the loaded packages register, with its page and the
// description of the package that registered it.
#pragma once

#include <string>
#include <vector>

#include "rtl/Object.h"

namespace Designer {

struct TPaletteEntry {
    std::string Page;
    System::TClass Class = nullptr;
    std::string PackageDescription;
};

class TPalette {
public:
    // Installs the class library's registration hook for the life of this palette, and records
    // the class library's own components.
    TPalette();
    ~TPalette();
    TPalette(const TPalette&) = delete;
    TPalette& operator=(const TPalette&) = delete;

    // The package whose Register procedures run next, for the entries they add.
    void SetCurrentPackage(const std::string& description) { FCurrentDescription = description; }
    const std::vector<TPaletteEntry>& Entries() const { return FEntries; }
    // Null when no package registered a class of that name (names ignore case).
    const TPaletteEntry* Find(const std::string& className) const;

private:
    void Record(const std::string& page, const std::vector<System::TClass>& classes);

    std::vector<TPaletteEntry> FEntries;
    std::string FCurrentDescription;
};

}  // namespace Designer
