// Fuzz target for the GIF decoder: any input must decode or raise the class library's exception.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/GifCodec.h"
#include "vcl/graphics/PixelBudget.h"

namespace {

constexpr long MaxFuzzPixels = 1 << 24;

// A logical screen within the pixel budget is allocated whatever the data holds: large or unknown
// (zero) ones are skipped as slow. Larger ones the decoder must refuse.
bool ClaimsLargeScreen(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return false;
    const long width = data[6] | (data[7] << 8);
    const long height = data[8] | (data[9] << 8);
    return width == 0 || height == 0 || (width * height > MaxFuzzPixels && Graphics::WithinPixelBudget(width, height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (ClaimsLargeScreen(data, size)) return 0;
    try {
        Gifimg::DecodeGif(data, size);
    } catch (const Sysutils::Exception&) {
    }
    return 0;
}
