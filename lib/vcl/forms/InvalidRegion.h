// The part of a window that needs painting: a union of rectangles kept as disjoint bands, so that a
// repaint touches only what was invalidated.
#pragma once

#include <memory>
#include <vector>

#include "rtl/Rect.h"

struct pixman_region32;

namespace Forms {

/// The part of a window that needs painting, as disjoint bands of rectangles.
class TInvalidRegion {
public:
    TInvalidRegion();
    ~TInvalidRegion();
    TInvalidRegion(const TInvalidRegion&) = delete;
    TInvalidRegion& operator=(const TInvalidRegion&) = delete;

    // Adds the part of rect that lies inside bounds.
    void Add(const Types::TRect& rect, const Types::TRect& bounds);
    // Removes the rectangles from the region.
    void Subtract(const std::vector<Types::TRect>& rects);
    void Clear();
    bool Empty() const;
    // The disjoint rectangles whose union is the region, top to bottom.
    std::vector<Types::TRect> Rects() const;
    Types::TRect Extents() const;

private:
    std::unique_ptr<pixman_region32> FRegion;
};

}  // namespace Forms
