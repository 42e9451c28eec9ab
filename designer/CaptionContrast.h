// A button's caption measured against what the button draws under it, in each state it can show
// (up, hot, pressed, held down where it has a group, and disabled when asked) in the light and the dark
// scheme. Each state is shown by a copy of the button in run state on a form of its own that is
// never shown, so that the design is left as it was; the copy is painted with its caption, with it
// in another colour, without it and without its glyph too, and TContrastMeasure compares them.
#pragma once

#include <optional>
#include <string>
#include <vector>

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
    // What measuring one button came to: its worst reading (null when its caption draws nothing),
    // or why it could not be measured.
    struct TOutcome {
        std::optional<TContrastReading> Worst;
        std::string Error;
    };

    // The disabled state counts only when asked: WCAG 2 asks no contrast of an inactive control's
    // text, and the button draws it in the scheme's shadow colours whatever its font says.
    explicit TCaptionContrast(bool withDisabled = false) : FWithDisabled(withDisabled) {}

    // `stored` is the button as the form file holds it; both must last until Measure is done.
    void Add(const Controls::TControl& button, const Classes::TFormObject& stored);
    // Measures every button added over every state, switching to each scheme once for all of them
    // (a switch tells every form); the colour scheme is left as it was.
    void Measure();
    // The outcome for a button added, once measured.
    const TOutcome& Outcome(const Controls::TControl& button) const;

private:
    enum class TState { Up, Hot, Pressed, HeldDown, HeldDownHot, Disabled };
    struct TButton {
        const Controls::TControl* Control;
        Classes::TFormObject Copy;
        std::vector<TState> States;
        TOutcome Outcome;
    };

    static const char* StateName(TState state);
    static std::optional<double> Reading(const Controls::TControl& button, const Classes::TFormObject& copy,
                                         TState state);
    static bool CanBeHeldDown(const Controls::TControl& button);
    static void MeasureInCurrentScheme(TButton& button);

    bool FWithDisabled;
    std::vector<TButton> FButtons;
};

}  // namespace Designer
