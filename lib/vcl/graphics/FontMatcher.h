// Chooses font files: the face for a requested family and style, and a face that has a character
// the chosen one lacks. The preferred families are found by their packaged files; fontconfig
// answers for every other name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "vcl/graphics/FontRequest.h"

namespace Graphics {

/// A font file (and face within it) with the styling FreeType must add because the file lacks it.
struct TFaceChoice {
    std::string File;
    int Index = 0;
    bool SynthBold = false;
    bool SynthItalic = false;
    bool operator==(const TFaceChoice&) const = default;
};

/// Chooses font files: the face for a family and style, and a face for a character the chosen one lacks.
class TFontMatcher {
public:
    // Without known faces every answer comes from fontconfig (to check the two agree).
    explicit TFontMatcher(bool useKnownFaces = true);
    TFontMatcher(const TFontMatcher&) = delete;
    TFontMatcher& operator=(const TFontMatcher&) = delete;

    // The face for the font's family and style; aliases such as "MS Sans Serif" map to installed faces.
    TFaceChoice Primary(const TFontRequest& font);
    // A face in the same style that has `ch`, or nothing when no installed font has it.
    std::optional<TFaceChoice> Fallback(const TFontRequest& font, char32_t ch);
    // The installed faces of the known families that come first among those searched for a missing
    // character, in order; the caller looks in these before asking Fallback.
    const std::vector<TFaceChoice>& KnownFallbacks(const TFontRequest& font);

    // The families asked of fontconfig for a requested name, in order of preference.
    static std::vector<std::string> FamiliesFor(const std::string& name, bool bold);

private:
    std::optional<TFaceChoice> KnownPrimary(const TFontRequest& font) const;
    TFaceChoice ConfiguredPrimary(const TFontRequest& font) const;

    bool FUseKnownFaces;
    using TStyleKey = std::tuple<std::string, bool, bool>;
    using TFallbackKey = std::tuple<std::string, bool, bool, char32_t>;

    std::map<TStyleKey, TFaceChoice> FPrimaries;
    std::map<TStyleKey, std::vector<TFaceChoice>> FKnownFallbacks;
    std::map<TFallbackKey, std::optional<TFaceChoice>> FFallbacks;
};

}  // namespace Graphics
