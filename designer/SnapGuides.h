// Where a component being moved or sized comes to rest on the design surface: an edge or centre
// within reach of a neighbour's edge or centre meets it, and a snap line shows where; otherwise
// the moving edges land on the grid. Snap lines win over the grid.
#pragma once

#include <vector>

#include "rtl/Rect.h"

namespace Designer {

struct TSnapLine {
    bool Vertical = false;
    int Position = 0;  // x of a vertical line, y of a horizontal one
    int From = 0, To = 0;
};

struct TSnapEdges {
    bool Left = false, Top = false, Right = false, Bottom = false;
};

class TSnapGuides {
public:
    // How near, in pixels, an edge or centre must come to a neighbour's to snap to it.
    static constexpr int Reach = 6;

    // A grid of 1 or less is no grid.
    TSnapGuides(int grid, std::vector<Types::TRect> neighbours) : FGrid(grid), FNeighbours(std::move(neighbours)) {}

    // The rectangle moved as a whole to its resting place.
    Types::TRect Move(const Types::TRect& proposed);
    // The rectangle with its moving edges at their resting places; it keeps at least a pixel.
    Types::TRect Resize(const Types::TRect& proposed, TSnapEdges moving);
    // The lines the last Move or Resize snapped to.
    const std::vector<TSnapLine>& Lines() const { return FLines; }

    int SnapToGrid(int value) const;

private:
    // The nearest neighbour's edge or centre within reach of one of the values, as the distance
    // to add; false when none is near.
    bool NearestShift(const std::vector<int>& values, bool vertical, int& shift) const;
    void CollectLines(const Types::TRect& rect, bool vertical, const std::vector<int>& values);

    int FGrid;
    std::vector<Types::TRect> FNeighbours;
    std::vector<TSnapLine> FLines;
};

}  // namespace Designer
