// The keyboard, for a button that takes the focus: it draws a focus rectangle while focused;
// Space presses while held and clicks on release, Enter clicks, Escape cancels a Space press. A
// key press follows the group rules as a pointer press released inside does.
//
//  Event          Guard                                   State                 Picture        Repaint
//  Space down     enabled, no press, not Down             bsDown                PictureClick*  Invalidate
//  Space down     enabled, no press, Down                 -                     -              -
//  Space up       key press, no group                     bsUp                  resting        Invalidate; Click
//  Space up       key press, group                        by SetDown            resting        Repaint if Down; Click
//  Enter down     enabled, no press, no group             -                     -              Click
//  Enter down     enabled, no press, group                by SetDown            -              Repaint if Down; Click
//  Escape down    key press                               bsExclusive if Down, else bsUp  resting  Invalidate
//  focus lost     -                                       as Escape                            Invalidate
//  (* only when the picture holds a graphic, or is derived when DerivedStates asks; resting:
//   PictureOver* while hot, else PictureNormal)
#include "ZAQButton.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/windows/Windows.h"

namespace Zaqbutton {

using namespace Messages;

namespace {
// Inside the bounds, clear of the border's pixels.
constexpr int FocusRectInset = 2;
}  // namespace

bool TZAQButton::FocusShown() const {
    return Focused() && Enabled() && !ComponentState().Contains(Classes::csDesigning);
}

void TZAQButton::PaintFocusRect() {
    Types::TRect rect{0, 0, Width(), Height()};
    Windows::InflateRect(&rect, -FocusRectInset, -FocusRectInset);
    Windows::DrawFocusRect(Canvas()->Handle(), &rect);
}

void TZAQButton::WMSetFocus(TMessage& message) {
    TGraphicControl::WMSetFocus(message);
    Invalidate();
}

void TZAQButton::WMKillFocus(TMessage& message) {
    TGraphicControl::WMKillFocus(message);
    CancelKeyPress();
    Invalidate();
}

void TZAQButton::WMKeyDown(TWMKey& message) {
    switch (message.CharCode()) {
        case VK_SPACE: BeginKeyPress(); break;
        case VK_RETURN: KeyClick(); break;
        case VK_ESCAPE: CancelKeyPress(); break;
        default: break;
    }
}

void TZAQButton::WMKeyUp(TWMKey& message) {
    if (message.CharCode() == VK_SPACE) EndKeyPress();
}

void TZAQButton::BeginKeyPress() {
    // A held key repeats its key down; a pointer press already under way keeps the button.
    if (!Enabled() || FKeyPressing || FPressing) return;
    FKeyPressing = true;
    if (FDown) return;
    FButtonState = bsDown;
    if (Graphics::TPicture* click = ClickPicture()) SetPicture(click);
    Invalidate();
}

void TZAQButton::EndKeyPress() {
    if (!FKeyPressing) return;
    if (FPressing) {
        FKeyPressing = false;  // the pointer press that came meanwhile decides
        return;
    }
    if (!Enabled()) {
        CancelKeyPress();
        return;
    }
    FKeyPressing = false;
    ShowRestingPicture();
    if (FGroupIndex == 0) FButtonState = bsUp;
    KeyClick();
}

void TZAQButton::KeyClick() {
    if (!Enabled() || FKeyPressing || FPressing) return;
    const System::TObjectWatch self(this);
    if (FGroupIndex == 0) {
        Invalidate();
    } else {
        SetDown(!FDown);
        if (!self.Alive()) return;  // a handler run by the group's notification freed it
        if (FDown) Repaint();
        else Invalidate();
    }
    Click();
}

void TZAQButton::CancelKeyPress() {
    if (!FKeyPressing) return;
    FKeyPressing = false;
    FButtonState = FDown ? bsExclusive : bsUp;
    ShowRestingPicture();
    Invalidate();
}

void TZAQButton::ShowRestingPicture() {
    Graphics::TPicture* over = FHot && !ComponentState().Contains(Classes::csDesigning) ? OverPicture() : nullptr;
    SetPicture(over ? over : FPictureNormal.get());
}

}  // namespace Zaqbutton
