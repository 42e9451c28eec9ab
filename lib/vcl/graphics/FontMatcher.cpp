// Chooses font files: the face for a requested family and style, and a face that has a character
// the chosen one lacks.
#include "vcl/graphics/FontMatcher.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "rtl/Exception.h"
#include "rtl/TextCase.h"
#include "vcl/graphics/KnownFaces.h"

namespace Graphics {

namespace {

// Turns a font request into a file, a face index and the styling to be synthesised. FamiliesFor
// first expands the requested name into an ordered family list; the table of known faces is asked
// with that list, and fontconfig answers where the table does not. Fontconfig patterns go through
// StylePattern, then ApplyConfiguration, then a match or sort, and ChoiceFrom reads the result.
// Answers are kept in three maps for the matcher's lifetime, filled without a lock, so calls on
// one matcher must not overlap.
struct TPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct TFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using TPatternPtr = std::unique_ptr<FcPattern, TPatternDeleter>;
using TFontSetPtr = std::unique_ptr<FcFontSet, TFontSetDeleter>;

// Names programs written for the platform use, and the installed families that stand in for them.
const std::vector<std::string> SansAliases = {"", "ms sans serif", "tahoma", "arial", "ms shell dlg",
                                              "ms shell dlg 2", "segoe ui"};
const std::vector<std::string> KoreanAliases = {"맑은 고딕", "malgun gothic", "굴림", "gulim",
                                                "돋움", "dotum"};
constexpr const char* PreferredSans = "DejaVu Sans";
constexpr const char* PreferredKorean = "NanumGothic";
constexpr const char* GenericSans = "sans-serif";

// Only the requested name is lowered, so the alias lists must be written in lower case: "Tahoma"
// becomes "tahoma" and is found.
bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), Sysutils::LowerCase(name)) != names.end();
}

// fontconfig reads its configuration once per process, on first use.
void InitFontconfigOnce() {
    static std::once_flag once;
    static bool ok = false;
    // The lambda runs a single time even when FcInit fails; `ok` then stays false and every later
    // call throws without trying again.
    std::call_once(once, [] { ok = FcInit() == FcTrue; });
    if (!ok)
        throw Sysutils::EOutOfResources("TextEngine: fontconfig could not load its configuration");
}

TPatternPtr StylePattern(const std::vector<std::string>& families, bool bold, bool italic) {
    TPatternPtr pattern(FcPatternCreate());
    if (!pattern)
        throw Sysutils::EOutOfResources("TextEngine: fontconfig could not create a font pattern");
    // Each call appends, so the order of the list becomes the order of preference.
    for (const std::string& family : families)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // This is a preference in the matching, not a filter, which is why ChoiceFrom checks the
    // result again.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

void ApplyConfiguration(FcPattern* pattern) {
    // The configuration's rules run first because the default step fills in only properties that
    // are still absent. Both must be done before the pattern is matched or sorted.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
}

// Weight and slant may be stored as integers, doubles or (variable fonts) ranges.
double NumberProperty(const FcPattern* font, const char* object, double fallback) {
    FcValue value;
    // The value still belongs to the pattern, so nothing is freed here.
    if (FcPatternGet(font, object, 0, &value) != FcResultMatch)
        return fallback;
    switch (value.type) {
        case FcTypeInteger: return value.u.i;
        case FcTypeDouble: return value.u.d;
        case FcTypeRange: {
            double begin = fallback, end = fallback;
            FcRangeGetDouble(value.u.r, &begin, &end);
            // A range counts as its lower end: a variable font with weights 0 to 210 gives 0,
            // which ChoiceFrom treats as lighter than demibold (180).
            return begin;
        }
        default: return fallback;
    }
}

bool IsScalable(const FcPattern* font) {
    // Starts as true so that a pattern that does not mention the property counts as scalable.
    FcBool scalable = FcTrue;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    return scalable == FcTrue;
}

bool BoolProperty(const FcPattern* font, const char* object) {
    FcBool value = FcFalse;
    return FcPatternGetBool(font, object, 0, &value) == FcResultMatch && value == FcTrue;
}

// The configuration marks a face it wants slanted with a shearing matrix.
bool HasShear(const FcPattern* font) {
    FcMatrix* matrix = nullptr;
    // A non-zero xy moves points sideways in proportion to their height, which is a slant; a
    // matrix that only scales leaves it at 0.
    return FcPatternGetMatrix(font, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix && matrix->xy != 0;
}

// What FreeType must add to the file's own face to honour the requested style. A matched pattern may
// already carry the configuration's own verdict (embolden, a shear), with weight and slant rewritten.
std::optional<TFaceChoice> ChoiceFrom(const FcPattern* font, bool bold, bool italic) {
    FcChar8* file = nullptr;
    // A pattern without a file, or with bitmap sizes only, gives no choice; Primary then fails,
    // while Fallback moves on to the next font.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file || !IsScalable(font))
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    const double weight = NumberProperty(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const double slant = NumberProperty(font, FC_SLANT, FC_SLANT_ROMAN);
    TFaceChoice choice;
    // Copied into the string because fontconfig's pointer lives only as long as the pattern, which
    // the callers destroy.
    choice.File = reinterpret_cast<const char*>(file);
    choice.Index = index;
    // With bold requested, a regular face (80) is below demibold (180) and gets synthetic bold,
    // and a real bold face (200) does not. A pattern rewritten to 200 but marked embolden still
    // does, since its file holds the lighter outlines.
    choice.SynthBold = bold && (weight < FC_WEIGHT_DEMIBOLD || BoolProperty(font, FC_EMBOLDEN));
    // An oblique face is accepted as italic, because only a roman slant or a shear asks for
    // synthesis.
    choice.SynthItalic = italic && (slant == FC_SLANT_ROMAN || HasShear(font));
    return choice;
}

bool HasChar(const FcPattern* font, char32_t ch) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, ch) == FcTrue;
}

void AddCharacter(FcPattern* pattern, char32_t ch) {
    FcCharSet* charset = FcCharSetCreate();
    if (!charset)
        throw Sysutils::EOutOfResources("TextEngine: fontconfig could not create a character set");
    FcCharSetAddChar(charset, ch);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);  // the pattern keeps its own reference
    FcCharSetDestroy(charset);
}

// Families searched for a missing character: the font's own first, then a Korean face, then any.
std::vector<std::string> FallbackFamiliesFor(const std::string& name, bool bold) {
    std::vector<std::string> families = TFontMatcher::FamiliesFor(name, bold);
    // Placed just before the generic family, which FamiliesFor puts in every list: "Tahoma" gives
    // DejaVu Sans, NanumGothic, sans-serif. Korean aliases already contain it and stay as they
    // are.
    if (std::find(families.begin(), families.end(), PreferredKorean) == families.end())
        families.insert(std::find(families.begin(), families.end(), GenericSans), PreferredKorean);
    return families;
}

}  // namespace

TFontMatcher::TFontMatcher(bool useKnownFaces) : FUseKnownFaces(useKnownFaces) {}

std::vector<std::string> TFontMatcher::FamiliesFor(const std::string& name, bool bold) {
    if (IsOneOf(name, SansAliases))
        return {PreferredSans, GenericSans};
    if (IsOneOf(name, KoreanAliases)) {
        // Some packagings name the bold face as a family of its own.
        if (bold)
            return {"NanumGothic Bold", "NanumGothicBold", PreferredKorean, GenericSans};
        return {PreferredKorean, GenericSans};
    }
    // A name that is no alias keeps its spelling and is tried before the generic family.
    return {name, GenericSans};
}

TFaceChoice TFontMatcher::Primary(const TFontRequest& font) {
    // Height, underline and strike-out are left out of the key because they do not affect which
    // file is chosen, so all sizes share one answer.
    const TStyleKey key{font.Name, font.Bold, font.Italic};
    if (auto found = FPrimaries.find(key); found != FPrimaries.end())
        return found->second;
    const std::optional<TFaceChoice> known = KnownPrimary(font);
    // When ConfiguredPrimary throws, nothing has been stored yet, and the same request searches
    // again next time.
    return FPrimaries.emplace(key, known ? *known : ConfiguredPrimary(font)).first->second;
}

// The first family asked for that the table does not know ends the search: fontconfig may have it.
std::optional<TFaceChoice> TFontMatcher::KnownPrimary(const TFontRequest& font) const {
    if (!FUseKnownFaces)
        return std::nullopt;
    for (const std::string& family : FamiliesFor(font.Name, font.Bold)) {
        if (!TKnownFaces::Knows(family))
            return std::nullopt;
        // A known family with no face for this style does not end the search; the next family is
        // tried.
        if (auto choice = TKnownFaces::Find(family, font.Bold, font.Italic))
            return choice;
    }
    return std::nullopt;
}

TFaceChoice TFontMatcher::ConfiguredPrimary(const TFontRequest& font) const {
    InitFontconfigOnce();
    TPatternPtr pattern = StylePattern(FamiliesFor(font.Name, font.Bold), font.Bold, font.Italic);
    ApplyConfiguration(pattern.get());
    FcResult result = FcResultNoMatch;
    TPatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    std::optional<TFaceChoice> choice;
    // The match can be null or unusable; both leave `choice` empty and end in the exception, so a
    // returned choice has a file.
    if (match)
        choice = ChoiceFrom(match.get(), font.Bold, font.Italic);
    if (!choice)
        throw Sysutils::EOutOfResources("TextEngine: no scalable font is installed for family \"" + font.Name +
                                         "\"");
    return *choice;
}

const std::vector<TFaceChoice>& TFontMatcher::KnownFallbacks(const TFontRequest& font) {
    const TStyleKey key{font.Name, font.Bold, font.Italic};
    if (auto found = FKnownFallbacks.find(key); found != FKnownFallbacks.end())
        return found->second;
    // The entry is made before the early exits so that an empty list is remembered too. Map nodes
    // do not move, so the returned reference survives later insertions.
    std::vector<TFaceChoice>& faces = FKnownFallbacks[key];
    if (!FUseKnownFaces)
        return faces;
    for (const std::string& family : FallbackFamiliesFor(font.Name, font.Bold)) {
        // Stops instead of skipping: fontconfig may have this family, and faces of later families
        // must not be preferred to it.
        if (!TKnownFaces::Knows(family))
            break;
        if (auto choice = TKnownFaces::Find(family, font.Bold, font.Italic);
            choice && std::find(faces.begin(), faces.end(), *choice) == faces.end())
            faces.push_back(*choice);
    }
    return faces;
}

std::optional<TFaceChoice> TFontMatcher::Fallback(const TFontRequest& font, char32_t ch) {
    const TFallbackKey key{font.Name, font.Bold, font.Italic, ch};
    // A stored "nothing" is also an answer, so a character that no font has is searched for only
    // once per name and style.
    if (auto found = FFallbacks.find(key); found != FFallbacks.end())
        return found->second;

    InitFontconfigOnce();
    TPatternPtr pattern = StylePattern(FallbackFamiliesFor(font.Name, font.Bold), font.Bold, font.Italic);
    AddCharacter(pattern.get(), ch);
    ApplyConfiguration(pattern.get());
    FcResult result = FcResultNoMatch;
    // Sorted by closeness to the pattern, and trimmed of fonts that add no characters beyond those
    // before them.
    TFontSetPtr sorted(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
    std::optional<TFaceChoice> choice;
    // The character only influences the ranking, so each font's coverage is checked. The first one
    // that has it and is usable wins; a null set skips the loop and leaves the choice empty.
    for (int i = 0; sorted && i < sorted->nfont && !choice; ++i)
        if (HasChar(sorted->fonts[i], ch))
            choice = ChoiceFrom(sorted->fonts[i], font.Bold, font.Italic);
    FFallbacks.emplace(key, choice);
    return choice;
}

}  // namespace Graphics
