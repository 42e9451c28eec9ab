// The embedding levels of a paragraph by the Unicode bidirectional algorithm (FriBidi).
#pragma once

#include <vector>

namespace Graphics {

// One level per character (odd: right to left); the paragraph's base direction is left to right
// unless rightToLeft.
std::vector<int> BidiLevels(const std::vector<char32_t>& codes, bool rightToLeft);

}  // namespace Graphics
