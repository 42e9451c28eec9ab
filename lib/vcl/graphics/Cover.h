// Pixels that a drawing still to come is sure to paint over, whatever lies below them. Drawing
// underneath may leave them out; a drawing that ignores them is just as correct, only slower.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "rtl/Rect.h"

namespace Graphics {

struct TKeyRuns;

/// Pixels that a drawing still to come will surely paint over, which drawing underneath may leave out.
struct TCover {
    Types::TRect Area;                     // nothing outside it is covered
    std::shared_ptr<const TKeyRuns> Runs;  // none: all of Area; else only the runs, inside Area
    Types::TPoint RunsOrigin;              // where the runs' image has its top-left pixel

    // Moves the cover by `by` and keeps what then lies inside clip.
    void MoveInto(Types::TPoint by, const Types::TRect& clip);
};

using TCovers = std::vector<TCover>;
using TSpans = std::vector<std::pair<int, int>>;

}  // namespace Graphics
