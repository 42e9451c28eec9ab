// Routing input events to controls.
#include "vcl/forms/InputRouter.h"

#include <cstdint>
#include <cstdlib>

#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/CustomForm.h"

namespace Forms {

using namespace Messages;
using Screens::TInputButton;
using Screens::TInputKind;

namespace {
// How far apart two screen coordinates are, taken wide: windows may stand anywhere an int reaches.
std::int64_t Distance(int a, int b) { return std::abs(std::int64_t{a} - b); }

// These bits are collected in FButtons; a value outside the three buttons gives 0 and so changes
// nothing there.
unsigned ButtonFlag(TInputButton button) {
    switch (button) {
        case TInputButton::Left: return MK_LBUTTON;
        case TInputButton::Right: return MK_RBUTTON;
        case TInputButton::Middle: return MK_MBUTTON;
    }
    return 0;
}

// Unlike ButtonFlag, a value that is not listed counts as the left button.
unsigned PressMessage(TInputButton button) {
    switch (button) {
        case TInputButton::Right: return WM_RBUTTONDOWN;
        case TInputButton::Middle: return WM_MBUTTONDOWN;
        default: return WM_LBUTTONDOWN;
    }
}

unsigned ReleaseMessage(TInputButton button) {
    switch (button) {
        case TInputButton::Right: return WM_RBUTTONUP;
        case TInputButton::Middle: return WM_MBUTTONUP;
        default: return WM_LBUTTONUP;
    }
}

// A control receives mouse input only while it and every parent are enabled.
bool EnabledWithParents(const Controls::TControl* control) {
    // A null control passes the loop untouched and gives true; MouseTarget then returns that null
    // anyway.
    for (; control; control = control->Parent())
        if (!control->Enabled()) return false;
    return true;
}
}  // namespace

TCustomForm* TInputRouter::InputForm(const Screens::TInputEvent& event) const {
    TCustomForm* form = FApplication.FindFormOfWindow(event.Window);
    return form && FApplication.AcceptsInput(form) ? form : nullptr;
}

void TInputRouter::Route(const Screens::TInputEvent& event) {
    switch (event.Kind) {
        case TInputKind::MouseMove:
        case TInputKind::MouseDown:
        case TInputKind::MouseUp:
            if (TCustomForm* form = InputForm(event)) RouteMouse(*form, event);
            break;
        case TInputKind::MouseLeave:
            FCursorKnown = false;
            UpdateMouseControl(nullptr);
            break;
        case TInputKind::Wheel:
            if (TCustomForm* form = FApplication.FindFormOfWindow(event.Window)) RouteWheel(*form, event);
            break;
        case TInputKind::Key: RouteKey(event); break;
        case TInputKind::KeyDown:
        case TInputKind::KeyUp: RouteKeyStroke(event); break;
        case TInputKind::Close:
            if (TCustomForm* form = InputForm(event)) form->Perform(WM_CLOSE, 0, 0);
            break;
        case TInputKind::Quit: FApplication.Terminate(); break;
        case TInputKind::DisplayLost:
            FApplication.TerminateWithError(
                Sysutils::Exception("The connection to the display was lost: " + event.Reason));
            break;
        case TInputKind::ScaleChange: RouteScaleChange(event); break;
        case TInputKind::NoInput: break;
    }
}

// Window 0 names every window: the display they are all on changed its scale.
void TInputRouter::RouteScaleChange(const Screens::TInputEvent& event) {
    const Graphics::TDeviceScale scale = FApplication.DeviceScaleFor(event.Scale);
    if (event.Window != 0) {
        if (TCustomForm* form = FApplication.FindFormOfWindow(event.Window)) form->SetDeviceScale(scale);
        return;
    }
    for (int i = 0; i < FApplication.FormCount(); ++i) FApplication.FormAt(i)->SetDeviceScale(scale);
}

void TInputRouter::RouteMouse(TCustomForm& form, const Screens::TInputEvent& event) {
    const Types::TPoint screen = form.ClientToScreen(form.DeviceScale().ToLogical(event.Pos));
    FCursorPos = screen;
    FCursorKnown = true;
    FModifiers = event.Modifiers;
    switch (event.Kind) {
        case TInputKind::MouseMove: RouteMove(form, screen); break;
        case TInputKind::MouseDown: RoutePress(form, event, screen); break;
        default: RouteRelease(form, event, screen); break;
    }
    // Right after each event, so the enter and leave messages follow it at once.
    UpdateMouseControl(Controls::FindDragTarget(screen, true));
}

Controls::TControl* TInputRouter::MouseTarget(TCustomForm& form, Types::TPoint screen) const {
    // Capture wins without any test of bounds or enabled state, so a drag keeps reporting after
    // the pointer has left the window.
    if (Controls::TControl* capture = Controls::GetCaptureControl()) return capture;
    const Types::TPoint client = form.ScreenToClient(screen);
    if (!form.ClientRect().Contains(client)) return nullptr;
    Controls::TControl* hit = Controls::ControlAtClientPoint(&form, client, true);
    // Enabled state is tested after the hit, so a disabled control swallows the message instead of
    // letting it fall through to a control beneath.
    return EnabledWithParents(hit) ? hit : nullptr;
}

void TInputRouter::RouteMove(TCustomForm& form, Types::TPoint screen) {
    if (Controls::TControl* target = MouseTarget(form, screen)) Send(target, WM_MOUSEMOVE, screen);
}

bool TInputRouter::IsDoubleClick(Controls::TControl* target, const Screens::TInputEvent& event,
                                 Types::TPoint screen) const {
    return event.Button == TInputButton::Left && FLastClick.Control.Get() == target &&
           target->ControlStyle().Contains(Controls::csDoubleClicks) &&
           event.TimeMs - FLastClick.TimeMs <= DoubleClickTimeMs &&
           Distance(screen.X, FLastClick.ScreenPos.X) <= DoubleClickDistance &&
           Distance(screen.Y, FLastClick.ScreenPos.Y) <= DoubleClickDistance;
}

void TInputRouter::RoutePress(TCustomForm& form, const Screens::TInputEvent& event, Types::TPoint screen) {
    FButtons |= ButtonFlag(event.Button);
    Controls::TControl* target = MouseTarget(form, screen);
    if (!target) {
        FLastClick = {};
        return;
    }
    unsigned msg = PressMessage(event.Button);
    const bool quick = IsDoubleClick(target, event, screen);
    // A third quick press is a press again, which starts over, and is told as a triple click too.
    const bool triple = quick && FLastClick.Count == 2;
    if (quick && !triple) {
        msg = WM_LBUTTONDBLCLK;
        FLastClick.Count = 2;
        FLastClick.TimeMs = event.TimeMs;
        FLastClick.ScreenPos = screen;
    } else if (event.Button == TInputButton::Left) {
        FLastClick.Control.Watch(target);
        FLastClick.Count = 1;
        FLastClick.TimeMs = event.TimeMs;
        FLastClick.ScreenPos = screen;
    } else {
        FLastClick = {};
    }
    const System::TWatch<Controls::TControl> pressed(target);
    Send(target, msg, screen);
    if (triple && pressed) Send(pressed.Get(), CM_TRIPLECLICK, screen);
}

void TInputRouter::RouteRelease(TCustomForm& form, const Screens::TInputEvent& event, Types::TPoint screen) {
    FButtons &= ~ButtonFlag(event.Button);
    if (Controls::TControl* target = MouseTarget(form, screen)) Send(target, ReleaseMessage(event.Button), screen);
}

// The turn goes to the control under the pointer (or holding the capture) and up through its parents
// until one scrolls, as the wheel scrolls what the pointer is over.
void TInputRouter::RouteWheel(TCustomForm& form, const Screens::TInputEvent& event) {
    const Types::TPoint screen = form.ClientToScreen(form.DeviceScale().ToLogical(event.Pos));
    FCursorPos = screen;
    FCursorKnown = true;
    FModifiers = event.Modifiers;
    const WPARAM wParam = WheelToWParam(event.WheelDelta, KeyFlags());
    const LPARAM lParam = PointToLParam(screen.X, screen.Y);
    System::TWatch<Controls::TControl> control(MouseTarget(form, screen));
    while (control) {
        // A handler may free the control or its parents: the next is found before it runs.
        System::TWatch<Controls::TControl> parent(control->Parent());
        if (control->Perform(WM_MOUSEWHEEL, wParam, lParam) != 0) return;
        control = parent;
    }
}

unsigned TInputRouter::KeyFlags() const {
    unsigned keys = FButtons;
    if (FModifiers & Screens::ModShift) keys |= MK_SHIFT;
    if (FModifiers & Screens::ModCtrl) keys |= MK_CONTROL;
    return keys;
}

void TInputRouter::Send(Controls::TControl* target, unsigned msg, Types::TPoint screen) const {
    // Converted for the target itself, so under capture the coordinates may be negative or beyond
    // its size.
    const Types::TPoint client = target->ScreenToClient(screen);
    target->Perform(msg, static_cast<WPARAM>(KeyFlags()), PointToLParam(client.X, client.Y));
}

TCustomForm* TInputRouter::KeyForm(const Screens::TInputEvent& event) const {
    TCustomForm* form = FApplication.FindFormOfWindow(event.Window);
    if (!form) form = FApplication.ActiveForm();
    return form && FApplication.AcceptsInput(form) ? form : nullptr;
}

namespace {
// Enter and Escape alone are the form's: its default and cancel buttons take them wherever the focus is.
bool IsDialogKey(const Screens::TInputEvent& event) {
    const bool plain = !(event.Modifiers & (Screens::ModCtrl | Screens::ModAlt | Screens::ModShift));
    return plain && (event.VirtualKey == VK_RETURN || event.VirtualKey == VK_ESCAPE);
}

// Keys a container takes before the focused control: Ctrl combinations (Ctrl+Tab between pages),
// but not Ctrl+Enter or Ctrl+Escape, which are no default or cancel button's; and function keys,
// which a window's commands take wherever the focus is.
bool IsContainerKey(const Screens::TInputEvent& event) {
    if (event.VirtualKey >= VK_F1 && event.VirtualKey <= VK_F12) return true;
    return (event.Modifiers & Screens::ModCtrl) && event.VirtualKey != VK_RETURN && event.VirtualKey != VK_ESCAPE;
}
}  // namespace

// A typed character is first offered to the form's controls as an accelerator, as it always was;
// only a character no accelerator took reaches the focused control.
void TInputRouter::RouteKey(const Screens::TInputEvent& event) {
    FModifiers = event.Modifiers;
    // Characters typed with Ctrl are shortcuts, not accelerators.
    if (event.Char == 0 || (event.Modifiers & Screens::ModCtrl)) return;
    TCustomForm* form = KeyForm(event);
    if (!form) return;
    const char32_t code = Controls::AccelUpperCase(event.Char);
    const LPARAM keyData = (event.Modifiers & Screens::ModAlt) ? TWMKey::AltFlag : 0;
    // A control that takes characters (an entry) gets plain ones; accelerators then need Alt.
    Controls::TControl* taker = keyData ? nullptr : form->Focus().Focused();
    const bool taken = taker && (taker->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0;
    if (!taken && form->Perform(CM_DIALOGCHAR, static_cast<WPARAM>(code), keyData) != 0) return;
    if (Controls::TControl* focused = form->Focus().Focused())
        focused->Perform(WM_CHAR, static_cast<WPARAM>(event.Char), keyData);
}

// Tab and Shift+Tab move the focus; other keys go down and up on the focused control.
void TInputRouter::RouteKeyStroke(const Screens::TInputEvent& event) {
    FModifiers = event.Modifiers;
    TCustomForm* form = KeyForm(event);
    if (!form) return;
    const bool down = event.Kind == TInputKind::KeyDown;
    const bool plainTab = event.VirtualKey == VK_TAB && !(event.Modifiers & (Screens::ModCtrl | Screens::ModAlt));
    LPARAM keyData = (event.Modifiers & Screens::ModAlt) ? TWMKey::AltFlag : 0;
    if (down && plainTab) {
        // The form may take a plain Tab for itself first (a path entry completes with it).
        const bool backwards = event.Modifiers & Screens::ModShift;
        if (!backwards && form->Perform(CM_DIALOGKEY, static_cast<WPARAM>(VK_TAB), keyData) != 0) return;
        form->Focus().SelectNext(!backwards);
        return;
    }
    if (down && (IsDialogKey(event) || IsContainerKey(event)) &&
        form->Perform(CM_DIALOGKEY, static_cast<WPARAM>(event.VirtualKey), keyData) != 0)
        return;
    Controls::TControl* focused = form->Focus().Focused();
    if (!focused) return;
    if (!down) keyData |= TWMKey::ReleaseFlags;
    focused->Perform(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(event.VirtualKey), keyData);
}

void TInputRouter::UpdateMouseControl(Controls::TControl* control) {
    // Also ends here when the old control was freed and there is no new one, as both are then
    // null.
    if (control == FMouseControl.Get()) return;
    // The copy keeps hold of the old control while the field already names the new one. A leave
    // handler that causes another update thus sees the current state, and the enter message below
    // is skipped if the control has changed again.
    const System::TWatch<Controls::TControl> old = FMouseControl;
    FMouseControl.Watch(control);
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handler may have freed the new control; its watch then holds nothing.
    if (control && FMouseControl.Get() == control) control->Perform(CM_MOUSEENTER, 0, 0);
}

}  // namespace Forms
