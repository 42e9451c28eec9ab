// How a control describes itself to the accessibility layer when nothing more is known of it.
#include "vcl/controls/Control.h"

#include <climits>

#include "rtl/WideRect.h"

namespace Controls {

TAccessibleDescription TControl::DescribeAccessible() const {
    TAccessibleDescription description;
    description.Name = CaptionWithoutAccelerator(Caption());
    if (description.Name.empty()) description.Name = Hint();
    description.Description = Hint();
    if (Enabled()) description.States |= asEnabled;
    if (TabStop()) description.States |= asFocusable;
    if (Focused()) description.States |= asFocused;
    if (Visible()) description.States |= asVisible;
    if (IsShowing()) description.States |= asShowing;
    const Types::TPoint origin = ClientToScreen({0, 0});
    // A screen reader places things in the screen's device pixels.
    const Types::TWideRect logical = Types::TWideRect::Sized(origin.X, origin.Y, Width(), Height());
    description.Extents = ScreenScale().ToDevice(logical).Clipped({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    return description;
}

}  // namespace Controls
