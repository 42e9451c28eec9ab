// Pictures brought to another size smoothly: in premultiplied alpha, so that a transparent pixel
// lends its colour to no neighbour, by area averaging where a side shrinks and by bilinear
// interpolation where it grows.
#pragma once

#include <cstdint>

#include "vcl/graphics/PixelImage.h"

namespace Graphics {

// The straight-alpha image resampled to width x height, in straight alpha; each side at its own
// size is copied as it is.
TPixelImage ResampleStraightAlpha(const TPixelImage& source, int width, int height);

// A keyed image as straight alpha: pixels whose RGB equals the key (0x00BBGGRR) become transparent
// black, all others opaque.
TPixelImage KeyToAlpha(const TPixelImage& source, std::uint32_t keyRGB);

// The image with every alpha set to 255.
TPixelImage MadeOpaque(const TPixelImage& source);

// Whether every pixel's alpha is 255.
bool IsOpaque(const TPixelImage& image);

}  // namespace Graphics
