// JPEG decoding and encoding over TPixelImage through libjpeg-turbo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/graphics/PixelImage.h"

namespace Jpeg {

using Graphics::TPixelImage;

// A failure reported by libjpeg; the message is "JPEG error #<code>" with libjpeg's message code.
/// A failure reported by libjpeg, raised as "JPEG error #<code>".
class EJPEG : public Sysutils::EInvalidGraphic {
public:
    explicit EJPEG(int errorCode);
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

/// What a JPEG's header says: its size and what its data must hold to fill it.
struct TJpegHeader {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    bool Progressive = false;
    bool Grayscale = false;
    bool Arithmetic = false;
    // The bytes from the first scan on, and the 8 x 8 blocks of the component with the fewest.
    std::uint64_t ScanBytes = 0;
    std::uint64_t FewestBlocks = 0;
};

// What libjpeg warned of first while decoding (data that ends early or is corrupt); Code 0 when
// nothing. The picture is still whole: what was missing or unreadable comes out grey.
/// The first warning libjpeg gave while decoding; the picture is still whole.
struct TJpegWarning {
    int Code = 0;
    std::string Text;  // "JPEG warning #<code>: <libjpeg's message>"
};

// Reads the markers up to the first scan only. Throws EJPEG.
TJpegHeader ReadJpegHeader(const std::uint8_t* data, std::size_t size);
// Raises EInvalidGraphic before anything is decoded when the size is beyond the pixel budget or
// the data is too short for it: Huffman coding spends at least a bit on every block.
void CheckJpegCanDecode(const TJpegHeader& header);
// The size a frame header states, found by walking the markers without libjpeg; false when none is
// found before the first scan. Nothing is checked beyond the markers' lengths.
bool PeekJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height);

// Called about every 16 rows and once at the end with percent = 100 and rowsDone = the height.
using TJpegProgress = std::function<void(int percent, int rowsDone)>;

// Decodes into opaque 0xFFRRGGBB pixels (greyscale and CMYK included). Images with a side above
// Graphics::MaxImageSide are refused (EJPEG), as are those CheckJpegCanDecode refuses, before any
// pixel memory is allocated. A stream that ends early or holds corrupt data decodes with the
// unreadable part grey, as libjpeg does, and libjpeg's first warning goes to `warning`. Throws EJPEG.
TPixelImage DecodeJpeg(const std::uint8_t* data, std::size_t size, const TJpegProgress& progress = {},
                       TJpegWarning* warning = nullptr);

// A baseline JPEG with the given quality (clamped to 1..100); alpha is ignored. Throws EJPEG.
std::vector<std::uint8_t> EncodeJpeg(const TPixelImage& image, int quality);

}  // namespace Jpeg
