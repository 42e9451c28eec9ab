// How a control describes itself to the accessibility layer when nothing more is known of it.
#include "vcl/controls/Control.h"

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
    description.Extents = {origin.X, origin.Y, origin.X + Width(), origin.Y + Height()};
    return description;
}

}  // namespace Controls
