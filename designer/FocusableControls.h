// Which controls take the keyboard focus, and a parent's in the order Tab reaches them.
#pragma once

#include <vector>

#include "vcl/controls/WinControl.h"

namespace Designer {

class TFocusableControls {
public:
    // A class that takes the focus says so by the default of its TabStop: True.
    static bool TakesFocus(const Controls::TControl& control);
    // The parent's own controls that take the focus or ask for it with TabStop, by TabOrder and then
    // the order they were placed, as Tab goes.
    static std::vector<Controls::TControl*> InTabOrder(const Controls::TWinControl& parent);
};

}  // namespace Designer
