// The link between an action and a control: the control's caption, enabled state, hint, visibility,
// help and OnClick follow the action for as long as they equal the action's values.
#pragma once

#include "vcl/controls/BasicActionLink.h"

namespace Controls {

class TControl;

/// The link between an action and a control: caption, enabled state, hint, visibility, help and OnClick
/// follow the action while they equal its values.
class TControlActionLink : public Actnlist::TBasicActionLink {
    ZAQ_DECLARE_CLASS(TControlActionLink)
public:
    TControlActionLink() = default;

    // Takes the client when it is a control.
    void AssignClient(System::TObject* client) override;
    TControl* Client() const { return FClient; }

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsHelpContextLinked() const override;
    bool IsHelpLinked() const override;
    bool IsOnExecuteLinked() const override;

    void SetCaption(const System::String& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const System::String& value) override;
    void SetVisible(bool value) override;
    void SetHelpContext(int value) override;
    void SetHelpKeyword(const System::String& value) override;
    void SetHelpType(THelpType value) override;
    void SetOnExecute(System::TNotifyEvent value) override;

protected:
    TControl* FClient = nullptr;
};

}  // namespace Controls
