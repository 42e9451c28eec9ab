// The uncovered parts of the rows of one area, row after row: the covers that cannot reach the area
// are left out once, and the spans of each row reuse the same storage.
#pragma once

#include <algorithm>
#include <vector>

#include "vcl/graphics/Cover.h"
#include "vcl/graphics/PixelBlit.h"

namespace Graphics {

/// The uncovered parts of the rows of one area, row after row.
class TUncoveredRows {
public:
    TUncoveredRows(const TCovers& covers, const Types::TRect& area);

    // The parts of row y inside the area that no cover reaches, in order; valid until the next call.
    const TSpans& Spans(int y);

    // Calls visit(from, to) for the same parts, in order; a row under one cover is read straight
    // from its runs, without collecting the parts first.
    template <class TVisit>
    void ForEachSpan(int y, TVisit visit) {
        const TCover* only = nullptr;
        const int reaching = CoversReaching(y, only);
        if (reaching > 1) {
            for (const auto& [from, to] : MergedSpans(y)) visit(from, to);
            return;
        }
        int x = FLeft;
        if (only) {
            ForEachCovered(*only, y, [&visit, &x](int from, int to) {
                if (from > x) visit(x, from);
                x = to;
            });
        }
        if (x < FRight) visit(x, FRight);
    }

private:
    // How many covers reach row y; `last` is the last of them.
    int CoversReaching(int y, const TCover*& last) const;
    // The spans of a row that several covers reach, their hidden parts sorted and merged.
    const TSpans& MergedSpans(int y);
    // Calls hide(from, to) for what the cover hides of row y inside the area, in order.
    template <class THide>
    void ForEachCovered(const TCover& cover, int y, THide hide) const {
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
    void CollectGaps();

    std::vector<const TCover*> FCovers;
    int FLeft;
    int FRight;
    TSpans FCovered;
    TSpans FMerged;
    TSpans FSpans;
};

}  // namespace Graphics
