// JPEG decoding and encoding over TPixelImage through libjpeg-turbo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/graphics/PixelImage.h"

namespace Jpeg {

using Graphics::TPixelImage;

// A failure reported by libjpeg; the message is "JPEG error #<code>" with libjpeg's message code.
class EJPEG : public Sysutils::EInvalidGraphic {
public:
    explicit EJPEG(int errorCode);
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

struct TJpegHeader {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    bool Progressive = false;
    bool Grayscale = false;
};

// Reads the markers up to the first scan only. Throws EJPEG.
TJpegHeader ReadJpegHeader(const std::uint8_t* data, std::size_t size);
// The size a frame header states, found by walking the markers without libjpeg; false when none is
// found before the first scan. Nothing is checked beyond the markers' lengths.
bool PeekJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height);

// Called about every 16 rows and once at the end with percent = 100 and rowsDone = the height.
using TJpegProgress = std::function<void(int percent, int rowsDone)>;

// Decodes into opaque 0xFFRRGGBB pixels (greyscale and CMYK included). Images with a side above
// Graphics::MaxImageSide are refused before any pixel memory is allocated. A stream that ends early
// decodes with the missing part grey, as libjpeg does. Throws EJPEG.
TPixelImage DecodeJpeg(const std::uint8_t* data, std::size_t size, const TJpegProgress& progress = {});

// A baseline JPEG with the given quality (clamped to 1..100); alpha is ignored. Throws EJPEG.
std::vector<std::uint8_t> EncodeJpeg(const TPixelImage& image, int quality);

}  // namespace Jpeg
