// Invalid regions over pixman's region code.
#include "vcl/forms/InvalidRegion.h"

#include <pixman.h>

namespace Forms {

// Keeps the part of a window that awaits painting as a pixman region. Add and Subtract turn each
// rectangle into a temporary region, combine it with FRegion and release it again, while Rects and
// Extents copy plain rectangles out. FRegion is initialised once in the constructor and must be
// finalised before its memory is freed, which the destructor body does.
TInvalidRegion::TInvalidRegion() : FRegion(std::make_unique<pixman_region32>()) { pixman_region32_init(FRegion.get()); }

TInvalidRegion::~TInvalidRegion() { pixman_region32_fini(FRegion.get()); }

namespace {
// Regions are made from their corners: pixman's width-and-height calls add them to the corner in
// an int, which overflows for rectangles at the extremes.
void InitFromCorners(pixman_region32_t& region, const Types::TRect& r) {
    const pixman_box32_t box{r.Left, r.Top, r.Right, r.Bottom};
    pixman_region32_init_with_extents(&region, &box);
}
}  // namespace

void TInvalidRegion::Add(const Types::TRect& rect, const Types::TRect& bounds) {
    const Types::TRect r = rect.Intersect(bounds);
    // With bounds {0,0,100,100}, {90,90,120,120} adds {90,90,100,100}, and a rectangle wholly
    // outside adds nothing.
    if (r.IsEmpty()) return;
    pixman_region32_t added;
    InitFromCorners(added, r);
    pixman_region32_union(FRegion.get(), FRegion.get(), &added);
    pixman_region32_fini(&added);
}

void TInvalidRegion::Subtract(const std::vector<Types::TRect>& rects) {
    for (const Types::TRect& r : rects) {
        if (r.IsEmpty()) continue;
        pixman_region32_t hole;
        InitFromCorners(hole, r);
        // A hole in the middle of one rectangle leaves four: above, left, right and below.
        pixman_region32_subtract(FRegion.get(), FRegion.get(), &hole);
        pixman_region32_fini(&hole);
    }
}

void TInvalidRegion::Clear() { pixman_region32_clear(FRegion.get()); }

bool TInvalidRegion::Empty() const { return !pixman_region32_not_empty(FRegion.get()); }

std::vector<Types::TRect> TInvalidRegion::Rects() const {
    int count = 0;
    // The array belongs to the region and is valid only until the region changes, hence the copy.
    const pixman_box32_t* boxes = pixman_region32_rectangles(FRegion.get(), &count);
    std::vector<Types::TRect> rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return rects;
}

Types::TRect TInvalidRegion::Extents() const {
    const pixman_box32_t* box = pixman_region32_extents(FRegion.get());
    return {box->x1, box->y1, box->x2, box->y2};
}

}  // namespace Forms
