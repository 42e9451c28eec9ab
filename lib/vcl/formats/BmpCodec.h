// Reading and writing Windows bitmap files and the device-independent bitmaps stored in resources
// and icons, as pure functions over TPixelImage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/graphics/PixelFormat.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics {

struct TBmpImage {
    TPixelImage Image;
    // How the file stored its pixels: pf1bit..pf8bit for palettes, pf15bit for 5-5-5, pf16bit for other
    // 16-bit masks, pf24bit, pf32bit.
    TPixelFormat Format = TPixelFormat::pfDevice;
    // The colour table of a 1, 4 or 8 bit image (at most 2^bits entries), empty otherwise.
    std::vector<TPixel> Palette;
    // A 1-bit image whose two colours are black and white.
    bool Monochrome = false;
    // The pixels carry an alpha channel that is neither all 0 nor all 255: some are translucent.
    bool HasAlpha = false;
};

// A whole .bmp file: "BM", the 14-byte file header, then the DIB. Throws Sysutils::EInvalidGraphic
// ("Bitmap image is not valid: <reason> at offset N") for anything it cannot read.
TBmpImage ReadBmp(const std::uint8_t* data, std::size_t size);

// The same without the 14-byte file header, as resources store bitmaps; the pixels follow the
// header, bit masks and palette directly.
TBmpImage ReadDib(const std::uint8_t* data, std::size_t size);

// An icon's or cursor's DIB: the header height counts the colour image and the 1-bit AND mask
// below it. Pixels under a set mask bit get alpha 0; a 32-bit image with any non-zero alpha keeps
// its own alpha and may lack the mask.
TBmpImage ReadIconDib(const std::uint8_t* data, std::size_t size);

// A bottom-up BI_RGB file with a 40-byte header. pf1bit/pf4bit/pf8bit map each pixel to the exact
// palette entry, or else the nearest (an empty palette means DefaultPalette(format)); pf15bit
// writes 16-bit 5-5-5 pixels, pf16bit 16-bit 5-6-5 pixels (BI_BITFIELDS); everything else 24 bit.
// Alpha is not written. Throws EInvalidGraphic for an empty image.
std::vector<std::uint8_t> WriteBmp(const TPixelImage& image, TPixelFormat format, const std::vector<TPixel>& palette);

// A bottom-up 32-bit BI_RGB file with a 40-byte header that keeps each pixel's straight alpha in its
// fourth byte, as ReadBmp reads it back. Throws EInvalidGraphic for an empty image.
std::vector<std::uint8_t> WriteBmpWithAlpha(const TPixelImage& image);

// The colour table used when a palette format is written without one: black/white, the 16 VGA
// colours, or a 6x6x6 colour cube followed by a grey ramp. Empty for the other formats.
std::vector<TPixel> DefaultPalette(TPixelFormat format);

// The index of `colour` in the palette when present, else of the nearest entry by RGB distance.
int NearestPaletteIndex(const std::vector<TPixel>& palette, TPixel colour);

}  // namespace Graphics
