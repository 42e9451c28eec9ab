// PNG reading and writing over TPixelImage through libpng, for pictures, icons and window snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/graphics/PixelImage.h"

namespace Pngimage {

using Graphics::TPixel;
using Graphics::TPixelImage;

// Any PNG colour type and depth, as 0xAARRGGBB with straight (not premultiplied) alpha; images
// without alpha or a tRNS chunk come out opaque. Throws Sysutils::EInvalidGraphic
// ("PNG image is not valid: <reason> at offset N").
TPixelImage DecodePng(const std::uint8_t* data, std::size_t size);

// An 8-bit RGB or RGBA PNG; without alpha the top byte of each pixel is ignored.
std::vector<std::uint8_t> EncodePng(const TPixelImage& image, bool withAlpha);

// Saves an opaque RGB PNG with fast compression, for window snapshots. Throws Sysutils::EFOpenError
// when the file cannot be created and Sysutils::EWriteError when writing fails.
void WritePngFile(const std::string& path, const TPixelImage& image);

}  // namespace Pngimage
