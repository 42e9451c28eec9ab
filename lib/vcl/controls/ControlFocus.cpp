// Keyboard focus of a control: whether it asks for the focus and may take it, and knowing that it has it.
#include "vcl/controls/Control.h"
#include "vcl/controls/WinControl.h"

namespace Controls {

using namespace Messages;

void TControl::SetTabStop(bool value) {
    if (value == FTabStop) return;
    FTabStop = value;
    if (!value && FFocused) Perform(WM_KILLFOCUS, 0, 0);
}

bool TControl::CanFocus() const {
    if (!FTabStop || !IsShowing()) return false;
    for (const TControl* control = this; control; control = control->FParent)
        if (!control->Enabled()) return false;
    return true;
}

void TControl::WMSetFocus(TMessage&) {
    FFocused = true;
    AnnounceAccessibleChange(*this, TAccessibleChange::Focus);
}

void TControl::WMKillFocus(TMessage&) {
    FFocused = false;
    AnnounceAccessibleChange(*this, TAccessibleChange::Focus);
}

}  // namespace Controls
