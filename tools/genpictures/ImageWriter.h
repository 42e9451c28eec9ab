// Encoders for the file kinds the demo and the gallery load: 24-bit, 32-bit alpha and indexed BMP, BMP-in-ICO and JFIF JPEG.
#pragma once

#include "Canvas.h"
#include "IndexedImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace imagewriter {

std::vector<uint8_t> bmp24(const Canvas& canvas);
// 32 bits a pixel with straight alpha (0..1 per pixel, row-major) in the fourth byte.
std::vector<uint8_t> bmp32(const Canvas& canvas, const std::vector<float>& alpha);
// bitsPerPixel 4 or 8; the palette is padded to 1 << bitsPerPixel entries.
std::vector<uint8_t> bmpIndexed(const IndexedImage& image, int bitsPerPixel);
// 32x32 16-colour icon; transparent[i] marks pixels the AND mask lets through.
std::vector<uint8_t> icon16(const IndexedImage& image, const std::vector<bool>& transparent);
// Baseline 4:2:0 JFIF at 72 dpi.
std::vector<uint8_t> jpeg(const Canvas& canvas, int quality);
// Tries every quality and keeps the one whose size lands closest to targetBytes.
std::vector<uint8_t> jpegNearSize(const Canvas& canvas, size_t targetBytes, int* chosenQuality);

void save(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace imagewriter
