// A rectangle with 64-bit edges: an int rectangle moved into another space (a back buffer's, a
// window's) where its edges may lie past an int's range. It is cut to an int rectangle to draw.
#pragma once

#include <algorithm>
#include <cstdint>

#include "rtl/Rect.h"

namespace Types {

/// A rectangle with 64-bit edges, for an int rectangle moved into a space where its edges may pass an int's
/// range.
struct TWideRect {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    constexpr TWideRect() = default;
    constexpr TWideRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}
    // Widening loses nothing, so an int rectangle is taken wherever a wide one is.
    constexpr TWideRect(const TRect& r) : Left(r.Left), Top(r.Top), Right(r.Right), Bottom(r.Bottom) {}

    static TWideRect Of(const TRect& r) { return r; }
    // r moved by (dx, dy) without wrapping.
    static TWideRect Moved(const TRect& r, int dx, int dy) {
        return {std::int64_t{r.Left} + dx, std::int64_t{r.Top} + dy, std::int64_t{r.Right} + dx,
                std::int64_t{r.Bottom} + dy};
    }
    // left, top, width, height without wrapping.
    static TWideRect Sized(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
        return {left, top, left + width, top + height};
    }

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(std::int64_t x, std::int64_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    TWideRect Intersect(const TWideRect& o) const {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    }
    // The part inside clip, each edge held between the clip's; every edge then fits an int.
    TRect Clipped(const TRect& clip) const {
        return {Clamp(Left, clip.Left, clip.Right), Clamp(Top, clip.Top, clip.Bottom), Clamp(Right, clip.Left, clip.Right),
                Clamp(Bottom, clip.Top, clip.Bottom)};
    }

private:
    static int Clamp(std::int64_t v, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(v, low, std::max(low, high)));
    }
};

}  // namespace Types
