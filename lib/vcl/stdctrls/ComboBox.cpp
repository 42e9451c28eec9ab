// Combo boxes.
#include "vcl/stdctrls/ComboBox.h"

#include <algorithm>

#include "rtl/Module.h"
#include "rtl/TextCase.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/graphics/TextLayout.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/stdctrls/TakeFocus.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

using namespace Messages;

namespace {
// Draws a field with text and a button, and shows the items in a list box on a popup form that
// OpenList makes and CloseList destroys. FDropDown owns the form and FList points to the list
// inside it, so FList is cleared before the form goes. While the list is down the combo box keeps
// the mouse capture and handles the keys itself, moving the list's row; closing with a choice
// hands that row to ChooseByUser. SetItemIndex changes the selection without OnChange, OnSelect or
// Click, which ChooseByUser adds. Typing edits the text directly and then looks up the matching
// index.
constexpr int WheelRows = 3;
// Function keys have consecutive virtual key codes, so F4 is three after F1.
constexpr unsigned VK_F4 = Messages::VK_F1 + 3;
constexpr int TextMargin = 2;

const Typinfo::TTypeInfo* ComboBoxStyleTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType(
        "TComboBoxStyle", "StdCtrls", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
    return t;
}

void PublishComboBox(const System::TMetaClass& meta) {
    using Typinfo::IntegerType;
    Typinfo::TPublisher<TComboBox> p(meta);
    p.Ordinal("Style", ComboBoxStyleTypeInfo(), &TComboBox::Style, &TComboBox::SetStyle)
        .WithDefault(static_cast<int>(csDropDown));
    for (const char* name : {"Anchors", "BiDiMode", "Color", "Constraints", "DragMode"})
        Controls::PublishStandardProperty(p, name);
    p.Ordinal("DropDownCount", IntegerType(), &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).WithDefault(8);
    for (const char* name : {"Enabled", "Font"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("ItemHeight", IntegerType(), &TComboBox::ItemHeight, &TComboBox::SetItemHeight).WithDefault(16);
    // This is read before Items has its strings, so SetItemIndex only records the number during
    // loading and Loaded applies it.
    p.Ordinal("ItemIndex", IntegerType(), &TComboBox::ItemIndex, &TComboBox::SetItemIndex).WithDefault(-1);
    p.Ordinal("MaxLength", IntegerType(), &TComboBox::MaxLength, &TComboBox::SetMaxLength).WithDefault(0);
    Controls::PublishStandardProperty(p, "ParentBiDiMode");
    // Matches the constructor, which gives the combo box a colour of its own.
    Controls::PublishStandardProperty(p, "ParentColor").WithDefault(0);
    for (const char* name : {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
        Controls::PublishStandardProperty(p, name);
    p.Ordinal("Sorted", Typinfo::BooleanType(), &TComboBox::Sorted, &TComboBox::SetSorted).WithDefault(0);
    Controls::PublishStandardProperty(p, "TabOrder");
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    p.Text("Text", &TComboBox::GetText, &TComboBox::SetText);
    Controls::PublishStandardProperty(p, "Visible");
    p.Method<System::TNotifyEvent>("OnChange", "TNotifyEvent", &TComboBox::GetOnChange, &TComboBox::SetOnChange);
    Controls::PublishStandardProperty(p, "OnClick");
    p.Method<System::TNotifyEvent>("OnCloseUp", "TNotifyEvent", &TComboBox::GetOnCloseUp, &TComboBox::SetOnCloseUp);
    p.Method<System::TNotifyEvent>("OnDropDown", "TNotifyEvent", &TComboBox::GetOnDropDown, &TComboBox::SetOnDropDown);
    p.Method<System::TNotifyEvent>("OnSelect", "TNotifyEvent", &TComboBox::GetOnSelect, &TComboBox::SetOnSelect);
    // Last, as the class library stores it: the items come after the index that points into them.
    p.Object<Classes::TStrings>("Items", &TComboBox::Items, &TComboBox::SetItems);
}

// Form files create it by its class name.
const bool Registered = [] {
    Classes::RegisterClass(&TComboBox::StaticClass());
    return true;
}();

// Counts characters, not bytes: an accented letter stored in two bytes counts once, which is how
// MaxLength is measured.
std::size_t CharacterCount(const System::String& text) { return Graphics::DecodeUtf8(text).size(); }

// The text without its last character, whatever its length in bytes.
void DropLastCharacter(System::String& text) {
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // UTF-8 continuation bytes have 10 as their top bits. For the bytes C3 A9 the loop removes
        // A9, sees a continuation and goes on, then removes C3 and stops; a plain letter stops
        // after one byte.
        if ((last & 0xC0) != 0x80) return;
    }
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TComboBox, Controls::TCustomControl, "StdCtrls", PublishComboBox)

TComboBox::TComboBox(Classes::TComponent* owner)
    : Controls::TCustomControl(owner), FItems(std::make_unique<Classes::TStringList>()) {
    // OnClick tells a choice, not a press.
    SetControlStyle((ControlStyle() << Controls::csOpaque) >> Controls::csSetCaption >> Controls::csClickEvents >>
                    Controls::csDoubleClicks);
    SetColor(Graphics::clWindow);
    SetParentColor(false);
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
    // Every later change to the strings, from whatever side, arrives in ItemsChanged through this
    // event.
    FItems->OnChange = System::TNotifyEvent(this, &TComboBox::ItemsChanged);
}

TComboBox::~TComboBox() {
    // Detached first, because the strings outlive this body and must not call into a combo box
    // that is being destroyed.
    FItems->OnChange = nullptr;
    // The list belongs to the form released next, so the pointer is dropped before it can dangle.
    FList = nullptr;
    FDropDown.reset();
    if (Controls::GetCaptureControl() == this) Controls::SetCaptureControl(nullptr);
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    // A style without an entry may show only an item's text or nothing, so typed text is replaced.
    // During loading the items may not be there yet, and Loaded settles it.
    if (!Editable() && !ComponentState().Contains(Classes::csLoading))
        SetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : System::String());
    Invalidate();
}

// Keeps the height between 1 and 255: 0 becomes 1 and 300 becomes 255.
void TComboBox::SetItemHeight(int value) { FItemHeight = std::clamp(value, 1, 255); }

void TComboBox::SetItemIndex(int value) {
    // The items may still be missing, so the number is kept unchecked until Loaded.
    if (ComponentState().Contains(Classes::csLoading)) {
        FItemIndex = value;
        return;
    }
    // An index outside the items means no selection: with three items, both 3 and -5 become -1.
    if (value < -1 || value >= FItems->Count()) value = -1;
    const bool changed = value != FItemIndex;
    FItemIndex = value;
    if (value >= 0) SetText(FItems->Strings(value));
    else if (!Editable()) SetText({});
    if (FList) FList->SetItemIndex(value);
    // Text and open list are brought into line even for an unchanged index; only the repaint and
    // the announcement are saved.
    if (!changed) return;
    Invalidate();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
}

void TComboBox::Loaded() {
    Controls::TCustomControl::Loaded();
    const int stored = FItemIndex;
    // Back to none, so that SetItemIndex sees a change and a stored index beyond the items leaves
    // no selection: 5 with three items ends as -1, with the stored text untouched.
    FItemIndex = -1;
    // A list that must show one of its items finds the stored text among them.
    const int index = stored >= 0 ? stored : (Editable() ? -1 : FItems->IndexOf(GetText()));
    if (index >= 0 && index < FItems->Count()) SetItemIndex(index);
}

void TComboBox::ItemsChanged(System::TObject*) {
    // Removing items can leave the index past the end: index 2 with two items left becomes -1. An
    // index still in range is kept as a number.
    if (FItemIndex >= FItems->Count()) {
        FItemIndex = -1;
        if (!Editable()) SetText({});
    }
    Invalidate();
    Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Moved);
}

// Geometry: a sunken field, the button along its right inside.

Types::TRect TComboBox::ButtonRect() const {
    Types::TRect inner = ClientRect();
    Types::InflateRect(inner, -2, -2);
    // The maximum stops the button at the inner left edge when the control is narrower than the
    // button.
    return {std::max(inner.Left, inner.Right - ButtonWidth), inner.Top, inner.Right, inner.Bottom};
}

Types::TRect TComboBox::TextRect() const {
    Types::TRect inner = ClientRect();
    Types::InflateRect(inner, -2, -2);
    // The text ends where the button begins, so the two never overlap, and in a very narrow
    // control the text gets no width.
    inner.Right = ButtonRect().Left;
    return inner;
}

// The list.

void TComboBox::SetDroppedDown(bool value) {
    if (value == DroppedDown()) return;
    if (value) OpenList();
    else CloseList(false);
}

void TComboBox::OpenList() {
    // The first test makes a second call harmless while a list is down. Without a parent there is
    // no place on the screen to put the list.
    if (FDropDown || !Parent() || !Enabled()) return;
    if (OnDropDown) {
        // The handler runs before the rows are counted, so it can still fill the items. It may
        // also destroy the combo box or open the list itself, and both are checked before going
        // on.
        System::TWatch<TComboBox> self(this);
        OnDropDown(this);
        if (!self.Get() || FDropDown) return;
    }
    auto form = std::make_unique<Forms::TForm>(nullptr);
    form->SetPopup(true);
    form->SetBorderStyle(Forms::bsNone);
    if (Forms::TCustomForm* owner = Forms::GetParentForm(this)) form->SetDeviceScale(owner->DeviceScale());
    // An empty list still gets one row. std::clamp needs its upper bound not to be below the
    // lower, so this relies on FDropDownCount being at least 1.
    const int rows = std::clamp(FItems->Count(), 1, FDropDownCount);
    // Three items of height 16 give 3 * 16 + 4 = 52; twenty items with a drop-down count of 8 give
    // 8 * 16 + 4 = 132.
    const int height = rows * FItemHeight + 4;
    // Just below the combo box, wherever its form ends.
    const Types::TPoint at = ClientToScreen({0, Height()});
    form->SetBounds(at.X, at.Y, Width(), height);
    auto* list = new TListBox(form.get());
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(FItemHeight);
    // The list stays out of the tab order because WMKeyDown drives it from the combo box.
    list->SetTabStop(false);
    list->SetFont(Font());
    // The list works on a copy of the strings, which must be there before its index is set below.
    list->Items()->Assign(FItems.get());
    list->SetBounds(0, 0, Width(), height);
    list->SetParent(form.get());
    list->SetItemIndex(FItemIndex);
    form->Show();
    // Stored only after Show: a CloseList that arrives while the form is being shown finds
    // FDropDown empty and does nothing.
    FDropDown = std::move(form);
    FList = list;
    // The pointer stays with the combo box while the list is down: it decides what a press means.
    Controls::SetCaptureControl(this);
    Invalidate();
    AnnounceListFocus();
}

void TComboBox::AnnounceListFocus() { Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection); }

void TComboBox::CloseList(bool choose) {
    if (!FDropDown) return;
    // Read now, because the list is gone two lines further on.
    const int chosen = FList->ItemIndex();
    FList = nullptr;
    FDropDown.reset();
    if (Controls::GetCaptureControl() == this) Controls::SetCaptureControl(nullptr);
    FButtonDown = false;
    Invalidate();
    AnnounceListFocus();
    // All fields are already in their closed state when OnCloseUp runs, so its handler may open
    // the list again. It may also destroy the combo box, hence the watch.
    System::TWatch<TComboBox> self(this);
    if (OnCloseUp) OnCloseUp(this);
    // The choice follows OnCloseUp, and picking the row that is already selected raises no change
    // events.
    if (self.Get() && choose && chosen >= 0 && chosen != FItemIndex) ChooseByUser(chosen);
}

bool TComboBox::OverList(int x, int y) const {
    if (!FDropDown) return false;
    // With the capture held, positions are relative to the combo box even over the list, whose
    // form is a window of its own, so they are compared on the screen.
    const Types::TPoint screen = ClientToScreen({x, y});
    return FDropDown->BoundsRect().Contains(screen);
}

int TComboBox::ListItemAt(int x, int y) const {
    if (!FList || !OverList(x, y)) return -1;
    return FList->ItemAtPos(FList->ScreenToClient(ClientToScreen({x, y})), true);
}

// Callbacks come last, each only while the combo box still lives.
void TComboBox::ChooseByUser(int index) {
    // Done first, so that the handlers find the new index and text.
    SetItemIndex(index);
    System::TWatch<TComboBox> self(this);
    if (OnChange) OnChange(this);
    if (self.Get() && OnSelect) OnSelect(this);
    if (self.Get()) Click();
}

void TComboBox::Step(int delta) {
    // Without items the clamp below would get an upper bound of -1 under its lower bound of 0.
    if (FItems->Count() == 0) return;
    // With no selection a move down starts before the first item and a move up after the last:
    // among five items, 1 leads to 0 and -1 leads to 4.
    const int from = FItemIndex < 0 ? (delta > 0 ? -1 : FItems->Count()) : FItemIndex;
    const int target = std::clamp(from + delta, 0, FItems->Count() - 1);
    // At either end the clamp gives the same index again, and no events run.
    if (target != FItemIndex) ChooseByUser(target);
}

// The pointer. While the list is down the combo box holds the capture and hears every press.

void TComboBox::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    if (button != Controls::mbLeft) return;
    if (FDropDown) {
        if (OverList(x, y)) return;  // chosen on release
        // A press on the combo box itself or anywhere else closes the list without a choice.
        CloseList(false);
        return;
    }
    TakeFocus(*this);
    // In an entry a press on the text only takes the focus; without one the whole field works as
    // the button.
    if (!Editable() || ButtonRect().Contains({x, y})) {
        FButtonDown = true;
        OpenList();
    }
}

void TComboBox::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseMove(shift, x, y);
    const int index = ListItemAt(x, y);
    // ListItemAt gives -1 when there is no list, so the first test also guards the use of FList.
    if (index >= 0 && index != FList->ItemIndex()) FList->SetItemIndex(index);
}

void TComboBox::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseUp(button, shift, x, y);
    if (button != Controls::mbLeft) return;
    FButtonDown = false;
    if (!FDropDown) return;
    Invalidate();
    // One gesture can do it all: press the button, drag into the list and release on a row.
    const int index = ListItemAt(x, y);
    if (index >= 0) {
        // CloseList reads the choice from the list, so the row under the pointer is set there
        // first.
        FList->SetItemIndex(index);
        CloseList(true);
        return;
    }
    // Released elsewhere: the list stays down, and the pointer with the combo box.
    Controls::SetCaptureControl(this);
}

// Keys and the wheel.

void TComboBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_CHAR: WMChar(static_cast<TWMKey&>(message)); break;
        case WM_MOUSEWHEEL: WMMouseWheel(static_cast<TWMMouseWheel&>(message)); break;
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            // Losing the focus is no choice, so the highlighted row is dropped.
            CloseList(false);
            Invalidate();
            break;
        case WM_SETFOCUS:
        // WMChar and the Backspace case do not invalidate after SetText; the repaint comes from
        // here.
        case CM_TEXTCHANGED:
            Controls::TCustomControl::Dispatch(message);
            Invalidate();
            break;
        case CM_ENABLEDCHANGED:
            Controls::TCustomControl::Dispatch(message);
            // A disabled combo box must not keep a list down, so the list closes on a change in
            // either direction.
            CloseList(false);
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

void TComboBox::WMKeyDown(TWMKey& message) {
    // GetKeyState sets the top bit of its signed result while the key is down, which makes it
    // negative.
    const bool alt = Windows::GetKeyState(VK_MENU) < 0;
    const unsigned key = message.CharCode();
    const bool toggle = key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP));
    if (FDropDown) {
        // A page is one row less than the list shows, so one row stays in view as a guide: 7 for a
        // count of 8, and never less than 1.
        const int page = std::max(1, FDropDownCount - 1);
        const int at = FList->ItemIndex();
        switch (key) {
            case VK_UP: FList->SetItemIndex(std::max(0, at - 1)); break;
            // These keys move only the list's row. FItemIndex, the text and the events wait until
            // the list is closed with a choice.
            case VK_DOWN: FList->SetItemIndex(std::min(FItems->Count() - 1, at + 1)); break;
            case VK_PRIOR: FList->SetItemIndex(std::max(0, at - page)); break;
            case VK_NEXT: FList->SetItemIndex(std::min(FItems->Count() - 1, at + page)); break;
            case VK_RETURN: CloseList(true); break;
            case VK_ESCAPE: CloseList(false); break;
            default:
                // A key with no meaning here leaves Result alone and the list down; F4 takes the
                // highlighted row.
                if (!toggle) return;
                CloseList(true);
                break;
        }
        // The row the keys move to is the item a screen reader hears focused.
        if (FList && FList->ItemIndex() != at) AnnounceListFocus();
        if (toggle && FDropDown) CloseList(true);
        message.Result = 1;
        return;
    }
    switch (key) {
        // With the list up, each step is a choice at once, with its events.
        case VK_UP: Step(-1); break;
        case VK_DOWN:
            if (alt) OpenList();
            else Step(1);
            break;
        case VK_PRIOR: Step(-std::max(1, FDropDownCount - 1)); break;
        case VK_NEXT: Step(std::max(1, FDropDownCount - 1)); break;
        case VK_HOME:
            if (Editable()) return;
            // A full count reaches the first item from anywhere: at index 3 of five, 3 - 5 = -2 is
            // clamped to 0. End does the same towards the last.
            Step(-FItems->Count());
            break;
        case VK_END:
            if (Editable()) return;
            Step(FItems->Count());
            break;
        case VK_BACK: {
            if (!Editable() || GetText().empty()) return;
            System::String text = GetText();
            DropLastCharacter(text);
            SetText(text);
            // Written directly, since SetItemIndex would put the item's own text over what the
            // user left. It becomes -1 when no item matches.
            FItemIndex = FItems->IndexOf(text);
            if (OnChange) OnChange(this);
            break;
        }
        default:
            if (!toggle) return;
            OpenList();
            break;
    }
    message.Result = 1;
}

// A typed character: an entry takes it, up to its limit; a list without one selects the next item
// that it begins.
void TComboBox::WMChar(TWMKey& message) {
    const char32_t ch = static_cast<char32_t>(message.WParam);
    // Control characters, such as those of Backspace, Return and Escape, are no text; WMKeyDown
    // deals with these keys.
    if (ch < 0x20 || ch == 0x7F) return;
    message.Result = 1;
    if (Editable()) {
        // A MaxLength of 0 sets no limit of its own, and TextLimit applies.
        const std::size_t limit = FMaxLength > 0 ? static_cast<std::size_t>(FMaxLength) : TextLimit;
        System::String text = GetText();
        // At the limit the character is still marked as handled, but changes nothing.
        if (CharacterCount(text) >= limit) return;
        Graphics::AppendUtf8(text, ch);
        SetText(text);
        FItemIndex = FItems->IndexOf(text);
        // The open list follows the typing, and loses its highlight when no item matches.
        if (FList) FList->SetItemIndex(FItemIndex);
        if (OnChange) OnChange(this);
        return;
    }
    System::String letter;
    Graphics::AppendUtf8(letter, ch);
    const int count = FItems->Count();
    for (int n = 1; n <= count; ++n) {
        // The search starts after the current item, wraps round and ends on the item itself: at
        // index 3 of five it tries 4, 0, 1, 2, 3. With no selection, n = 1 gives (-1 + 1 + 5) % 5
        // = 0.
        const int i = (std::max(FItemIndex, -1) + n + count) % count;
        const System::String item = FItems->Strings(i);
        // Compares as many bytes as the typed character has, ignoring case; shorter items, such as
        // empty ones, are passed over.
        if (item.size() >= letter.size() && Sysutils::SameText(std::string_view(item).substr(0, letter.size()), letter)) {
            // With the list down only its highlight moves, and the choice waits for the close.
            if (FList) FList->SetItemIndex(i);
            else ChooseByUser(i);
            return;
        }
    }
}

void TComboBox::WMMouseWheel(TWMMouseWheel& message) {
    if (!Enabled()) return;
    // Turning down gives negative values: -240 is -2 notches, which moves an open list 6 rows
    // further, or steps a closed one 2 items on.
    const int notches = message.WheelDelta() / WHEEL_DELTA;
    if (FList) FList->SetTopIndex(FList->TopIndex() - notches * WheelRows);
    else Step(-notches);
    message.Result = 1;
}

// Painting.

void TComboBox::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect rect = ClientRect();
    DrawSunkenField(canvas, rect);
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);
    Types::TRect text = TextRect();
    // Set before the colours below, which are changes to the canvas's font that this would
    // overwrite.
    canvas.SetFont(*Font());
    // A list without an entry shows its choice selected while it has the focus.
    const bool highlighted = !Editable() && Focused() && !FDropDown;
    if (highlighted) {
        Types::TRect field = text;
        Types::InflateRect(field, -1, -1);
        canvas.Brush().SetColor(Graphics::clHighlight);
        canvas.FillRect(field);
        canvas.Font().SetColor(Graphics::clHighlightText);
    } else if (!Enabled()) {
        canvas.Font().SetColor(Graphics::clGrayText);
    }
    Types::TRect textArea = text;
    textArea.Left += TextMargin;
    // DT_NOPREFIX shows an ampersand in an item as it is, instead of underlining the next letter.
    const int flags =
        DrawTextBiDiModeFlags(static_cast<int>(Windows::DT_SINGLELINE | Windows::DT_VCENTER | Windows::DT_NOPREFIX));
    // A clear brush keeps the text from painting over the highlight behind it.
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    const System::String shown = GetText();
    Windows::DrawTextA(canvas.Handle(), shown.c_str(), static_cast<int>(shown.size()), &textArea, static_cast<unsigned>(flags));
    if (highlighted) {
        Types::TRect field = text;
        Types::InflateRect(field, -1, -1);
        DrawFocusFrame(canvas, field);
    }
    // An entry with the focus shows where typing goes: after the text.
    if (Editable() && Focused()) {
        // Text longer than the field would put the caret under the button, so it stops at the
        // field's last column.
        const int caretX = std::min(textArea.Left + canvas.TextWidth(shown), text.Right - 1);
        canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
        canvas.Brush().SetColor(Graphics::clWindowText);
        canvas.FillRect({caretX, text.Top + 2, caretX + 1, text.Bottom - 2});
    }
    // The arrow stays pressed for as long as the list is down, not only while the mouse button is.
    DrawScrollArrow(canvas, ButtonRect(), sbVertical, true, FButtonDown || FDropDown, Enabled());
}

// Every change of its look invalidates it.
bool TComboBox::LookKey(Controls::TLookKey& key) const {
    if (ComponentState().Contains(Classes::csDesigning)) return false;
    // The key is constant, so a new field that alters the painting has to call Invalidate when it
    // changes.
    key.State = 0;
    return true;
}

Controls::TAccessibleDescription TComboBox::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::ComboBox;
    description.Name = GetText();
    // With no text to read out, the name comes from LabelledName instead.
    if (description.Name.empty()) description.Name = LabelledName();
    return description;
}

}  // namespace Stdctrls
