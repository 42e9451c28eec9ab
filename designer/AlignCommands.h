// The designer's align and size commands over a selection's bounds, as pure functions: the first
// bounds given are the reference the others follow, and what comes back is the new bounds, in the
// order given, for the designer to apply as one step of its undo history.
#pragma once

#include <vector>

#include "rtl/Rect.h"

namespace Designer {

enum class TAlignCommand {
    Lefts, Rights, Tops, Bottoms, HorizontalCentres, VerticalCentres,
    SameWidth, SameHeight, SameSize,
    // The leftmost (topmost) and rightmost (bottommost) stay; the others move so that the gaps
    // between neighbours are equal, the pixels that do not divide evenly going to the first gaps.
    SpaceHorizontally, SpaceVertically,
};

class TAlignCommands {
public:
    // Fewer than two bounds (three for spacing) come back unchanged.
    static std::vector<Types::TRect> Apply(TAlignCommand command, const std::vector<Types::TRect>& bounds);
    // The command's name in the designer's menu ("Align Lefts").
    static const char* Name(TAlignCommand command);

private:
    static Types::TRect Aligned(TAlignCommand command, const Types::TRect& reference, const Types::TRect& r);
    static std::vector<Types::TRect> Spaced(const std::vector<Types::TRect>& bounds, bool horizontal);
};

}  // namespace Designer
