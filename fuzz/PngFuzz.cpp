// Fuzz target for the PNG decoder: any input must decode or raise the class library's exception.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Pngimage::DecodePng(data, size);
    } catch (const Sysutils::Exception&) {
    }
    return 0;
}
