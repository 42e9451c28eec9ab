// The uncovered spans of an area's rows: straight from one cover's runs, or merged from several.
#include "vcl/graphics/UncoveredRows.h"

#include <algorithm>

namespace Graphics {

// Finds the parts of each row in an area that no cover hides. Construction keeps pointers to the
// covers that meet the area, so those covers must outlive this object. A row reached by several
// covers has its hidden parts collected, sorted and swept into gaps, in buffers that the next row
// overwrites.
TUncoveredRows::TUncoveredRows(const TCovers& covers, const Types::TRect& area) : FLeft(area.Left), FRight(area.Right) {
    for (const TCover& cover : covers)
        if (!cover.Area.Intersect(area).IsEmpty()) FCovers.push_back(&cover);
}

const TSpans& TUncoveredRows::Spans(int y) {
    FSpans.clear();
    ForEachSpan(y, [this](int from, int to) { FSpans.emplace_back(from, to); });
    return FSpans;
}

int TUncoveredRows::CoversReaching(int y, const TCover*& last) const {
    int reaching = 0;
    for (const TCover* cover : FCovers) {
        if (y < cover->Area.Top || y >= cover->Area.Bottom) continue;
        last = cover;
        ++reaching;
    }
    return reaching;
}

const TSpans& TUncoveredRows::MergedSpans(int y) {
    FCovered.clear();
    for (const TCover* cover : FCovers) {
        if (y < cover->Area.Top || y >= cover->Area.Bottom) continue;
        ForEachCovered(*cover, y, [this](int from, int to) { FCovered.emplace_back(from, to); });
    }
    std::sort(FCovered.begin(), FCovered.end());
    CollectGaps();
    return FMerged;
}

void TUncoveredRows::CollectGaps() {
    FMerged.clear();
    int x = FLeft;
    for (const auto& [from, to] : FCovered) {
        if (from > x) FMerged.emplace_back(x, from);
        // Taking the larger end keeps a nested part from moving x back: from 0 to 10, hidden
        // (2,5), (3,4) and (7,9) leave (0,2), (5,7) and (9,10).
        x = std::max(x, to);
    }
    if (x < FRight) FMerged.emplace_back(x, FRight);
}

}  // namespace Graphics
