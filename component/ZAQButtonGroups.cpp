// Groups and the Down state: buttons of one parent with the same non-zero GroupIndex keep at most one
// member down, by a synchronous broadcast of CM_BUTTONPRESSED to the parent's controls.
#include "ZAQButton.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/CustomAction.h"
#include "vcl/controls/WinControl.h"

namespace Zaqbutton {

void TZAQButton::SetDown(bool value) {
    if (FGroupIndex == 0) value = false;
    if (value == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = value;
    if (value) {
        if (FButtonState == bsUp) Invalidate();
        FButtonState = bsExclusive;
    } else {
        FButtonState = bsUp;
        Repaint();
    }
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Pressed);
    if (value) UpdateExclusive();
}

void TZAQButton::UpdateExclusive() {
    if (FGroupIndex == 0 || !Parent()) return;
    Messages::TMessage message;
    message.Msg = Messages::CM_BUTTONPRESSED;
    message.WParam = FGroupIndex;
    message.LParam = reinterpret_cast<Messages::LPARAM>(static_cast<System::TObject*>(this));
    message.Result = 0;
    Parent()->Broadcast(message, this);
}

void TZAQButton::SetGroupIndex(int value) {
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    UpdateExclusive();
}

void TZAQButton::SetAllowAllUp(bool value) {
    if (value == FAllowAllUp) return;
    FAllowAllUp = value;
    UpdateExclusive();
}

void TZAQButton::CMButtonPressed(Messages::TMessage& message) {
    if (message.WParam != FGroupIndex) return;
    // The sender travels as an object; one that is not a picture button is ignored.
    auto* sender = dynamic_cast<TZAQButton*>(reinterpret_cast<System::TObject*>(message.LParam));
    if (!sender || sender == this) return;
    if (sender->FDown && FDown) {
        FDown = false;
        FButtonState = bsUp;
        Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Pressed);
        // The action tells its handlers, which may free this button or the sender.
        const System::TObjectWatch self(this), senderAlive(sender);
        if (auto* action = dynamic_cast<Actnlist::TCustomAction*>(GetAction())) action->SetChecked(false);
        if (!self.Alive()) return;
        Invalidate();
        if (!senderAlive.Alive()) return;
    }
    FAllowAllUp = sender->FAllowAllUp;
}

}  // namespace Zaqbutton
