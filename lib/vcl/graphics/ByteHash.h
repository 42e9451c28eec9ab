// A fast 64-bit hash of a run of bytes, for tables that then compare the bytes themselves.
#pragma once

#include <cstdint>
#include <span>

namespace Graphics {

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes);

}  // namespace Graphics
