// Turns the screen's input events into control messages: mouse events go to the capture control or
// the topmost enabled control under the pointer, a quick second press becomes a double click, the
// control under the pointer hears when the pointer enters and leaves, typed characters are
// offered to the form's controls as accelerators, Tab moves the keyboard focus and the focused
// control hears the keys, except Enter and Escape that a default or cancel button takes. While a
// form is modal, input to the others is ignored.
#pragma once

#include <cstdint>

#include "vcl/controls/Control.h"
#include "vcl/screen/ScreenBackend.h"

namespace Forms {

class TApplication;
class TCustomForm;

/// Turns the screen's input events into control messages: capture, the control under the pointer, double
/// clicks, enter and leave.
class TInputRouter {
public:
    // A second left press counts as a double click within this time and distance of the first.
    static constexpr std::uint32_t DoubleClickTimeMs = 500;
    static constexpr int DoubleClickDistance = 4;

    explicit TInputRouter(TApplication& application) : FApplication(application) {}

    void Route(const Screens::TInputEvent& event);

    Controls::TControl* MouseControl() const { return FMouseControl.Get(); }
    bool CursorKnown() const { return FCursorKnown; }
    Types::TPoint CursorPos() const { return FCursorPos; }
    // The Screens::Mod* held at the last pointer or key event.
    unsigned Modifiers() const { return FModifiers; }

private:
    // Controls are watched: a handler may free them between two events.
    struct TClickRecord {
        System::TWatch<Controls::TControl> Control;
        std::uint32_t TimeMs = 0;
        Types::TPoint ScreenPos;
        int Count = 0;  // quick presses so far: 1, then 2 once a double click was sent
    };

    void RouteScaleChange(const Screens::TInputEvent& event);
    void RouteMouse(TCustomForm& form, const Screens::TInputEvent& event);
    void RouteMove(TCustomForm& form, Types::TPoint screen);
    void RoutePress(TCustomForm& form, const Screens::TInputEvent& event, Types::TPoint screen);
    void RouteRelease(TCustomForm& form, const Screens::TInputEvent& event, Types::TPoint screen);
    void RouteWheel(TCustomForm& form, const Screens::TInputEvent& event);
    void RouteKey(const Screens::TInputEvent& event);
    void RouteKeyStroke(const Screens::TInputEvent& event);
    // The form of the event's window, unless another form is modal (its input is ignored then).
    TCustomForm* InputForm(const Screens::TInputEvent& event) const;
    // The form a key event is for: its window's, else the active one; none while another is modal.
    TCustomForm* KeyForm(const Screens::TInputEvent& event) const;
    // The capture control, else the enabled control under the pointer in the form; nullptr when the
    // message is swallowed (a disabled control, or outside the window without capture).
    Controls::TControl* MouseTarget(TCustomForm& form, Types::TPoint screen) const;
    bool IsDoubleClick(Controls::TControl* target, const Screens::TInputEvent& event, Types::TPoint screen) const;
    void Send(Controls::TControl* target, unsigned msg, Types::TPoint screen) const;
    unsigned KeyFlags() const;
    // Tells the old control under the pointer that it left and the new one that it entered.
    void UpdateMouseControl(Controls::TControl* control);

    TApplication& FApplication;
    System::TWatch<Controls::TControl> FMouseControl;
    TClickRecord FLastClick;
    unsigned FButtons = 0;     // MK_* of the buttons held
    unsigned FModifiers = 0;   // Screens::Mod* of the last event
    Types::TPoint FCursorPos;
    bool FCursorKnown = false;
};

}  // namespace Forms
