// An action with the values its clients show (caption, enabled, checked, hint, help, image,
// visible); each change is passed to the links before the action stores it.
#pragma once

#include "vcl/controls/Control.h"
#include "vcl/controls/ContainedAction.h"

namespace Actnlist {

/// An action with the values its clients show (caption, enabled, checked, hint, help, image, visible).
class TCustomAction : public TContainedAction {
    ZAQ_DECLARE_CLASS(TCustomAction)
public:
    explicit TCustomAction(Classes::TComponent* owner) : TContainedAction(owner) {}

    // A disabled action does not execute.
    bool Execute() override;

    const System::String& Caption() const { return FCaption; }
    void SetCaption(const System::String& value);
    bool Checked() const { return FChecked; }
    // Checking an action of a group (GroupIndex > 0) unchecks the others of that group in its list.
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value);
    const System::String& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const System::String& value);
    Controls::THelpType HelpType() const { return FHelpType; }
    void SetHelpType(Controls::THelpType value);
    const System::String& Hint() const { return FHint; }
    void SetHint(const System::String& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

private:
    // Unchecks the other actions of the same group in the same list.
    void UncheckGroup();

    System::String FCaption;
    bool FChecked = false;
    bool FChecking = false;
    bool FEnabled = true;
    int FGroupIndex = 0;
    int FHelpContext = 0;
    System::String FHelpKeyword;
    Controls::THelpType FHelpType = Controls::htContext;
    System::String FHint;
    int FImageIndex = -1;
    bool FVisible = true;
};

}  // namespace Actnlist
