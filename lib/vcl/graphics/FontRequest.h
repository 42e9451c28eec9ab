// What a caller asks for when it names a font: family, size and style.
#pragma once

#include <string>

namespace Graphics {

/// What a caller asks for when it names a font: family, size and style.
struct TFontRequest {
    std::string Name;
    // Negative: the character (em) height in pixels. Positive: the cell height in pixels, internal
    // leading included. Zero picks the default (-11).
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontRequest&) const = default;
};

}  // namespace Graphics
