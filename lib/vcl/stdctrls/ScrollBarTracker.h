// What a press on a scroll bar holds: which part, and where along the thumb it was taken, so that
// a dragged thumb keeps its place under the pointer. Each control that draws scroll bar parts keeps
// one for each of its bars.
#pragma once

#include "vcl/stdctrls/ScrollBarParts.h"

namespace Stdctrls {

/// The pressed part of one scroll bar and the thumb's grip while it is dragged.
class TScrollBarTracker {
public:
    // A press at point: the part it took hold of (None outside the bar).
    TScrollBarPart Press(const TScrollBarParts& parts, Types::TPoint point);
    // A press on the bar of a list of rows, whose arrows scroll a row and whose track a page: the
    // part it took hold of, and in `position` the position it scrolls to (kept for the thumb).
    TScrollBarPart PressRows(const TScrollBarParts& parts, Types::TPoint point, int& position);
    // While the thumb is held, the position the pointer at point shows it at.
    bool Drag(const TScrollBarParts& parts, Types::TPoint point, int& position) const;
    // Lets go; true when it held the thumb.
    bool Release();
    TScrollBarPart Pressed() const { return FPressed; }

    // The scroll a press on an arrow or the track asks for; scEndScroll for the thumb or none.
    static TScrollCode CodeOf(TScrollBarPart part);

private:
    TScrollBarPart FPressed = TScrollBarPart::NoPart;
    int FGrip = 0;
};

}  // namespace Stdctrls
