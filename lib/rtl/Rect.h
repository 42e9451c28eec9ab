// Points, sizes and rectangles in pixels; Right and Bottom are exclusive. Their arithmetic wraps
// around as the platform's 32-bit integers do (see Wrapping.h): a stored value read back computes
// the same rectangle, and no coordinate at an extreme overflows.
#pragma once

#include <algorithm>

#include "rtl/Wrapping.h"

namespace Types {

/// A point in pixels.
struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

/// A size in pixels.
struct TSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const TSize&) const = default;
};

/// A rectangle in pixels; Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return WrapSub(Right, Left); }
    int Height() const { return WrapSub(Bottom, Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    TRect Intersect(const TRect& o) const {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    }
    bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, WrapAdd(left, width), WrapAdd(top, height)};
}
inline TPoint Point(int x, int y) { return {x, y}; }

inline bool OffsetRect(TRect& r, int dx, int dy) {
    r.Left = WrapAdd(r.Left, dx);
    r.Right = WrapAdd(r.Right, dx);
    r.Top = WrapAdd(r.Top, dy);
    r.Bottom = WrapAdd(r.Bottom, dy);
    return true;
}

inline bool InflateRect(TRect& r, int dx, int dy) {
    r.Left = WrapSub(r.Left, dx);
    r.Right = WrapAdd(r.Right, dx);
    r.Top = WrapSub(r.Top, dy);
    r.Bottom = WrapAdd(r.Bottom, dy);
    return true;
}

}  // namespace Types
