// Fuzz target for the JPEG decoder: any input must decode or raise the class library's exception.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        // The header is read and checked on its own first, as a picture does when it is loaded.
        Jpeg::CheckJpegCanDecode(Jpeg::ReadJpegHeader(data, size));
        Jpeg::DecodeJpeg(data, size, [](int, int) {});
    } catch (const Sysutils::Exception&) {
    }
    return 0;
}
