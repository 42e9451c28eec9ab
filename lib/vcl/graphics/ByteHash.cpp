// The standard library's hash of a byte run (64 bits wide here), seen through a string view.
#include "vcl/graphics/ByteHash.h"

#include <functional>
#include <string_view>

namespace Graphics {

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Graphics
