// Push buttons.
//
//  Event              Guard                                     Then
//  left press         enabled                                   focused; pressed while the pointer is over it
//  left release       over it                                   Click (by the base), drawn up
//  Space down / up    focused, enabled                          pressed / Click, drawn up
//  CM_DIALOGKEY Enter TakesEnter, can click                     Click; Result 1
//  CM_DIALOGKEY Esc   Cancel, can click                         Click; Result 1
//  accelerator        can click                                 Click; Result 1
//  Click              -                                         form's ModalResult := ModalResult (unless mrNone); OnClick
#include "vcl/stdctrls/Button.h"

#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

using namespace Messages;

namespace {
// Publishes, registers and runs a push button. Dispatch sorts key, focus and pointer messages to
// small handlers, while the mouse overrides follow a left press; both keep FMousePressing,
// FPointerInside and FKeyPressing, which Paint reads through PressedLook. Space, Enter, Escape,
// accelerators and the accessible action end in Click, which passes ModalResult to the form before
// the base's click. TakesEnter decides both who answers Enter and who is framed, so a change of
// focus repaints the default buttons too.
void PublishButton(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    using Typinfo::IntegerType;
    Typinfo::TPublisher<TButton> p(meta);
    for (const char* name : {"Action", "Anchors", "BiDiMode"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("Cancel", BooleanType(), &TButton::Cancel, &TButton::SetCancel).WithDefault(0);
    Controls::PublishStandardProperty(p, "Caption");
    p.Ordinal("Default", BooleanType(), &TButton::Default, &TButton::SetDefault).WithDefault(0);
    for (const char* name : {"Constraints", "Enabled", "Font", "Hint"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("ModalResult", IntegerType(), &TButton::ModalResult, &TButton::SetModalResult).WithDefault(0);
    for (const char* name : {"ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"})
        Controls::PublishStandardProperty(p, name);
    // A button asks for the focus unless told otherwise.
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    for (const char* name : {"Visible", "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

// Form files create it by its class name.
const bool Registered = [] {
    Classes::RegisterClass(&TButton::StaticClass());
    return true;
}();

constexpr int FocusInset = 4;

// One disabled ancestor is enough for false; a null control gives true.
bool EnabledWithParents(const Controls::TControl* control) {
    for (; control; control = control->Parent())
        if (!control->Enabled()) return false;
    return true;
}

// Every push button of the form, depth first.
template <class Visit>
void ForEachButton(Controls::TWinControl& parent, Visit visit) {
    // The children are walked by live index, so `visit` must not add, remove or free controls.
    for (int i = 0; i < parent.ControlCount(); ++i) {
        Controls::TControl* control = parent.Controls(i);
        if (auto* button = dynamic_cast<TButton*>(control)) visit(*button);
        // A second test rather than an else: a button that is itself a container has its children
        // searched too.
        if (auto* container = dynamic_cast<Controls::TWinControl*>(control)) ForEachButton(*container, visit);
    }
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TButton, Controls::TCustomControl, "StdCtrls", PublishButton)

TButton::TButton(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    SetControlStyle(ControlStyle() << Controls::csOpaque << Controls::csReplicatable);
    SetColor(Graphics::clBtnFace);
    // Matches the published TabStop default of 1; the two have to change together.
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

void TButton::SetDefault(bool value) {
    if (value == FDefault) return;
    FDefault = value;
    // The default frame may appear or vanish. Cancel has no look of its own, so its setter does
    // without this.
    Invalidate();
}

// A hidden button, or an enabled one on a disabled panel, thus refuses Enter, Escape and its
// accelerator, and shows no default frame.
bool TButton::CanClick() const { return EnabledWithParents(this) && IsShowing(); }

bool TButton::TakesEnter() const {
    if (Focused()) return true;
    if (!FDefault) return false;
    Forms::TCustomForm* form = Forms::GetParentForm(const_cast<TButton*>(this));
    Controls::TControl* focused = form ? form->Focus().Focused() : nullptr;
    // With no form or nothing focused the cast gives null, so the default button takes Enter. It
    // also does with the focus in an edit field, but not with the focus on another button.
    return !dynamic_cast<TButton*>(focused);
}

void TButton::Click() {
    // Before the handler, which may free the button or its form.
    if (FModalResult != Controls::mrNone)
        if (Forms::TCustomForm* form = Forms::GetParentForm(this)) form->SetModalResult(FModalResult);
    Controls::TCustomControl::Click();
}

void TButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGKEY: CMDialogKey(static_cast<TWMKey&>(message)); break;
        case CM_DIALOGCHAR: CMDialogChar(static_cast<TWMKey&>(message)); break;
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_KEYUP: WMKeyUp(static_cast<TWMKey&>(message)); break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            // A Space held while the focus leaves is forgotten, so its later release finds no
            // press and does not click.
            FKeyPressing = false;
            FocusChanged();
            break;
        case CM_ENABLEDCHANGED:
        case CM_TEXTCHANGED:
            Controls::TCustomControl::Dispatch(message);
            Invalidate();
            break;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            Controls::TCustomControl::Dispatch(message);
            SetPointerInside(message.Msg == CM_MOUSEENTER);
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

// Which button shows the default frame follows the focus.
void TButton::FocusChanged() {
    Invalidate();
    // When the focus moves from an edit field to a button, a default button elsewhere loses its
    // frame without being part of that change, so it is invalidated from here.
    if (Forms::TCustomForm* form = Forms::GetParentForm(this))
        ForEachButton(*form, [](TButton& button) {
            if (button.Default()) button.Invalidate();
        });
}

void TButton::CMDialogKey(TWMKey& message) {
    const unsigned key = message.CharCode();
    // Enter goes by focus and Default, Escape by Cancel alone. A key not taken leaves Result as it
    // was.
    const bool takes = (key == VK_RETURN && TakesEnter()) || (key == VK_ESCAPE && FCancel);
    if (!takes || !CanClick()) return;
    message.Result = 1;
    Click();
}

void TButton::CMDialogChar(TWMKey& message) {
    if (!CanClick() || !Controls::IsAccel(message.CharCode(), Caption())) return;
    message.Result = 1;
    Click();
}

void TButton::WMKeyDown(TWMKey& message) {
    // A held Space sends repeated key downs; FKeyPressing lets only the first through, and nothing
    // clicks until the release.
    if (message.CharCode() != VK_SPACE || FKeyPressing || !Enabled()) return;
    FKeyPressing = true;
    Invalidate();
}

void TButton::WMKeyUp(TWMKey& message) {
    if (message.CharCode() != VK_SPACE || !FKeyPressing) return;
    // Cleared before Click, so the button is not drawn pressed while the handler runs and no
    // member is touched after it.
    FKeyPressing = false;
    Invalidate();
    Click();
}

void TButton::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    if (button == Controls::mbLeft && Enabled()) {
        if (Forms::TCustomForm* form = Forms::GetParentForm(this); form && CanFocus()) form->Focus().SetFocused(this);
        FMousePressing = true;
        // Taken from the press itself rather than from the last enter message, so the look fits
        // this position at once.
        FPointerInside = ClientRect().Contains({x, y});
        Invalidate();
    }
    Controls::TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(Controls::TShiftState shift, int x, int y) {
    // Dragging off the button with the press held draws it raised, and coming back draws it
    // pressed again.
    if (FMousePressing) SetPointerInside(ClientRect().Contains({x, y}));
    Controls::TCustomControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    if (button == Controls::mbLeft && FMousePressing) {
        // Cleared before the base runs, which makes the click, so a repaint during the handler
        // shows the button up.
        FMousePressing = false;
        Invalidate();
    }
    Controls::TCustomControl::MouseUp(button, shift, x, y);
}

void TButton::SetPointerInside(bool value) {
    if (value == FPointerInside) return;
    FPointerInside = value;
    // Without a press the pointer's place does not change the look, so hovering costs no repaint.
    if (FMousePressing) Invalidate();
}

// A classic raised face: highlight and dark shadow outside, light and shadow inside; flat in the
// shadow colour while pressed, and framed once more while Enter would click it.
void TButton::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect rect = ClientRect();
    const bool pressed = PressedLook();
    // Frame3D narrows rect by the frame it draws, so this one pushes the bevels below one pixel
    // inwards.
    if (TakesEnter() && CanClick()) Frame3D(canvas, rect, Graphics::clWindowFrame, Graphics::clWindowFrame, 1);
    if (pressed) {
        Frame3D(canvas, rect, Graphics::clBtnShadow, Graphics::clBtnShadow, 1);
    } else {
        Frame3D(canvas, rect, Graphics::clBtnHighlight, Graphics::cl3DDkShadow, 1);
        Frame3D(canvas, rect, Graphics::cl3DLight, Graphics::clBtnShadow, 1);
    }
    // Starts from the full client area again, so the caption stays put when the default frame
    // comes or goes; only a press shifts it, one pixel right and down.
    Types::TRect textRect = ClientRect();
    if (pressed) Types::OffsetRect(textRect, 1, 1);
    const int flags =
        DrawTextBiDiModeFlags(static_cast<int>(Windows::DT_CENTER | Windows::DT_VCENTER | Windows::DT_SINGLELINE));
    DrawCaption(canvas, Caption(), textRect, static_cast<unsigned>(flags), Enabled());
    if (Focused() && Enabled()) {
        Types::TRect focus = ClientRect();
        // On a button of 75 by 25 the focus frame spans (4, 4) to (71, 21).
        Types::InflateRect(focus, -FocusInset, -FocusInset);
        DrawFocusFrame(canvas, focus);
    }
}

Controls::TAccessibleDescription TButton::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::PushButton;
    if (PressedLook()) description.States |= Controls::asPressed;
    // This entry is index 0 in DoAccessibleAction; a further action needs its own case there.
    description.Actions = {"click"};
    return description;
}

bool TButton::DoAccessibleAction(int index) {
    if (index != 0 || !CanClick()) return false;
    Click();
    return true;
}

}  // namespace Stdctrls
