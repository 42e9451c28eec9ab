// The embedding levels of a paragraph by the Unicode bidirectional algorithm (FriBidi).
#include "vcl/graphics/BidiLevels.h"

#include <fribidi.h>

namespace Graphics {

std::vector<int> BidiLevels(const std::vector<char32_t>& codes, bool rightToLeft) {
    const auto count = static_cast<FriBidiStrIndex>(codes.size());
    std::vector<int> levels(codes.size(), rightToLeft ? 1 : 0);
    if (count == 0) return levels;
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto* text = reinterpret_cast<const FriBidiChar*>(codes.data());
    std::vector<FriBidiCharType> types(codes.size());
    std::vector<FriBidiBracketType> brackets(codes.size());
    std::vector<FriBidiLevel> resolved(codes.size());
    fribidi_get_bidi_types(text, count, types.data());
    fribidi_get_bracket_types(text, count, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A failure (out of memory) leaves every character at the paragraph's level.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, resolved.data()) == 0)
        return levels;
    for (std::size_t i = 0; i < codes.size(); ++i)
        levels[i] = resolved[i];
    return levels;
}

}  // namespace Graphics
