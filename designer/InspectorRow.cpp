// A row of the object inspector: its editor by kind, its painting and its keys.
#include "InspectorRow.h"

#include <algorithm>

#include "FontFamilies.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/graphics/Color.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/TakeFocus.h"
#include "vcl/graphics/TextEngine.h"

namespace Designer {

namespace {

using namespace Messages;

// Builds the editor that suits a property's kind, draws the name, value and error around it, and
// turns clicks and keys into requests to the inspector. The constructor creates the editor and
// fills it from FProperty; after that Update and Revert refill it through ShowValue. User changes
// leave through OnApply and its sibling callbacks, and FProperty changes when the owner calls
// Update with what was read back. FShowing marks the times the row itself writes to its editor, so
// that those writes are not taken for a user's choice. Geometry comes from ValueLeft and
// ExpanderRect, shared by painting, mouse handling and editor placement.
constexpr int PictureButtonWidth = 24;

// The colours a form file names, the standard ones first, then those of the scheme.
const std::vector<std::string>& ColorNames() {
    // Built once, on first use. Names that IdentToColor does not know are left out, so each entry
    // offered can be resolved by ColorOf.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> known;
        for (const char* name : {"clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray",
                                 "clSilver", "clRed", "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite",
                                 "clNone", "clDefault", "clBtnFace", "clBtnText", "clBtnShadow", "clBtnHighlight",
                                 "clWindow", "clWindowText", "clHighlight", "clHighlightText", "clGrayText",
                                 "clInfoBk", "clInfoText", "cl3DLight", "cl3DDkShadow"}) {
            std::int64_t value = 0;
            if (Graphics::IdentToColor(name, value)) known.emplace_back(name);
        }
        return known;
    }();
    return names;
}

// The colour a value names, or none for a value that is no colour (yet).
bool ColorOf(const std::string& text, Graphics::TColor& color) {
    // Names are tried first, then numbers: "$FF" is read as hexadecimal 255, "255" as decimal. A
    // lone "$" is not treated as hexadecimal and fails in stoll, which throws for text without
    // digits or out of range.
    std::int64_t value = 0;
    if (Graphics::IdentToColor(text, value)) {
        color = static_cast<Graphics::TColor>(value);
        return true;
    }
    try {
        std::size_t used = 0;
        const bool hex = text.size() > 1 && text[0] == '$';
        value = std::stoll(hex ? text.substr(1) : text, &used, hex ? 16 : 10);
        color = static_cast<Graphics::TColor>(value);
        // The whole text must have been read: "12x" stops after 2 of 3 characters and is refused.
        // For "$FF" the 2 digits read are compared with the length less the "$". The colour is
        // already written by then, so callers must go by the result and not by `color`.
        return used == text.size() - (hex ? 1 : 0);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

TInspectorRow::TInspectorRow(Classes::TComponent* owner, const TInspectorProperty& property, TInspectorRow* parentRow)
    : Controls::TCustomControl(owner), FProperty(property), FParentRow(parentRow) {
    // Paint fills the whole client area, which is what lets the row declare itself opaque.
    SetControlStyle(ControlStyle() << Controls::csOpaque);
    SetColor(Graphics::clWindow);
    SetHint(property.Path);
    CreateEditor();
    // A row with no editor takes the focus itself, to be opened and closed from the keyboard.
    SetTabStop(!FEditor);
    ShowValue();
}

bool TInspectorRow::Expandable() const {
    return FProperty.Kind == TInspectorKind::Nested || FProperty.Kind == TInspectorKind::Set;
}

// Rows that cannot open ignore the call, so the key handlers may call it without checking the
// kind. The rows below are not touched here: OnHeightChanged has the inspector lay out again, and
// Opened then decides which of them show.
void TInspectorRow::SetExpanded(bool value) {
    if (!Expandable() || value == FExpanded) return;
    FExpanded = value;
    Invalidate();
    if (OnHeightChanged) OnHeightChanged(*this);
}

// Walks up to the top row, since an open Font.Style must still hide its elements while Font itself
// is closed. A row without a parent is always open to view.
bool TInspectorRow::Opened() const {
    for (const TInspectorRow* row = FParentRow; row; row = row->FParentRow)
        if (!row->Expanded()) return false;
    return true;
}

// At most one of FEdit, FCombo, FCheck and FPictureButton is set, and FEditor points to the same
// control; the other methods tell the kinds apart by which pointer is set. Set and Nested return
// early with FEditor null, which makes the row itself the tab stop.
void TInspectorRow::CreateEditor() {
    switch (FProperty.Kind) {
        case TInspectorKind::Text:
        case TInspectorKind::Event:
            FEdit = new Stdctrls::TEdit(this);
            // An entry tells no clicks by itself; an event's tells its double click, which proposes a handler.
            if (FProperty.Kind == TInspectorKind::Event) {
                FEdit->SetControlStyle(FEdit->ControlStyle() << Controls::csClickEvents);
                FEdit->OnDblClick = System::TNotifyEvent(this, &TInspectorRow::EditorDoubleClicked);
            }
            FEditor = FEdit;
            break;
        case TInspectorKind::Choice:
            // A pure list: an enumeration takes none but its type's names, while colours and font
            // families below also accept typed text.
            FCombo = CreateComboBox(true);
            for (const std::string& name : FProperty.Property->Type->EnumNames) FCombo->Items()->Add(name);
            break;
        case TInspectorKind::Color:
            FCombo = CreateComboBox(false);
            for (const std::string& name : ColorNames()) FCombo->Items()->Add(name);
            break;
        case TInspectorKind::FontFamily:
            FCombo = CreateComboBox(false);
            // fontconfig reads its whole configuration on first use: only when the list is wanted.
            FCombo->OnDropDown = System::TNotifyEvent(this, &TInspectorRow::FamiliesDropping);
            break;
        case TInspectorKind::SetElement:
            FCheck = new Stdctrls::TCheckBox(this);
            FCheck->OnClick = System::TNotifyEvent(this, &TInspectorRow::ElementClicked);
            FEditor = FCheck;
            break;
        case TInspectorKind::Picture:
            FPictureButton = new Stdctrls::TButton(this);
            FPictureButton->SetCaption("...");
            FPictureButton->OnClick = System::TNotifyEvent(this, &TInspectorRow::PictureClicked);
            FEditor = FPictureButton;
            break;
        case TInspectorKind::Set:
        case TInspectorKind::Nested: return;
    }
    FEditor->SetParent(this);
    FEditor->SetHint(FProperty.Path);
}

Stdctrls::TComboBox* TInspectorRow::CreateComboBox(bool dropDownList) {
    auto* combo = new Stdctrls::TComboBox(this);
    combo->SetStyle(dropDownList ? Stdctrls::csDropDownList : Stdctrls::csDropDown);
    combo->OnSelect = System::TNotifyEvent(this, &TInspectorRow::ChoiceSelected);
    FEditor = combo;
    return combo;
}

// Check boxes and picture buttons hold no text of their own, so the current value is returned and
// Pending stays false for them.
std::string TInspectorRow::EditedText() const {
    if (FEdit) return FEdit->Text();
    if (FCombo) return FCombo->GetText();
    return FProperty.Value;
}

bool TInspectorRow::Pending() const { return (FEdit || FCombo) && EditedText() != FProperty.Value; }

// Takes over the value and the stored mark only; path, kind and depth stay as constructed, so the
// caller must pass the same property this row was made for.
void TInspectorRow::Update(const TInspectorProperty& property, bool force) {
    // Must be asked before FProperty.Value changes: Pending compares the editor with the old
    // value, and against the new one an untouched editor would look edited.
    const bool keepEdit = Pending() && !force;
    const bool changed = property.Value != FProperty.Value || property.Stored != FProperty.Stored;
    FProperty.Value = property.Value;
    FProperty.Stored = property.Stored;
    if (!keepEdit) ShowValue();
    if (changed) Invalidate();
}

// The error goes first, which lets the row shrink back through OnHeightChanged; the editor is then
// refilled, dropping what was typed.
void TInspectorRow::Revert() {
    SetError("");
    ShowValue();
}

void TInspectorRow::SetError(const std::string& text) {
    // An unchanged text ends here, which spares a new layout when errors are cleared on rows that
    // have none.
    if (text == FError) return;
    FError = text;
    Invalidate();
    if (OnHeightChanged) OnHeightChanged(*this);
}

Types::TRect TInspectorRow::ErrorRect() const {
    return {ValueLeft() + 3, RowHeight, std::max(Width(), ValueLeft() + 40) - 3, Height() - 2};
}

// Depends on the row's current width, because the error wraps within ErrorRect; set the width
// before asking. The 1000 is merely room to measure in. An error 26 pixels high gives 22 + 26 + 3
// = 51.
int TInspectorRow::NeededHeight() {
    if (FError.empty()) return RowHeight;
    FMeasure.SetFont(*Font());
    const Types::TRect area = ErrorRect();
    const Types::TRect text = Stdctrls::MeasureCaption(FMeasure, FError, {area.Left, 0, area.Right, 1000},
                                                       Graphics::DT_NOPREFIX | Graphics::DT_WORDBREAK);
    return RowHeight + text.Height() + 3;
}

void TInspectorRow::ShowValue() {
    // The former state is kept and put back at the end, so a call made while FShowing is already
    // set does not clear it too early.
    const bool showing = std::exchange(FShowing, true);
    if (FEdit) {
        FEdit->SetText(FProperty.Value);
        FEdit->SetModified(false);
    } else if (FCombo && FCombo->Style() == Stdctrls::csDropDownList) {
        FCombo->SetItemIndex(FCombo->Items()->IndexOf(FProperty.Value));
    } else if (FCombo) {
        // The index is set first and the text last, so that a value missing from the list, such as
        // a colour written as a number, still appears in the entry.
        FCombo->SetItemIndex(FCombo->Items()->IndexOf(FProperty.Value));
        FCombo->SetText(FProperty.Value);
    } else if (FCheck) {
        FCheck->SetChecked(FProperty.Value == "True");
    }
    FShowing = showing;
    MarkStored();
}

// A value the form file holds is shown bold, in its editor as in the row.
void TInspectorRow::MarkStored() {
    // A check box shows no value text, so there is nothing in it to make bold.
    if (!FEditor || FCheck) return;
    Graphics::TFontStyles style = FEditor->Font()->Style();
    if (FProperty.Stored) style << Graphics::TFontStyle::fsBold;
    else style >> Graphics::TFontStyle::fsBold;
    if (style != FEditor->Font()->Style()) FEditor->Font()->SetStyle(style);
}

// Two fifths of the width, but at least 60: a row 300 wide starts its value at 120, one 100 wide
// at 60 rather than 40.
int TInspectorRow::ValueLeft() const { return std::max(Width() * 2 / 5, 60); }

// At depth 2 the box starts at 2 + 2 * 12 = 26 and spans 26 to 35 across and 6 to 15 down. Rows
// without a box use the same rectangle to place their name, so names of equal depth line up.
Types::TRect TInspectorRow::ExpanderRect() const {
    const int left = 2 + FProperty.Depth * IndentStep;
    const int top = (RowHeight - 9) / 2;
    return {left, top, left + 9, top + 9};
}

void TInspectorRow::SetBounds(int left, int top, int width, int height) {
    Controls::TCustomControl::SetBounds(left, top, width, height);
    PlaceEditor();
}

// Runs on each SetBounds, as positions follow the width. In a row 300 wide an entry starts at 120,
// a colour's combo at 138 to leave room for the swatch, and the picture button at 275. Heights use
// RowHeight and not Height, so the editor stays on the first line when an error makes the row
// taller.
void TInspectorRow::PlaceEditor() {
    if (!FEditor) return;
    int left = ValueLeft();
    if (FProperty.Kind == TInspectorKind::Color) left += SwatchWidth;
    if (FPictureButton) left = std::max(left, Width() - PictureButtonWidth - 1);
    if (FCheck) {
        constexpr int box = Stdctrls::TCheckBox::BoxSize;
        FEditor->SetBounds(left + 2, (RowHeight - box) / 2 - 1, box + 4, box + 2);
        return;
    }
    // A width of at least 1 keeps the rectangle valid in a very narrow row.
    FEditor->SetBounds(left, 0, std::max(Width() - left, 1), RowHeight - 1);
}

void TInspectorRow::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    const Types::TRect client = ClientRect();
    canvas.Brush().SetColor(Graphics::clWindow);
    canvas.FillRect(client);
    canvas.Pen().SetColor(Graphics::clBtnFace);
    canvas.MoveTo(0, client.Bottom - 1);
    canvas.LineTo(client.Right, client.Bottom - 1);
    canvas.MoveTo(ValueLeft() - 1, 0);
    canvas.LineTo(ValueLeft() - 1, RowHeight - 1);
    if (Expandable()) {
        const Types::TRect box = ExpanderRect();
        canvas.Pen().SetColor(Graphics::clGrayText);
        canvas.Brush().SetColor(Graphics::clWindow);
        canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
        canvas.MoveTo(box.Left + 2, box.Top + 4);
        canvas.LineTo(box.Right - 2, box.Top + 4);
        // The horizontal stroke is drawn in both states; the vertical one turns the minus into a
        // plus while the row is closed.
        if (!FExpanded) {
            canvas.MoveTo(box.Left + 4, box.Top + 2);
            canvas.LineTo(box.Left + 4, box.Bottom - 2);
        }
    }
    Graphics::TFontStyles style;
    if (FProperty.Stored) style << Graphics::TFontStyle::fsBold;
    canvas.Font().SetStyle(style);
    canvas.Font().SetColor(Graphics::clWindowText);
    const unsigned flags = Graphics::DT_NOPREFIX | Graphics::DT_SINGLELINE | Graphics::DT_VCENTER;
    const int nameLeft = ExpanderRect().Right + 3;
    Stdctrls::DrawCaption(canvas, FProperty.Name, {nameLeft, 0, ValueLeft() - 3, RowHeight - 1}, flags, true);
    canvas.Font().SetStyle({});
    Graphics::TColor swatch = 0;
    // The swatch shows the applied value, not the text being typed, and is left out when the value
    // cannot be read as a colour.
    if (FProperty.Kind == TInspectorKind::Color && ColorOf(FProperty.Value, swatch)) {
        canvas.Pen().SetColor(Graphics::clWindowText);
        canvas.Brush().SetColor(swatch);
        canvas.Rectangle(ValueLeft() + 2, 4, ValueLeft() + SwatchWidth - 2, RowHeight - 5);
    }
    // An entry or combo box covers the value area and shows the value itself. Sets, nested objects
    // and pictures have theirs painted here; an element's check mark already says "True" or
    // "False", so no text is drawn for it.
    if (!FEditor || FCheck || FPictureButton) {
        const int left = ValueLeft() + (FCheck ? Stdctrls::TCheckBox::BoxSize + 10 : 3);
        const int right = FPictureButton ? FPictureButton->Left() - 2 : client.Right - 2;
        canvas.Font().SetColor(Graphics::clWindowText);
        if (FProperty.Kind != TInspectorKind::SetElement)
            Stdctrls::DrawCaption(canvas, FProperty.Value, {left, 0, right, RowHeight - 1}, flags, true);
    }
    if (!FError.empty()) {
        canvas.Font().SetColor(Graphics::clRed);
        Stdctrls::DrawCaption(canvas, FError, ErrorRect(), Graphics::DT_NOPREFIX | Graphics::DT_WORDBREAK, true);
    }
    if (Focused()) Stdctrls::DrawFocusFrame(canvas, {1, 1, ValueLeft() - 2, RowHeight - 2});
}

void TInspectorRow::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    if (button != Controls::TMouseButton::mbLeft) return;
    const Types::TRect box = ExpanderRect();
    // The height is not tested and two pixels are added on both sides, so a near miss still opens
    // or closes the row. Elsewhere the click moves the focus to the editor, or to the row when it
    // has none.
    if (Expandable() && x >= box.Left - 2 && x < box.Right + 2) SetExpanded(!FExpanded);
    else Stdctrls::TakeFocus(FEditor ? *FEditor : *this);
}

void TInspectorRow::KeyDown(unsigned key) {
    if (key == VK_RIGHT) SetExpanded(true);
    else if (key == VK_LEFT) SetExpanded(false);
}

void TInspectorRow::Dispatch(Messages::TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN:
            KeyDown(static_cast<unsigned>(message.WParam));
            Controls::TCustomControl::Dispatch(message);
            break;
        case WM_CHAR:
            // Plus and minus are used up here; other characters go on to the base class.
            if (message.WParam == '+') SetExpanded(true);
            else if (message.WParam == '-') SetExpanded(false);
            else Controls::TCustomControl::Dispatch(message);
            break;
        case WM_LBUTTONDBLCLK:
            Controls::TCustomControl::Dispatch(message);
            SetExpanded(!FExpanded);
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            // Paint draws the focus frame according to Focused(), so gaining or losing the focus
            // needs a repaint.
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

// An error is appended to the value in brackets, so that a refusal painted in red is also
// available to assistive tools. The action names what would happen next: "collapse" for an open
// row.
Controls::TAccessibleDescription TInspectorRow::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::TreeItem;
    description.Name = FProperty.Name;
    description.Description = FError.empty() ? FProperty.Value : FProperty.Value + " (" + FError + ")";
    if (Expandable()) description.States |= Controls::asExpandable;
    if (FExpanded) description.States |= Controls::asExpanded;
    if (Expandable()) description.Actions = {FExpanded ? "collapse" : "expand"};
    return description;
}

void TInspectorRow::ChoiceSelected(System::TObject*) {
    // Selections made by ShowValue are ignored here; otherwise showing a value would apply it
    // again. OnApply may lead the inspector to rebuild its rows and delete this one, so nothing
    // may touch the row after that call.
    if (FShowing || !FCombo || FCombo->ItemIndex() < 0) return;
    if (OnApply) OnApply(*this, FCombo->Items()->Strings(FCombo->ItemIndex()));
}

void TInspectorRow::ElementClicked(System::TObject*) {
    if (FShowing || !FParentRow || !OnApply) return;
    // A set is written as a whole, so the text sent is the parent's value with this element
    // changed: clearing akTop in "[akLeft, akTop]" sends "[akLeft]". The parent's value must
    // therefore be current, which the inspector sees to by updating its rows after a change.
    OnApply(*this, TInspectorProperties::WithElement(*FProperty.Property->Type, FParentRow->Property().Value,
                                                     FProperty.Name, FCheck->Checked()));
}

void TInspectorRow::PictureClicked(System::TObject*) {
    if (OnChoosePicture) OnChoosePicture(*this);
}

void TInspectorRow::EditorDoubleClicked(System::TObject*) {
    // An entry that already names a handler is left alone, so a double click does not replace an
    // existing binding.
    if (FProperty.Kind == TInspectorKind::Event && FEdit->Text().empty() && OnProposeHandler) OnProposeHandler(*this);
}

void TInspectorRow::FamiliesDropping(System::TObject*) {
    // A list once filled is kept for later drops. While it is being filled, FShowing holds back
    // ChoiceSelected, and the text is put back afterwards so that an unfinished entry survives.
    if (FCombo->Items()->Count() > 0) return;
    const bool showing = std::exchange(FShowing, true);
    const std::string text = FCombo->GetText();
    for (const std::string& family : InstalledFontFamilies()) FCombo->Items()->Add(family);
    FCombo->SetText(text);
    FShowing = showing;
}

}  // namespace Designer
