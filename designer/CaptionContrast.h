// A button's caption measured against what the button draws under it, in each state it can show
// (up, hot, pressed, held down where it has a group, and disabled when asked) in the light and the dark
// scheme. Each state is shown by a copy of the button in run state on a form of its own that is
// never shown, so that the design is left as it was; the copy is painted with its caption, with it
// in another colour, without it and without its glyph too, and TContrastMeasure compares them.
#pragma once

#include <optional>
#include <string>

#include "rtl/FormNode.h"
#include "vcl/controls/Control.h"

namespace Designer {

struct TContrastReading {
    std::string State;   // "up", "hot", "pressed", "held down", "held down, hot", "disabled"
    std::string Scheme;  // "light" or "dark"
    double Contrast = 0;
};

class TCaptionContrast {
public:
    // The worst reading over every state and both schemes; null when the caption draws nothing.
    // `stored` is the button as the form file holds it. The colour scheme is left as it was. The
    // disabled state counts only when asked: WCAG 2 asks no contrast of an inactive control's text,
    // and the button draws it in the scheme's shadow colours whatever its font says. Raises
    // EOutOfResources for a button beyond the pixel budget, and what reading the copy raises.
    static std::optional<TContrastReading> Worst(const Controls::TControl& button, const Classes::TFormObject& stored,
                                                 bool withDisabled = false);

private:
    enum class TState { Up, Hot, Pressed, HeldDown, HeldDownHot, Disabled };
    static const char* StateName(TState state);
    static std::optional<double> Reading(const Controls::TControl& button, const Classes::TFormObject& copy,
                                         TState state);
    static bool CanBeHeldDown(const Controls::TControl& button);
};

}  // namespace Designer
