// Links from actions to speed buttons.
#include "vcl/controls/SpeedButtonActionLink.h"

#include "vcl/controls/CustomAction.h"

namespace Controls {

// Passes an action's Checked and GroupIndex on to a speed button, but only while the button still
// agrees with the action.
ZAQ_IMPLEMENT_PLAIN(TSpeedButtonActionLink, TControlActionLink, "Buttons", nullptr)

void TSpeedButtonActionLink::AssignClient(System::TObject* client) {
    TControlActionLink::AssignClient(client);
    // For any other client this is null, and both link tests then answer false.
    FButtonClient = dynamic_cast<TSpeedButtonLinkClient*>(client);
}

bool TSpeedButtonActionLink::IsCheckedLinked() const {
    const auto* action = dynamic_cast<const Actnlist::TCustomAction*>(Action());
    return action && FButtonClient && FButtonClient->GroupIndex() != 0 && FButtonClient->AllowAllUp() &&
           FButtonClient->Down() == action->Checked();
}

bool TSpeedButtonActionLink::IsGroupIndexLinked() const {
    const auto* action = dynamic_cast<const Actnlist::TCustomAction*>(Action());
    return action && FButtonClient && FButtonClient->GroupIndex() == action->GroupIndex();
}

void TSpeedButtonActionLink::SetChecked(bool value) {
    // The action stores its new value after telling its links, so the test compares Down with the
    // old Checked; a button that differs is left alone.
    if (IsCheckedLinked()) FButtonClient->SetDown(value);
}

void TSpeedButtonActionLink::SetGroupIndex(int value) {
    if (IsGroupIndexLinked()) FButtonClient->SetGroupIndex(value);
}

}  // namespace Controls
