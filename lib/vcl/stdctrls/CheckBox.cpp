// Check boxes.
#include "vcl/stdctrls/CheckBox.h"

#include "rtl/Module.h"
#include "rtl/ObjectWatch.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

using namespace Messages;

namespace {
// Turns the mouse, Space, the accelerator and the accessible action into calls of Toggle, which
// goes through SetState, the one place where the state changes, is announced and runs Click.
// FMousePressing and FKeyPressing remember what holds the box down, while FPressed is only the
// look. Paint places box and caption from BoxOnRight and leaves the box itself to DrawCheckBox.
// Several handlers watch the object across calls that can run outside code, since such code may
// destroy it.
const Typinfo::TTypeInfo* CheckBoxStateTypeInfo() {
    static const Typinfo::TTypeInfo* t =
        Typinfo::MakeEnumType("TCheckBoxState", "StdCtrls", {"cbUnchecked", "cbChecked", "cbGrayed"});
    return t;
}

void PublishCheckBox(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    Typinfo::TPublisher<TCheckBox> p(meta);
    Controls::PublishStandardProperty(p, "Action");
    // The defaults given here repeat the initial values of the fields, and the one of TabStop
    // repeats the constructor's SetTabStop(true), so a change to one side needs the same change on
    // the other.
    p.Ordinal("Alignment", AlignmentTypeInfo(), &TCheckBox::Alignment, &TCheckBox::SetAlignment)
        .WithDefault(static_cast<int>(taRightJustify));
    p.Ordinal("AllowGrayed", BooleanType(), &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).WithDefault(0);
    for (const char* name : {"Anchors", "BiDiMode", "Caption"}) Controls::PublishStandardProperty(p, name);
    // Checked is a view of State with two values: a grayed box reads as false, and writing false
    // to it unchecks it.
    p.Ordinal("Checked", BooleanType(), &TCheckBox::Checked, &TCheckBox::SetChecked).WithDefault(0);
    for (const char* name : {"Color", "Constraints", "DragMode", "Enabled", "Font", "ParentBiDiMode", "ParentColor",
                             "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
        Controls::PublishStandardProperty(p, name);
    p.Ordinal("State", CheckBoxStateTypeInfo(), &TCheckBox::State, &TCheckBox::SetState)
        .WithDefault(static_cast<int>(cbUnchecked));
    Controls::PublishStandardProperty(p, "TabOrder");
    // A check box asks for the focus unless told otherwise.
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    Controls::PublishStandardProperty(p, "Visible");
    p.Ordinal("WordWrap", BooleanType(), &TCheckBox::WordWrap, &TCheckBox::SetWordWrap).WithDefault(0);
    for (const char* name : {"OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

// Form files create it by its class name.
const bool Registered = [] {
    Classes::RegisterClass(&TCheckBox::StaticClass());
    return true;
}();

// Between the box and the caption.
constexpr int CaptionSpacing = 4;

// The check mark's columns, from the inside's left edge plus one: each three pixels tall from
// its top row.
constexpr int MarkTops[] = {2, 3, 4, 3, 2, 1, 0};
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TCheckBox, Controls::TCustomControl, "StdCtrls", PublishCheckBox)

TCheckBox::TCheckBox(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    // Each press is a press of its own, however quick: no double clicks; it toggles on release.
    SetControlStyle((ControlStyle() >> Controls::csDoubleClicks >> Controls::csClickEvents) << Controls::csOpaque);
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetState(TCheckBoxState value) {
    // Setting the state it already has does nothing, so no Click runs and a handler that writes
    // the same value back does not recurse.
    if (value == FState) return;
    FState = value;
    Invalidate();
    AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Pressed);
    // Click comes last: its handler already reads the new state, and no member is touched
    // afterwards.
    if (!ComponentState().Contains(Classes::csLoading) && !ComponentState().Contains(Classes::csReading)) Click();
}

void TCheckBox::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TCheckBox::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    Invalidate();
}

void TCheckBox::Toggle() {
    switch (FState) {
        // With AllowGrayed the round is unchecked, grayed, checked, unchecked. Without it, a box
        // that code has set to grayed turns checked on the next toggle and does not come back to
        // grayed by toggling.
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::SetPressed(bool value) {
    if (value == FPressed) return;
    FPressed = value;
    Invalidate();
}

// Focus is moved through the form, so a box without a parent form does nothing here. The move can
// run other code, which is why callers with more to do check that the box still lives.
void TCheckBox::TakeFocus() {
    if (!CanFocus()) return;
    if (Forms::TCustomForm* form = Forms::GetParentForm(this)) form->Focus().SetFocused(this);
}

// Mouse and keyboard, as the table in the header says.

void TCheckBox::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    const System::TObjectWatch self(this);
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    // Alive is tested first, because the other tests may already read the object.
    if (!self.Alive() || button != Controls::mbLeft || !Enabled()) return;
    TakeFocus();
    if (!self.Alive()) return;
    FMousePressing = true;
    SetPressed(true);
}

void TCheckBox::MouseMove(Controls::TShiftState shift, int x, int y) {
    const System::TObjectWatch self(this);
    Controls::TCustomControl::MouseMove(shift, x, y);
    // Leaving the box lifts the pressed look but keeps FMousePressing, so coming back with the
    // button still held presses it again.
    if (self.Alive() && FMousePressing) SetPressed(ClientRect().Contains({x, y}));
}

void TCheckBox::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    const System::TObjectWatch self(this);
    // Decided up front, because the lines below clear FMousePressing and the inherited handler may
    // change the rest.
    const bool toggles = button == Controls::mbLeft && FMousePressing && ClientRect().Contains({x, y}) && Enabled();
    if (button == Controls::mbLeft) {
        FMousePressing = false;
        // A Space still held keeps the box looking pressed after the mouse lets go.
        SetPressed(FKeyPressing);
    }
    Controls::TCustomControl::MouseUp(button, shift, x, y);
    if (self.Alive() && toggles) Toggle();
}

void TCheckBox::WMKeyDown(TWMKey& message) {
    // FKeyPressing also filters the repeated key-down messages of a held Space, so one hold gives
    // one toggle.
    if (message.CharCode() != VK_SPACE || !Enabled() || FKeyPressing) return;
    FKeyPressing = true;
    SetPressed(true);
}

void TCheckBox::WMKeyUp(TWMKey& message) {
    if (message.CharCode() != VK_SPACE || !FKeyPressing) return;
    // Cleared before Toggle, so that whatever Click runs finds the key press already over.
    FKeyPressing = false;
    SetPressed(FMousePressing);
    // Tested again, since the box may have been disabled while Space was down: it is then released
    // without a toggle.
    if (Enabled()) Toggle();
}

void TCheckBox::WMKillFocus(TMessage& message) {
    Controls::TCustomControl::Dispatch(message);
    // Forgetting the key makes a later Space up count for nothing. A mouse press is tracked apart
    // and survives.
    FKeyPressing = false;
    SetPressed(FMousePressing);
    // SetPressed repaints only on a change, but the focus frame must go in every case.
    Invalidate();
}

void TCheckBox::CMDialogChar(TWMKey& message) {
    // An early return leaves Result as it came, so the character does not count as taken.
    if (!Enabled() || !IsShowing() || !Controls::IsAccel(message.CharCode(), Caption())) return;
    const System::TObjectWatch self(this);
    TakeFocus();
    if (!self.Alive()) return;
    message.Result = 1;
    Toggle();
}

void TCheckBox::Dispatch(TMessage& message) {
    // The message number settles which record the casts may assume. Key-down and key-up messages
    // end in their handlers, without the inherited Dispatch.
    switch (message.Msg) {
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_KEYUP: WMKeyUp(static_cast<TWMKey&>(message)); break;
        case WM_SETFOCUS:
            Controls::TCustomControl::Dispatch(message);
            Invalidate();
            break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        case CM_DIALOGCHAR: CMDialogChar(static_cast<TWMKey&>(message)); break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

// Painting.

bool TCheckBox::BoxOnRight() const { return (FAlignment == taLeftJustify) != UseRightToLeftAlignment(); }

Types::TRect TCheckBox::BoxRect() const {
    // At the default size of 97 by 17 the top is (17 - 13) / 2 = 2, and the left edge is 0, or 97
    // - 13 = 84 with the box on the right.
    const int top = (Height() - BoxSize) / 2;
    const int left = BoxOnRight() ? Width() - BoxSize : 0;
    return Types::Bounds(left, top, BoxSize, BoxSize);
}

Types::TRect TCheckBox::TextArea() const {
    // 13 + 4 = 17 pixels go to box and gap, so a width of 97 leaves the caption 17 to 97, or 0 to
    // 80 with the box on the right.
    const int beside = BoxSize + CaptionSpacing;
    return BoxOnRight() ? Types::TRect{0, 0, Width() - beside, Height()} : Types::TRect{beside, 0, Width(), Height()};
}

unsigned TCheckBox::TextFlags() const {
    unsigned flags = BoxOnRight() ? Windows::DT_RIGHT : Windows::DT_LEFT;
    flags |= FWordWrap ? Windows::DT_WORDBREAK : Windows::DT_SINGLELINE;
    // The side the caption takes is settled by the box; reading order follows the mode.
    if (UseRightToLeftReading()) flags |= Windows::DT_RTLREADING;
    return flags;
}

bool TCheckBox::FocusShown() const { return Focused() && Enabled() && !ComponentState().Contains(Classes::csDesigning); }

void TCheckBox::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    DrawCheckBox(canvas, BoxRect(), FState, FPressed, Enabled());
    const Types::TRect area = TextArea();
    const unsigned flags = TextFlags();
    // Centred as a block, so that wrapped lines stay together on the box's middle.
    Types::TRect text = MeasureCaption(canvas, Caption(), {0, 0, area.Width(), 0}, flags);
    // With the box on the right the block ends at the gap: a caption 50 wide in an area ending at
    // 80 starts at 30.
    const int left = BoxOnRight() ? area.Right - text.Width() : area.Left;
    const int top = (Height() - text.Height()) / 2;
    text = Types::Bounds(left, top, text.Width(), text.Height());
    // DT_RIGHT has done its work in the measuring and placing: the rectangle now fits the block.
    DrawCaption(canvas, Caption(), text, flags & ~(Windows::DT_RIGHT), Enabled());
    if (FocusShown() && !Caption().empty()) {
        Types::TRect focus = text;
        Types::InflateRect(focus, 1, 1);
        // The frame lies one pixel outside the text, and the intersection keeps it within the
        // control when the caption fills it.
        DrawFocusFrame(canvas, focus.Intersect(ClientRect()));
    }
}

bool TCheckBox::LookKey(Controls::TLookKey& key) const {
    if (ComponentState().Contains(Classes::csDesigning)) return false;
    // The state takes bits 0 and 1, pressed bit 2 and focus bit 3: checked, pressed and focused
    // gives 1 + 4 + 8 = 13. A fifth state would run into the pressed bit.
    key.State = static_cast<std::uint64_t>(FState) | static_cast<std::uint64_t>(FPressed) << 2 |
                static_cast<std::uint64_t>(FocusShown()) << 3;
    return true;
}

void DrawCheckBox(Graphics::TCanvas& canvas, const Types::TRect& rect, TCheckBoxState state, bool pressed,
                  bool enabled) {
    // A copy, since DrawSunkenField takes the rectangle to work on and the fill and the mark use
    // what it leaves.
    Types::TRect inside = rect;
    DrawSunkenField(canvas, inside);
    const bool faded = pressed || state == cbGrayed || !enabled;
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(faded ? Graphics::clBtnFace : Graphics::clWindow);
    canvas.FillRect(inside);
    if (state == cbUnchecked) return;
    canvas.Brush().SetColor(state == cbGrayed || !enabled ? Graphics::clBtnShadow : Graphics::clWindowText);
    for (int column = 0; column < static_cast<int>(std::size(MarkTops)); ++column) {
        // The first column covers rows 3 to 5 below the inside's top, the third reaches down to
        // row 7 and the last starts at row 1, so the mark is seven pixels wide and seven high.
        const int x = inside.Left + 1 + column, y = inside.Top + 1 + MarkTops[column];
        canvas.FillRect({x, y, x + 1, y + 3});
    }
}

// Accessibility.

Controls::TAccessibleDescription TCheckBox::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::CheckBox;
    // An unchecked box adds neither flag.
    if (FState == cbChecked) description.States |= Controls::asChecked;
    if (FState == cbGrayed) description.States |= Controls::asIndeterminate;
    // The position in this list is the index DoAccessibleAction receives, so the two must change
    // together.
    description.Actions = {"click"};
    return description;
}

bool TCheckBox::DoAccessibleAction(int index) {
    if (index != 0) return false;
    if (Enabled()) Toggle();
    // True tells that the index names an action, even when a disabled box did not toggle.
    return true;
}

}  // namespace Stdctrls
