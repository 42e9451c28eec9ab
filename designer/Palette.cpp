// The designer's component palette, filled through the class library's registration hook.
#include "Palette.h"

#include <strings.h>

#include "rtl/Module.h"
#include "vcl/stdctrls/StandardPalette.h"

namespace Designer {

TPalette::TPalette() {
    Classes::SetRegisterComponentsProc(
        [this](const System::String& page, const std::vector<System::TClass>& classes) { Record(page, classes); });
    // The class library's own controls come first, as a designer's palette shows them before any package's.
    SetCurrentPackage(Stdctrls::ClassLibraryDescription);
    Stdctrls::RegisterStandardComponents();
    SetCurrentPackage({});
}

TPalette::~TPalette() { Classes::SetRegisterComponentsProc(nullptr); }

void TPalette::Record(const std::string& page, const std::vector<System::TClass>& classes) {
    for (System::TClass cls : classes) {
        if (Find(cls->ClassName())) continue;  // a class registered twice keeps its first page
        FEntries.push_back({page, cls, FCurrentDescription});
    }
}

const TPaletteEntry* TPalette::Find(const std::string& className) const {
    for (const TPaletteEntry& entry : FEntries)
        if (strcasecmp(entry.Class->ClassName().c_str(), className.c_str()) == 0) return &entry;
    return nullptr;
}

}  // namespace Designer
