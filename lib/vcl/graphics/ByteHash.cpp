// Two independent lanes over 8-byte words, folded and finished with a full avalanche.
#include "vcl/graphics/ByteHash.h"

#include <cstring>

namespace Graphics {

namespace {
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}
}  // namespace

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes) {
    std::uint64_t a = 0x9E3779B97F4A7C15ull ^ bytes.size(), b = 0xD6E8FEB86659FD93ull;
    std::size_t i = 0;
    for (; i + 16 <= bytes.size(); i += 16) {
        std::uint64_t x, y;
        std::memcpy(&x, bytes.data() + i, 8);
        std::memcpy(&y, bytes.data() + i + 8, 8);
        a = (a ^ x) * 0x87C37B91114253D5ull;
        a = (a << 31) | (a >> 33);
        b = (b ^ y) * 0x4CF5AD432745937Full;
        b = (b << 29) | (b >> 35);
    }
    for (; i < bytes.size(); ++i) a = (a ^ bytes[i]) * 0x100000001B3ull;
    return Mix(a ^ Mix(b));
}

}  // namespace Graphics
