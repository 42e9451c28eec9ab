// Blending a row of glyph coverage in one colour over pixels (source-over; opaque pixels stay
// opaque), four pixels at a time where the target is opaque.
#pragma once

#include <cstdint>

#include "vcl/graphics/PixelImage.h"

namespace Graphics {

// One pixel: `coverage` 0 leaves it, 255 replaces it with the colour.
void BlendCoverage(TPixel& pixel, TPixel color, std::uint32_t coverage);

// `count` pixels from `row`, with one coverage byte each.
void BlendCoverageRow(TPixel* row, const std::uint8_t* coverage, int count, TPixel color);

}  // namespace Graphics
