// Fuzz target for the bitmap readers: any input must decode or raise the class library's exception.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/BmpCodec.h"

namespace {

constexpr std::int64_t MaxFuzzPixels = 1 << 24;
constexpr std::size_t FileHeaderSize = 14;

std::int64_t ReadSigned32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

// RLE lets a few bytes claim a huge picture; such inputs only measure the allocator, so skip them.
bool ClaimsHugeImage(const std::uint8_t* dib, std::size_t size) {
    if (size < 16) return false;
    const std::uint32_t headerSize = dib[0] | (dib[1] << 8);
    std::int64_t width = 0, height = 0;
    if (headerSize == 12) {
        width = dib[4] | (dib[5] << 8);
        height = dib[6] | (dib[7] << 8);
    } else {
        width = ReadSigned32(dib + 4);
        height = ReadSigned32(dib + 8);
    }
    if (width < 0) width = -width;
    if (height < 0) height = -height;
    return width * height > MaxFuzzPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > FileHeaderSize && ClaimsHugeImage(data + FileHeaderSize, size - FileHeaderSize)) return 0;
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
