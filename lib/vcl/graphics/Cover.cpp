// The spans of a row left uncovered by a set of covers.
#include "vcl/graphics/Cover.h"

#include <algorithm>

#include "vcl/graphics/PixelBlit.h"

namespace Graphics {

namespace {

// Appends what the cover hides of [left, right) on row y; false when it does not reach the row.
bool AddCovered(const TCover& cover, int y, int left, int right, TSpans& covered) {
    if (y < cover.Area.Top || y >= cover.Area.Bottom) return false;
    left = std::max(left, cover.Area.Left);
    right = std::min(right, cover.Area.Right);
    if (left >= right) return false;
    if (!cover.Runs) {
        covered.emplace_back(left, right);
        return true;
    }
    const int row = y - cover.RunsOrigin.Y;
    if (row < 0 || row >= cover.Runs->Height) return false;
    const std::uint32_t end = cover.Runs->RowStarts[static_cast<std::size_t>(row) + 1];
    for (std::uint32_t r = cover.Runs->RowStarts[static_cast<std::size_t>(row)]; r < end; ++r) {
        const int from = std::max(left, cover.Runs->Runs[r].first + cover.RunsOrigin.X);
        const int to = std::min(right, cover.Runs->Runs[r].second + cover.RunsOrigin.X);
        if (from < to) covered.emplace_back(from, to);
    }
    return true;
}

}  // namespace

void TCover::Offset(Types::TPoint by) {
    Types::OffsetRect(Area, by.X, by.Y);
    RunsOrigin.X += by.X;
    RunsOrigin.Y += by.Y;
}

void UncoveredSpans(const TCovers& covers, int y, int left, int right, TSpans& spans) {
    spans.clear();
    thread_local TSpans covered;
    covered.clear();
    int reaching = 0;
    for (const TCover& cover : covers) reaching += AddCovered(cover, y, left, right, covered);
    // One cover's runs come in order already; several need sorting.
    if (reaching > 1) std::sort(covered.begin(), covered.end());
    int x = left;
    for (const auto& [from, to] : covered) {
        if (from > x) spans.emplace_back(x, from);
        x = std::max(x, to);
    }
    if (x < right) spans.emplace_back(x, right);
}

}  // namespace Graphics
