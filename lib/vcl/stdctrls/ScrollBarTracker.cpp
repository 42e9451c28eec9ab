// Presses on scroll bars.
#include "vcl/stdctrls/ScrollBarTracker.h"

namespace Stdctrls {

TScrollBarPart TScrollBarTracker::Press(const TScrollBarParts& parts, Types::TPoint point) {
    FPressed = parts.PartAt(point);
    // Kept for the whole drag, though only a thumb press uses it. A thumb starting at 91 and
    // pressed at 96 gives 5; a pointer at 110 then asks for a thumb starting at 105.
    FGrip = parts.Along(point) - parts.ThumbStart();
    return FPressed;
}

TScrollBarPart TScrollBarTracker::PressRows(const TScrollBarParts& parts, Types::TPoint point, int& position) {
    const TScrollBarPart part = Press(parts, point);
    // The thumb and NoPart map to scEndScroll, which adds no step, so position is written whatever
    // was hit.
    position = ScrollTarget(CodeOf(part), parts.Range(), 1, parts.Range().PageSize);
    return part;
}

bool TScrollBarTracker::Drag(const TScrollBarParts& parts, Types::TPoint point, int& position) const {
    if (FPressed != TScrollBarPart::Thumb) return false;
    position = parts.PositionAt(parts.Along(point) - FGrip);
    return true;
}

bool TScrollBarTracker::Release() {
    // Read before the reset below, which would lose the answer.
    const bool held = FPressed == TScrollBarPart::Thumb;
    FPressed = TScrollBarPart::NoPart;
    return held;
}

TScrollCode TScrollBarTracker::CodeOf(TScrollBarPart part) {
    switch (part) {
        case TScrollBarPart::LineBack: return scLineUp;
        case TScrollBarPart::LineForward: return scLineDown;
        case TScrollBarPart::PageBack: return scPageUp;
        case TScrollBarPart::PageForward: return scPageDown;
        default: return scEndScroll;
    }
}

}  // namespace Stdctrls
