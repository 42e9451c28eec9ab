// Integer arithmetic as the platform's 32-bit integers do it: results wrap around instead of
// overflowing, so values read from form files at the extremes compute without undefined behaviour.
#pragma once

#include <cstdint>

namespace Types {

// Unsigned arithmetic wraps by definition, and its conversion back to int is modular since C++20.
constexpr int WrapAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
constexpr int WrapSub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
constexpr int WrapNeg(int a) { return static_cast<int>(0u - static_cast<unsigned>(a)); }
// The low 32 bits of a wider result, as an assignment to a 32-bit integer keeps them.
constexpr int WrapToInt(std::int64_t value) { return static_cast<int>(static_cast<std::uint64_t>(value)); }
// Halves toward zero: (n + 1) / 2 with the sum wrapped first, as the layout code writes it.
constexpr int WrapHalfUp(int n) { return WrapAdd(n, 1) / 2; }

}  // namespace Types
