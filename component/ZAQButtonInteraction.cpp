// Interaction: the pointer, the accelerator key and enable changes. Handlers change state and ask
// for a repaint; Paint alone draws.
//
//  #  Event              Guard                                   State        Hot   Pressing Picture        Repaint
//  1  MouseDown          not left, or disabled                   -            -     -        -              -
//  2  MouseDown          left, enabled, not Down                 bsDown       -     True     PictureClick*  Invalidate
//  3  MouseDown          left, enabled, Down                     -            -     True     -              -
//  4  MouseMove          pressing, inside, not Down              bsDown       -     -        -              Invalidate if changed
//  5  MouseMove          pressing, outside, not Down             bsUp         -     -        -              Invalidate if changed
//  6  MouseMove          pressing, Down                          bsExclusive  -     -        -              Invalidate if changed
//  7  MouseMove          not pressing, not hot                   -            -     -        -              - (UpdateTracking)
//  8  MouseMove          not pressing, hot                       -            -     -        -              -
//  9  MouseUp            not pressing                            -            -     -        -              -
// 10  MouseUp            pressing, no group, inside              bsUp         False False    -              Invalidate; Click
// 11  MouseUp            pressing, no group, outside             bsUp         False False    PictureNormal  via SetPicture
// 12  MouseUp            pressing, group, inside                 by SetDown   -     False    -              Repaint if Down; Click
// 13  MouseUp            pressing, group, outside                bsExclusive if Down  False PictureNormal  Repaint
//     (rows 10-13 end with UpdateTracking, unless an event handler freed the button)
// 14  UpdateTracking     not flat, or disabled                   -
// 15  UpdateTracking     flat, enabled, pointer over             -            False -        -              CM_MOUSEENTER
// 16  UpdateTracking     flat, enabled, pointer elsewhere        -            True  -        -              CM_MOUSELEAVE
// 17  CM_MOUSEENTER      hot, disabled, dmAutomatic or capture   -
// 18  CM_MOUSEENTER      otherwise                               -            True  -        PictureOver*   Repaint
// 19  CM_MOUSELEAVE      hot, enabled, not pressing              -            False -        PictureNormal  Invalidate
// 20  CM_MOUSELEAVE      enabled, not hot or pressing            -            -     -        PictureNormal  via SetPicture
// 21  CM_MOUSELEAVE      disabled                                -
// 22  CM_ENABLEDCHANGED  now disabled                            (Paint)      -     -        PictureDisable* Repaint
// 23  CM_ENABLEDCHANGED  now enabled                             (Paint)      by UpdateTracking PictureNormal Repaint
// 26  CM_SYSCOLORCHANGE  -                                       rebuild the glyph image of the current state
// 27  CM_FONTCHANGED, CM_TEXTCHANGED                             Invalidate
// 28  CM_DIALOGCHAR      accelerator, enabled, visible, shown    Click; Result 1 (else 29: DefaultHandler)
// 30  WM_LBUTTONDBLCLK   as rows 1-3 through MouseDown, then OnDblClick if Down
//  (* only when the picture holds a graphic)
#include "ButtonGlyph.h"
#include "ZAQButton.h"
#include "vcl/controls/LookSwitch.h"
#include "vcl/controls/WinControl.h"
#include "vcl/windows/Windows.h"

namespace Zaqbutton {

using namespace Controls;

bool TZAQButton::IsInside(int x, int y) {
    return x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight() && ShapeContains(x, y);
}

void TZAQButton::CMHitTest(Messages::TMessage& message) {
    const auto& mouse = static_cast<const Messages::TWMMouse&>(message);
    message.Result = ShapeContains(mouse.XPos(), mouse.YPos()) ? Messages::HTCLIENT : Messages::HTNOWHERE;
}

void TZAQButton::UpdateTracking() {
    if (!FFlat || !Enabled()) return;
    Types::TPoint cursor;
    Windows::GetCursorPos(&cursor);
    const bool over = FindDragTarget(cursor, true) == this;
    // The reverse of the hover state, so that the handler's guard lets it through.
    FHot = !over;
    if (FHot) Perform(Messages::CM_MOUSELEAVE, 0, 0);
    else Perform(Messages::CM_MOUSEENTER, 0, 0);
}

void TZAQButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const System::TObjectWatch self(this);
    TGraphicControl::MouseDown(button, shift, x, y);
    if (!self.Alive()) return;  // its handler freed it
    if (button != mbLeft || !Enabled()) return;
    if (!FDown) {
        FButtonState = bsDown;
        if (Graphics::TPicture* click = ClickPicture()) SetPicture(click);
        Invalidate();
    }
    FPressing = true;
}

void TZAQButton::MouseMove(TShiftState shift, int x, int y) {
    const System::TObjectWatch self(this);
    TGraphicControl::MouseMove(shift, x, y);
    if (!self.Alive()) return;  // its handler freed it
    if (FPressing) {
        TButtonState state = FDown ? bsExclusive : bsUp;
        if (IsInside(x, y)) state = FDown ? bsExclusive : bsDown;
        if (state != FButtonState) {
            FButtonState = state;
            Invalidate();
        }
    } else if (!FHot) {
        UpdateTracking();
    }
}

void TZAQButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const System::TObjectWatch self(this);
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!self.Alive()) return;  // its handler freed it
    if (!FPressing) return;
    // Asked while the press is still tracked: a shaped button answers for its pressed shape.
    const bool inside = IsInside(x, y);
    FPressing = false;
    if (FGroupIndex == 0) {
        FButtonState = bsUp;
        FHot = false;
        if (inside) Invalidate();
        else SetPicture(FPictureNormal.get());
    } else if (inside) {
        SetDown(!FDown);
        if (!self.Alive()) return;  // a handler run by the group's notification freed it
        if (FDown) Repaint();
    } else {
        SetPicture(FPictureNormal.get());
        if (FDown) FButtonState = bsExclusive;
        Repaint();
    }
    if (inside) Click();
    if (self.Alive()) UpdateTracking();
}

void TZAQButton::Click() { TGraphicControl::Click(); }

void TZAQButton::CMMouseEnter(Messages::TMessage& message) {
    TGraphicControl::CMMouseEnter(message);
    if (FHot || !Enabled() || DragMode() == dmAutomatic || Windows::GetCapture() != nullptr) return;
    {
        TLookSwitch hover(*this);
        Graphics::TPicture* over = ComponentState().Contains(Classes::csDesigning) ? nullptr : OverPicture();
        if (over) SetPicture(over);
        FHot = true;
    }
    Repaint();
}

void TZAQButton::CMMouseLeave(Messages::TMessage& message) {
    TGraphicControl::CMMouseLeave(message);
    TLookSwitch hover(*this);
    if (FHot && Enabled() && !FPressing) {
        SetPicture(FPictureNormal.get());
        FHot = false;
        Invalidate();
    } else if (Enabled()) {
        SetPicture(FPictureNormal.get());
    }
}

void TZAQButton::CMEnabledChanged(Messages::TMessage&) {
    FGlyphPainter->BuildStateImage(Enabled() ? bsUp : bsDisabled);
    Graphics::TPicture* disabled = Enabled() ? nullptr : DisablePicture();
    if (disabled) SetPicture(disabled);
    else if (Enabled()) SetPicture(FPictureNormal.get());
    UpdateTracking();
    Repaint();
}

void TZAQButton::CMSysColorChange(Messages::TMessage&) {
    DropLooks();
    // A colour key may be a system colour, and derived pictures follow the face colour.
    FFittedPicture.Clear();
    FDerivedPictures.Clear();
    RederiveShownPicture();
    FGlyphPainter->ReleaseStateImages();
    FGlyphPainter->BuildStateImage(FButtonState);
}

void TZAQButton::CMFontChanged(Messages::TMessage&) { Invalidate(); }

void TZAQButton::CMTextChanged(Messages::TMessage&) { Invalidate(); }

void TZAQButton::CMDialogChar(Messages::TWMKey& message) {
    const System::String caption = GetText();
    if (IsAccel(message.CharCode(), caption) && Enabled() && Visible() && Parent() && Parent()->Showing()) {
        Click();
        message.Result = 1;
    } else {
        DefaultHandler(message);
    }
}

void TZAQButton::WMLButtonDblClk(Messages::TWMMouse& message) {
    const System::TObjectWatch self(this);
    TGraphicControl::WMLButtonDblClk(message);
    if (self.Alive() && FDown) DblClick();
}

}  // namespace Zaqbutton
