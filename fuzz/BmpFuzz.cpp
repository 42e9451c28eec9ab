// Fuzz target for the bitmap readers: any input must decode or raise the class library's exception.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/BmpCodec.h"

namespace {
constexpr std::size_t FileHeaderSize = 14;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Graphics::ReadBmp(data, size);
    } catch (const Sysutils::Exception&) {
    }
    // The same bytes past the file header, read as a resource's DIB and as an icon's.
    if (size > FileHeaderSize) {
        try {
            Graphics::ReadDib(data + FileHeaderSize, size - FileHeaderSize);
        } catch (const Sysutils::Exception&) {
        }
        try {
            Graphics::ReadIconDib(data + FileHeaderSize, size - FileHeaderSize);
        } catch (const Sysutils::Exception&) {
        }
    }
    return 0;
}
