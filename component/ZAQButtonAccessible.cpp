// How the button describes itself to the accessibility layer, and its one action.
#include "ZAQButton.h"
#include "vcl/controls/CustomAction.h"

namespace Zaqbutton {

namespace {
constexpr const char* ClickAction = "click";
}  // namespace

Controls::TAccessibleDescription TZAQButton::DescribeAccessible() const {
    Controls::TAccessibleDescription description = TGraphicControl::DescribeAccessible();
    // Any non-zero index counts, negative ones too, matching SetDown, which refuses Down only at
    // 0.
    description.Role = FGroupIndex != 0 ? Controls::TAccessibleRole::ToggleButton : Controls::TAccessibleRole::PushButton;
    if (description.Name.empty())
        if (const auto* action = dynamic_cast<const Actnlist::TCustomAction*>(Action()))
            description.Name = Controls::CaptionWithoutAccelerator(action->Caption());
    // Follows the lasting Down state alone: a pointer or Space press still being held is not
    // reported.
    if (FDown) description.States |= Controls::asPressed | Controls::asChecked;
    description.Actions = {ClickAction};
    return description;
}

bool TZAQButton::DoAccessibleAction(int index) {
    if (index != 0 || !Enabled()) return false;
    // KeyClick, unlike Click, first toggles Down in a group. Handlers it runs may free the button,
    // so no member is touched afterwards.
    KeyClick();
    return true;
}

}  // namespace Zaqbutton
