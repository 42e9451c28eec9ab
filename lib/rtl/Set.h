// A set over a small enumeration, as the class library's style, state and shift sets are.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace System {

/// A set over a small enumeration, as the style, state and shift sets are (`style << csOpaque`, `Contains`).
template <class Enum, Enum Low, Enum High>
class Set {
    static_assert(static_cast<int>(High) - static_cast<int>(Low) < 64, "a set holds at most 64 members");

public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<Enum> members) {
        for (Enum e : members) FBits |= Bit(e);
    }
    static constexpr Set FromBits(std::uint64_t bits) { Set s; s.FBits = bits; return s; }

    constexpr bool Contains(Enum e) const { return (FBits & Bit(e)) != 0; }
    constexpr Set& operator<<(Enum e) { FBits |= Bit(e); return *this; }
    constexpr Set& operator>>(Enum e) { FBits &= ~Bit(e); return *this; }
    constexpr Set operator+(Set o) const { return FromBits(FBits | o.FBits); }
    constexpr Set operator-(Set o) const { return FromBits(FBits & ~o.FBits); }
    constexpr Set operator*(Set o) const { return FromBits(FBits & o.FBits); }
    constexpr bool operator==(const Set&) const = default;
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint64_t Bits() const { return FBits; }

private:
    // The shift is relative to Low: with Low at 3, the member valued 5 gets bit 2, mask 4. Members
    // must lie between Low and High.
    static constexpr std::uint64_t Bit(Enum e) {
        return std::uint64_t{1} << (static_cast<int>(e) - static_cast<int>(Low));
    }
    std::uint64_t FBits = 0;
};

}  // namespace System
