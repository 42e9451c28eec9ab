// Focusable controls and their tab order.
#include "FocusableControls.h"

#include <algorithm>

#include "rtl/TypeInfo.h"

namespace Designer {

// Decides by the default of the class's TabStop, not by the control's present value, whether it
// takes the focus, and gathers a parent's direct children on that basis.
bool TFocusableControls::TakesFocus(const Controls::TControl& control) {
    const Typinfo::TPropInfo* tabStop = control.ClassType().FindProperty("TabStop");
    return tabStop && tabStop->HasDefault && tabStop->Default != 0;
}

std::vector<Controls::TControl*> TFocusableControls::InTabOrder(const Controls::TWinControl& parent) {
    std::vector<Controls::TControl*> controls;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        Controls::TControl* control = parent.Controls(i);
        if (TakesFocus(*control) || control->TabStop()) controls.push_back(control);
    }
    // The sort must be stable: controls with equal TabOrder keep their order in the parent.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Controls::TControl* a, const Controls::TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return controls;
}

}  // namespace Designer
