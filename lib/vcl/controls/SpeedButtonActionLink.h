// The link between an action and a speed button: besides the control's values, the button's down
// state follows the action's Checked and its group follows the action's GroupIndex.
#pragma once

#include "vcl/controls/ControlActionLink.h"
#include "vcl/controls/SpeedButtonLinkClient.h"

namespace Controls {

/// The link between an action and a speed button: besides the control's values, Down follows the action's
/// Checked and the group its GroupIndex.
class TSpeedButtonActionLink : public TControlActionLink {
    ZAQ_DECLARE_CLASS(TSpeedButtonActionLink)
public:
    TSpeedButtonActionLink() = default;

    // Takes the client as a control and, when it is one, as a speed-button client.
    void AssignClient(System::TObject* client) override;
    TSpeedButtonLinkClient* ButtonClient() const { return FButtonClient; }

    bool IsCheckedLinked() const override;
    bool IsGroupIndexLinked() const override;
    void SetChecked(bool value) override;
    void SetGroupIndex(int value) override;

private:
    TSpeedButtonLinkClient* FButtonClient = nullptr;
};

}  // namespace Controls
