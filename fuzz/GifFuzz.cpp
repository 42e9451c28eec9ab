// Fuzz target for the GIF decoder: any input must decode or raise the class library's exception.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/GifCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Gifimg::DecodeGif(data, size);
    } catch (const Sysutils::Exception&) {
    }
    return 0;
}
