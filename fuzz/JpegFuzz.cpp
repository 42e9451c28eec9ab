// Fuzz target for the JPEG decoder: any input must decode or raise the class library's exception.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/JpegCodec.h"

namespace {
constexpr long long MaxFuzzPixels = 1 << 24;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        // A tiny stream claiming a huge picture must be refused here; sizes that are sound but slow
        // to decode are skipped.
        const Jpeg::TJpegHeader header = Jpeg::ReadJpegHeader(data, size);
        Jpeg::CheckJpegCanDecode(header);
        if (static_cast<long long>(header.Width) * header.Height > MaxFuzzPixels) return 0;
        Jpeg::DecodeJpeg(data, size, [](int, int) {});
    } catch (const Sysutils::Exception&) {
    }
    return 0;
}
