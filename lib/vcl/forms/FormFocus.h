// The keyboard focus of a form: which of its controls has it, and moving it with Tab among the
// controls that can take it, in tab order.
#pragma once

#include <vector>

#include "rtl/ObjectWatch.h"
#include "vcl/controls/WinControl.h"

namespace Forms {

/// The keyboard focus of a form: which control has it, and moving it with Tab in tab order.
class TFormFocus {
public:
    explicit TFormFocus(Controls::TWinControl& form) : FForm(form) {}

    // The control that has the focus, or nullptr; a control that gave up its focus or was freed has none.
    Controls::TControl* Focused() const;
    // Moves the focus, telling the old control with WM_KILLFOCUS and the new one with WM_SETFOCUS;
    // nullptr takes it from every control. False for a control that cannot take it.
    bool SetFocused(Controls::TControl* control);
    // Tab (forward) and Shift+Tab: the next or previous control that can take the focus, round the
    // end; from none, the first or the last.
    void SelectNext(bool forward);
    // The controls of the form that can take the focus, by TabOrder and then creation order.
    std::vector<Controls::TControl*> TabOrderList() const;

private:
    Controls::TWinControl& FForm;
    System::TWatch<Controls::TControl> FFocused;
};

}  // namespace Forms
