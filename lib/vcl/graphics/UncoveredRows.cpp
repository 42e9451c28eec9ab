#include "vcl/graphics/UncoveredRows.h"

#include <algorithm>

#include "vcl/graphics/PixelBlit.h"

namespace Graphics {

TUncoveredRows::TUncoveredRows(const TCovers& covers, const Types::TRect& area) : FLeft(area.Left), FRight(area.Right) {
    for (const TCover& cover : covers)
        if (!cover.Area.Intersect(area).IsEmpty()) FCovers.push_back(&cover);
}

const TSpans& TUncoveredRows::Spans(int y) {
    FCovered.clear();
    int reaching = 0;
    for (const TCover* cover : FCovers) {
        if (y < cover->Area.Top || y >= cover->Area.Bottom) continue;
        AddCovered(*cover, y);
        ++reaching;
    }
    // One cover's runs come in order already; several need sorting.
    if (reaching > 1) std::sort(FCovered.begin(), FCovered.end());
    CollectGaps();
    return FSpans;
}

// Appends what the cover hides of the row, which it reaches.
void TUncoveredRows::AddCovered(const TCover& cover, int y) {
    const int left = std::max(FLeft, cover.Area.Left);
    const int right = std::min(FRight, cover.Area.Right);
    if (left >= right) return;
    if (!cover.Runs) {
        FCovered.emplace_back(left, right);
        return;
    }
    const int row = y - cover.RunsOrigin.Y;
    if (row < 0 || row >= cover.Runs->Height) return;
    const auto* run = cover.Runs->Runs.data() + cover.Runs->RowStarts[static_cast<std::size_t>(row)];
    const auto* end = cover.Runs->Runs.data() + cover.Runs->RowStarts[static_cast<std::size_t>(row) + 1];
    for (; run != end; ++run) {
        const int from = std::max(left, run->first + cover.RunsOrigin.X);
        const int to = std::min(right, run->second + cover.RunsOrigin.X);
        if (from < to) FCovered.emplace_back(from, to);
    }
}

void TUncoveredRows::CollectGaps() {
    FSpans.clear();
    int x = FLeft;
    for (const auto& [from, to] : FCovered) {
        if (from > x) FSpans.emplace_back(x, from);
        x = std::max(x, to);
    }
    if (x < FRight) FSpans.emplace_back(x, FRight);
}

}  // namespace Graphics
