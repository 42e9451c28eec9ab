// The uncovered spans of an area's rows: straight from one cover's runs, or merged from several.
#include "vcl/graphics/UncoveredRows.h"

#include <algorithm>

#include "vcl/graphics/PixelBlit.h"

namespace Graphics {

TUncoveredRows::TUncoveredRows(const TCovers& covers, const Types::TRect& area) : FLeft(area.Left), FRight(area.Right) {
    for (const TCover& cover : covers)
        if (!cover.Area.Intersect(area).IsEmpty()) FCovers.push_back(&cover);
}

const TSpans& TUncoveredRows::Spans(int y) {
    const TCover* reachingCover = nullptr;
    int reaching = 0;
    for (const TCover* cover : FCovers) {
        if (y < cover->Area.Top || y >= cover->Area.Bottom) continue;
        reachingCover = cover;
        ++reaching;
    }
    FSpans.clear();
    // The common row, under one picture's runs, goes straight from the runs to the gaps.
    if (reaching <= 1) {
        if (reaching == 0) FSpans.emplace_back(FLeft, FRight);
        else AddGapsAround(*reachingCover, y);
        return FSpans;
    }
    FCovered.clear();
    for (const TCover* cover : FCovers) {
        if (y < cover->Area.Top || y >= cover->Area.Bottom) continue;
        ForEachCovered(*cover, y, [this](int from, int to) { FCovered.emplace_back(from, to); });
    }
    std::sort(FCovered.begin(), FCovered.end());
    CollectGaps();
    return FSpans;
}

template <class THide>
void TUncoveredRows::ForEachCovered(const TCover& cover, int y, THide hide) const {
    const int left = std::max(FLeft, cover.Area.Left);
    const int right = std::min(FRight, cover.Area.Right);
    if (left >= right) return;
    if (!cover.Runs) {
        hide(left, right);
        return;
    }
    const int row = y - cover.RunsOrigin.Y;
    if (row < 0 || row >= cover.Runs->Height) return;
    const auto* run = cover.Runs->Runs.data() + cover.Runs->RowStarts[static_cast<std::size_t>(row)];
    const auto* end = cover.Runs->Runs.data() + cover.Runs->RowStarts[static_cast<std::size_t>(row) + 1];
    for (; run != end; ++run) {
        const int from = std::max(left, run->first + cover.RunsOrigin.X);
        const int to = std::min(right, run->second + cover.RunsOrigin.X);
        if (from < to) hide(from, to);
    }
}

void TUncoveredRows::AddGapsAround(const TCover& cover, int y) {
    int x = FLeft;
    ForEachCovered(cover, y, [this, &x](int from, int to) {
        if (from > x) FSpans.emplace_back(x, from);
        x = to;
    });
    if (x < FRight) FSpans.emplace_back(x, FRight);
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
