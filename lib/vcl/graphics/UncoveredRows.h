// The uncovered parts of the rows of one area, row after row: the covers that cannot reach the area
// are left out once, and the spans of each row reuse the same storage.
#pragma once

#include <vector>

#include "vcl/graphics/Cover.h"

namespace Graphics {

class TUncoveredRows {
public:
    TUncoveredRows(const TCovers& covers, const Types::TRect& area);

    // The parts of row y inside the area that no cover reaches, in order; valid until the next call.
    const TSpans& Spans(int y);

private:
    // Calls hide(from, to) for what the cover hides of row y inside the area, in order.
    template <class THide>
    void ForEachCovered(const TCover& cover, int y, THide hide) const;
    void AddGapsAround(const TCover& cover, int y);
    void CollectGaps();

    std::vector<const TCover*> FCovers;
    int FLeft;
    int FRight;
    TSpans FCovered;
    TSpans FSpans;
};

}  // namespace Graphics
