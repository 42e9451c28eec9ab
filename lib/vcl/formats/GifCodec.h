// GIF decoding (the first frame, composited on the logical screen) and a simple encoder, via giflib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/graphics/PixelImage.h"

namespace Gifimg {

using Graphics::TPixel;
using Graphics::TPixelImage;

/// One decoded GIF frame: its pixels and where the frame's transparent colour lies.
struct TGifFrame {
    // Logical-screen sized; pixels outside the frame and pixels of the transparent index have alpha 0.
    TPixelImage Image;
    int TransparentIndex = -1;
    TPixel TransparentColor = 0;  // the palette colour of TransparentIndex, opaque; 0 when there is none
    bool HasTransparency = false;
};

// Throws Sysutils::EInvalidGraphic ("GIF image is not valid: <reason> at offset N").
TGifFrame DecodeGif(const std::uint8_t* data, std::size_t size);

// A single-frame GIF89a: the exact colours when there are at most 256 (255 when some pixels are
// transparent), else a 6x7x6 colour cube. Pixels with alpha below 128 become transparent.
std::vector<std::uint8_t> EncodeGif(const TPixelImage& image);

}  // namespace Gifimg
