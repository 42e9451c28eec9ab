// How a control describes itself to the accessibility layer when nothing more is known of it.
#include "vcl/controls/Control.h"

#include <climits>

#include "rtl/WideRect.h"

namespace Controls {

// Builds the description from the control's current state: the name falls back from the caption to
// LabelledName() and then to the hint, and stays empty when all three are. Extents start as the
// control's own rectangle at (0, 0), which AccessibleExtents moves to screen coordinates and
// scales to device units.
TAccessibleDescription TControl::DescribeAccessible() const {
    TAccessibleDescription description;
    description.Name = CaptionWithoutAccelerator(Caption());
    if (description.Name.empty()) description.Name = LabelledName();
    if (description.Name.empty()) description.Name = Hint();
    description.Description = Hint();
    if (Enabled()) description.States |= asEnabled;
    if (TabStop()) description.States |= asFocusable;
    if (Focused()) description.States |= asFocused;
    if (Visible()) description.States |= asVisible;
    if (IsShowing()) description.States |= asShowing;
    description.Extents = AccessibleExtents({0, 0, Width(), Height()});
    return description;
}

Types::TRect TControl::AccessibleExtents(const Types::TRect& client) const {
    const Types::TPoint origin = ClientToScreen({client.Left, client.Top});
    // Held wide because an origin near INT_MAX plus a width passes the int range.
    const Types::TWideRect logical = Types::TWideRect::Sized(origin.X, origin.Y, client.Width(), client.Height());
    return ScreenScale().ToDevice(logical).Clipped({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
}

}  // namespace Controls
