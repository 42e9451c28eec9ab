// Snapping a moved or sized component to its neighbours and to the grid.
#include "SnapGuides.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Designer {

namespace {

// A rectangle's edges and centre across one axis: left, centre, right (vertical lines) or top,
// centre, bottom.
std::vector<int> Guides(const Types::TRect& rect, bool vertical) {
    // Integer division drops the half pixel of an odd sum: edges 0 and 5 have their centre at 2.
    if (vertical) return {rect.Left, (rect.Left + rect.Right) / 2, rect.Right};
    return {rect.Top, (rect.Top + rect.Bottom) / 2, rect.Bottom};
}

}  // namespace

int TSnapGuides::SnapToGrid(int value) const {
    if (FGrid <= 1) return value;
    // Halves round away from zero: on a grid of 8, 11 goes to 8, 12 to 16 and -12 to -16.
    return static_cast<int>(std::lround(static_cast<double>(value) / FGrid)) * FGrid;
}

bool TSnapGuides::NearestShift(const std::vector<int>& values, bool vertical, int& shift) const {
    // Starting one past Reach lets only distances of 6 or less win. The comparison is strict, so
    // of equally near guides the first found stays.
    int best = Reach + 1;
    for (const Types::TRect& neighbour : FNeighbours)
        for (int target : Guides(neighbour, vertical))
            for (int value : values)
                if (std::abs(target - value) < std::abs(best)) best = target - value;
    if (std::abs(best) > Reach) return false;
    shift = best;
    return true;
}

// Every neighbour guide the rectangle's guides now meet gets a line spanning both rectangles.
void TSnapGuides::CollectLines(const Types::TRect& rect, bool vertical, const std::vector<int>& values) {
    for (const Types::TRect& neighbour : FNeighbours)
        for (int target : Guides(neighbour, vertical))
            for (int value : values) {
                // The match is exact and doesn't ask what moved the rectangle, so a guide that the
                // grid brought onto a neighbour's gets a line too.
                if (value != target) continue;
                const int from = vertical ? std::min(rect.Top, neighbour.Top) : std::min(rect.Left, neighbour.Left);
                const int to = vertical ? std::max(rect.Bottom, neighbour.Bottom) : std::max(rect.Right, neighbour.Right);
                FLines.push_back({vertical, target, from, to});
            }
}

Types::TRect TSnapGuides::Move(const Types::TRect& proposed) {
    FLines.clear();
    int dx = 0, dy = 0;
    // Each axis is settled alone, so x may meet a neighbour while y goes to the grid. One shift
    // serves the whole rectangle, which keeps its size; on the grid only Left and Top are aligned,
    // so Left 21 on a grid of 8 gives dx 3.
    if (!NearestShift(Guides(proposed, true), true, dx)) dx = SnapToGrid(proposed.Left) - proposed.Left;
    if (!NearestShift(Guides(proposed, false), false, dy)) dy = SnapToGrid(proposed.Top) - proposed.Top;
    Types::TRect rect = proposed;
    Types::OffsetRect(rect, dx, dy);
    CollectLines(rect, true, Guides(rect, true));
    CollectLines(rect, false, Guides(rect, false));
    return rect;
}

Types::TRect TSnapGuides::Resize(const Types::TRect& proposed, TSnapEdges moving) {
    FLines.clear();
    Types::TRect rect = proposed;
    // Each moving edge snaps by itself, and the rectangle's own centre takes no part.
    const auto snap = [this](int& edge, bool vertical) {
        int shift = 0;
        edge = NearestShift({edge}, vertical, shift) ? edge + shift : SnapToGrid(edge);
    };
    if (moving.Left) snap(rect.Left, true);
    if (moving.Right) snap(rect.Right, true);
    if (moving.Top) snap(rect.Top, false);
    if (moving.Bottom) snap(rect.Bottom, false);
    // An edge that met or crossed the opposite one is set a pixel short of it: Left 104 against
    // Right 100 becomes 99. If both move, Left gives way.
    if (rect.Right <= rect.Left) {
        if (moving.Left) rect.Left = rect.Right - 1;
        else rect.Right = rect.Left + 1;
    }
    if (rect.Bottom <= rect.Top) {
        if (moving.Top) rect.Top = rect.Bottom - 1;
        else rect.Bottom = rect.Top + 1;
    }
    // Gathered after the one-pixel correction, so that lines are drawn for where the moving edges
    // ended, and none for edges that stood still.
    std::vector<int> xs, ys;
    if (moving.Left) xs.push_back(rect.Left);
    if (moving.Right) xs.push_back(rect.Right);
    if (moving.Top) ys.push_back(rect.Top);
    if (moving.Bottom) ys.push_back(rect.Bottom);
    CollectLines(rect, true, xs);
    CollectLines(rect, false, ys);
    return rect;
}

}  // namespace Designer
