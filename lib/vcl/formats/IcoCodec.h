// Reading Windows icon and cursor files (classic DIB and PNG entries) and writing simple icons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/graphics/PixelImage.h"

namespace Graphics {

/// One image of an icon file, decoded.
struct TIconImage {
    TPixelImage Image;  // alpha 0 where the AND mask is 1; 32-bit and PNG entries keep their own alpha
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
};

// Every image of an .ico or .cur file, in directory order. Throws Sysutils::EInvalidGraphic
// ("Icon image is not valid: <reason> at offset N") for a bad directory or a bad entry.
std::vector<TIconImage> ReadIco(const std::uint8_t* data, std::size_t size);

// Only the image PickIcon chooses by the sizes the entries' headers state, decoded; the others
// are not decoded. Throws EInvalidGraphic as ReadIco does.
TIconImage ReadPickedIcon(const std::uint8_t* data, std::size_t size, int preferredSize);

// The image whose size (the larger side) equals preferredSize, else the smallest larger one, else
// the largest smaller one; ties go to the higher bit count. preferredSize <= 0 picks the largest.
// Throws EInvalidGraphic for an empty list.
TIconImage PickIcon(const std::vector<TIconImage>& images, int preferredSize);
// The same choice, as the index of the image picked.
std::size_t PickIconIndex(const std::vector<TIconImage>& images, int preferredSize);

// A one-image .ico: 4 bits per pixel with the 16 VGA colours when icon.BitCount <= 4, else 32 bits
// with alpha. Pixels with alpha below 128 get a set AND mask bit. Sides must be 1..256.
std::vector<std::uint8_t> WriteIco(const TIconImage& icon);

}  // namespace Graphics
