// Fuzz target for the icon reader and size picking: any input must decode or raise the class
// library's exception, whether every image is read or only the one an icon shows.
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "vcl/formats/IcoCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const std::vector<Graphics::TIconImage> icons = Graphics::ReadIco(data, size);
        Graphics::PickIcon(icons, 32);
    } catch (const Sysutils::Exception&) {
    }
    try {
        Graphics::ReadPickedIcon(data, size, 32);
    } catch (const Sysutils::Exception&) {
    }
    return 0;
}
