// The installed font families through fontconfig.
#include "FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace Designer {

namespace {

// Asks fontconfig once for the family of each font and serves the sorted result from a static for
// the rest of the run. A failed call gives an empty list, which is then kept as well.
std::vector<std::string> ListFamilies() {
    std::vector<std::string> families;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                         FcObjectSetDestroy);
    if (!pattern || !objects) return families;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                  FcFontSetDestroy);
    if (!fonts) return families;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // The string belongs to the pattern, so it is copied before the font set is freed.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
            families.emplace_back(reinterpret_cast<const char*>(family));
    }
    std::sort(families.begin(), families.end());
    // unique drops only neighbouring duplicates, which is why the sort comes first.
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

}  // namespace

const std::vector<std::string>& InstalledFontFamilies() {
    static const std::vector<std::string> families = ListFamilies();
    return families;
}

}  // namespace Designer
