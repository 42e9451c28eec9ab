// A standard control that a press focuses, as windowed controls take the focus when clicked.
#pragma once

#include "vcl/controls/Control.h"
#include "vcl/forms/CustomForm.h"

namespace Stdctrls {

// Moves its form's focus to the control when it can take it; false when it cannot.
inline bool TakeFocus(Controls::TControl& control) {
    if (control.Focused()) return true;
    if (!control.CanFocus()) return false;
    Forms::TCustomForm* form = Forms::GetParentForm(&control);
    return form && form->Focus().SetFocused(&control);
}

}  // namespace Stdctrls
