// List boxes.
#include "vcl/stdctrls/ListBox.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/TextLayout.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/stdctrls/TakeFocus.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

using namespace Messages;

namespace {
// A notch of the wheel scrolls as many rows as desktops scroll text by.
constexpr int WheelRows = 3;
// The text's distance from a row's leading edge.
constexpr int TextMargin = 2;

const Typinfo::TTypeInfo* ListBoxStyleTypeInfo() {
    static const Typinfo::TTypeInfo* t =
        Typinfo::MakeEnumType("TListBoxStyle", "StdCtrls", {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"});
    return t;
}

// Only two names are listed because SetBorderStyle turns every style other than bsNone into
// bsSingle.
const Typinfo::TTypeInfo* BorderStyleTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType("TBorderStyle", "Forms", {"bsNone", "bsSingle"});
    return t;
}

void PublishListBox(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    using Typinfo::IntegerType;
    Typinfo::TPublisher<TListBox> p(meta);
    p.Ordinal("Style", ListBoxStyleTypeInfo(), &TListBox::Style, &TListBox::SetStyle).WithDefault(static_cast<int>(lbStandard));
    p.Ordinal("AutoComplete", BooleanType(), &TListBox::AutoComplete, &TListBox::SetAutoComplete).WithDefault(1);
    for (const char* name : {"Align", "Anchors", "BiDiMode"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("BorderStyle", BorderStyleTypeInfo(), &TListBox::BorderStyle, &TListBox::SetBorderStyle)
        .WithDefault(static_cast<int>(Forms::bsSingle));
    Controls::PublishStandardProperty(p, "Color");
    for (const char* name : {"Constraints", "DragMode", "Enabled"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("ExtendedSelect", BooleanType(), &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect).WithDefault(1);
    Controls::PublishStandardProperty(p, "Font");
    p.Ordinal("ItemHeight", IntegerType(), &TListBox::ItemHeight, &TListBox::SetItemHeight).WithDefault(16);
    p.Object<Classes::TStrings>("Items", &TListBox::Items, &TListBox::SetItems);
    p.Ordinal("MultiSelect", BooleanType(), &TListBox::MultiSelect, &TListBox::SetMultiSelect).WithDefault(0);
    Controls::PublishStandardProperty(p, "ParentBiDiMode");
    // A list has the window's colour of its own, not its parent's.
    Controls::PublishStandardProperty(p, "ParentColor").WithDefault(0);
    for (const char* name : {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
        Controls::PublishStandardProperty(p, name);
    p.Ordinal("Sorted", BooleanType(), &TListBox::Sorted, &TListBox::SetSorted).WithDefault(0);
    Controls::PublishStandardProperty(p, "TabOrder");
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    for (const char* name : {"Visible", "OnClick", "OnDblClick"}) Controls::PublishStandardProperty(p, name);
    p.Method<TDrawItemEvent>("OnDrawItem", "TDrawItemEvent", &TListBox::GetOnDrawItem, &TListBox::SetOnDrawItem);
    for (const char* name : {"OnMouseDown", "OnMouseMove", "OnMouseUp"}) Controls::PublishStandardProperty(p, name);
}

// Form files create it by its class name.
const bool Registered = [] {
    Classes::RegisterClass(&TListBox::StaticClass());
    return true;
}();
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TListBox, Controls::TCustomControl, "StdCtrls", PublishListBox)

TListBox::TListBox(Classes::TComponent* owner)
    : Controls::TCustomControl(owner), FItems(std::make_unique<TListBoxStrings>(*this)) {
    // OnClick tells a change of the selection, not a press.
    SetControlStyle((ControlStyle() << Controls::csOpaque) >> Controls::csClickEvents);
    SetColor(Graphics::clWindow);
    SetParentColor(false);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() = default;

// Settings.

void TListBox::SetStyle(TListBoxStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    // What was kept of it was drawn by another hand.
    DropLooks();
    // The style decides whether RowHeight comes from the font or from FItemHeight, so the number
    // of rows in view may change and the top index is clamped again.
    ItemsChanged();
}

void TListBox::SetBorderStyle(Forms::TFormBorderStyle value) {
    // Form border styles that mean nothing to a list are folded into bsSingle before the
    // comparison, so setting one on a bordered list changes nothing.
    value = value == Forms::bsNone ? Forms::bsNone : Forms::bsSingle;
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border takes 2 pixels on each side, which may change how many rows fit.
    ItemsChanged();
}

void TListBox::SetItemHeight(int value) {
    // 0 becomes 1 and 300 becomes 255. The lower bound matters because row counts and hit tests
    // divide by this height.
    value = std::clamp(value, 1, 255);
    if (value == FItemHeight) return;
    FItemHeight = value;
    ItemsChanged();
}

void TListBox::SetMultiSelect(bool value) {
    if (value == FMultiSelect) return;
    FMultiSelect = value;
    // Turning it on makes the current item the whole selection. Turning it off passes -1 as the
    // start, as ClearSelection does, since a single selection is held in FItemIndex alone.
    FItems->SelectOnly(value ? FItemIndex : -1, FItemIndex);
    Invalidate();
}

// Needs no repaint: it only decides how later clicks and keys change the selection.
void TListBox::SetExtendedSelect(bool value) { FExtendedSelect = value; }

void TListBox::SetSorted(bool value) {
    if (value == FSorted) return;
    FSorted = value;
    // Turning sorting off leaves the items in the order they have.
    if (!value) return;
    // Sorting moves rows, so the current index goes in and the index to use from now on comes
    // back; the anchor restarts there.
    FItemIndex = FItems->Sort(FItemIndex);
    FAnchor = FItemIndex;
    ItemsChanged();
    Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Reset);
}

// The selection.

void TListBox::SetItemIndex(int value) {
    // An index out of range means no item here and raises nothing, unlike Selected and
    // SetSelected.
    if (value < -1 || value >= Count()) value = -1;
    // In a multiple selection the caret can rest on an unmarked item, for instance after
    // Ctrl+Down, so setting the same index again must still go on to mark it.
    if (value == FItemIndex && (!FMultiSelect || value < 0 || FItems->Selected(value))) return;
    FItemIndex = value;
    FAnchor = value;
    if (!FMultiSelect) {
        Invalidate();
    } else {
        // Adds this item to the marks and leaves the others as they are.
        if (value >= 0) FItems->SetSelected(value, true);
        Invalidate();
    }
    if (value >= 0) MakeVisible(value);
    // Announced but without Click, which is kept for changes the user makes through UserChanged.
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
}

bool TListBox::Selected(int index) const {
    if (!FMultiSelect) {
        FItems->Strings(index);  // raises EListError out of bounds
        return index == FItemIndex;
    }
    return FItems->Selected(index);
}

void TListBox::SetSelected(int index, bool value) {
    if (!FMultiSelect) {
        // Called only for its bounds check, as in Selected.
        FItems->Strings(index);
        if (value) SetItemIndex(index);
        else if (index == FItemIndex) SetItemIndex(-1);
        return;
    }
    FItems->SetSelected(index, value);
    Invalidate();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
}

// A single selection has no count and answers -1, even when an item is selected.
int TListBox::SelCount() const { return FMultiSelect ? FItems->SelectedCount() : -1; }

void TListBox::ClearSelection() {
    if (!FMultiSelect) {
        SetItemIndex(-1);
        return;
    }
    // Removes the marks only; the caret stays on its item, whereas a single selection loses its
    // index above.
    FItems->SelectOnly(-1, -1);
    Invalidate();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
}

void TListBox::SelectAll() {
    if (!FMultiSelect) return;
    FItems->SelectOnly(0, Count() - 1);
    Invalidate();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
}

// Geometry. Rows are RowHeight() high from the top of RowsRect(), TopIndex first.

int TListBox::RowHeight() const {
    if (FStyle != lbStandard) return FItemHeight;
    // 0 means not measured yet. The height is kept because geometry, painting and hit tests ask
    // for it often, and CM_FONTCHANGED sets it back to 0.
    if (FFontRowHeight == 0) {
        Graphics::TCanvas measuring;
        measuring.SetFont(*Font());
        // At least 1, since other methods divide by the result.
        FFontRowHeight = std::max(1, measuring.TextHeight("Wg"));
    }
    return FFontRowHeight;
}

Types::TRect TListBox::InnerRect() const {
    Types::TRect rect = ClientRect();
    if (FBorderStyle == Forms::bsSingle) Types::InflateRect(rect, -2, -2);
    return rect;
}

// Works from InnerRect, because RowsRect asks this method and the two would otherwise call each
// other without end.
bool TListBox::ScrollBarShown() const {
    const Types::TRect inner = InnerRect();
    // Multiplied in 64 bits so that a long list cannot overflow. At the initial height of 97 with
    // a border, 93 remain: 5 rows of 16 fit, 6 need 96 and bring up the bar. A list too narrow for
    // bar and rows goes without the bar.
    return std::int64_t{Count()} * RowHeight() > inner.Height() && inner.Width() > ScrollBarWidth;
}

Types::TRect TListBox::RowsRect() const {
    Types::TRect rect = InnerRect();
    if (ScrollBarShown()) rect.Right -= ScrollBarWidth;
    return rect;
}

// Counts whole rows only: 93 of height and rows of 16 give 5. A list lower than one row still
// counts 1, so paging and MakeVisible keep moving.
int TListBox::VisibleRows() const { return std::max(1, RowsRect().Height() / RowHeight()); }

// 20 items with 5 rows in view give 15; a list that fits gives 0.
int TListBox::LastTopIndex() const { return std::max(0, Count() - VisibleRows()); }

TScrollBarParts TListBox::ScrollBarParts() const {
    const Types::TRect inner = InnerRect();
    const Types::TRect bar{inner.Right - ScrollBarWidth, inner.Top, inner.Right, inner.Bottom};
    // With 20 items and 5 rows the range is 0 to 19 and the page 5, which puts the last position
    // of a standard scroll bar at 15, the same as LastTopIndex.
    return TScrollBarParts(bar, sbVertical, {0, std::max(0, Count() - 1), VisibleRows(), FTopIndex});
}

// With existing false a point on no item gives Count(), the index at which an item would be
// appended; with true it gives -1.
int TListBox::ItemAtPos(Types::TPoint pos, bool existing) const {
    const Types::TRect rows = RowsRect();
    if (!rows.Contains(pos)) return existing ? -1 : Count();
    // With FTopIndex 3 and rows of 16, a point 40 below the top gives 3 + 2 = 5.
    const std::int64_t index = FTopIndex + std::int64_t{pos.Y - rows.Top} / RowHeight();
    if (index < Count()) return static_cast<int>(index);
    return existing ? -1 : Count();
}

Types::TRect TListBox::ItemRect(int index) const {
    const Types::TRect rows = RowsRect();
    const std::int64_t top = rows.Top + (std::int64_t{index} - FTopIndex) * RowHeight();
    // Keeps the top far enough from the limits of int that adding the row height cannot overflow.
    // A row scrolled out of view still gets a rectangle, outside RowsRect.
    const int clampedTop = static_cast<int>(std::clamp<std::int64_t>(top, -0x3FFFFFFF, 0x3FFFFFFF));
    return {rows.Left, clampedTop, rows.Right, clampedTop + RowHeight()};
}

// Scrolling.

void TListBox::SetTopIndex(int value) {
    value = std::clamp(value, 0, LastTopIndex());
    if (value == FTopIndex) return;
    FTopIndex = value;
    Invalidate();
}

// Added in 64 bits and clamped before narrowing, so a huge step stops at the end instead of
// wrapping round.
void TListBox::ScrollBy(int rows) { SetTopIndex(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{FTopIndex} + rows, 0, LastTopIndex()))); }

void TListBox::MakeVisible(int index) {
    // Scrolls as little as needed: an item above becomes the first row, one below the last whole
    // row. With top 0 and 5 rows, item 7 gives top 3. A row that shows only in part counts as out
    // of view.
    if (index < FTopIndex) SetTopIndex(index);
    else if (index >= FTopIndex + VisibleRows()) SetTopIndex(index - VisibleRows() + 1);
}

// What the items tell.

void TListBox::ItemInserted(int index) {
    // An item inserted at or before the caret pushes it down: caret 2 and an insertion at 2 give
    // 3, so it stays with its item. -1 is below every index and stays.
    if (FItemIndex >= index) ++FItemIndex;
    if (FAnchor >= index) ++FAnchor;
    ItemsChanged();
    // While the items are updated their rows are told once, when the update ends.
    if (!FItemsUpdating) Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Inserted, index, 1);
}

void TListBox::ItemDeleted(int index) {
    // Deleting the current item leaves none selected; deleting one before it moves the index along
    // with its item.
    if (FItemIndex == index) FItemIndex = -1;
    else if (FItemIndex > index) --FItemIndex;
    // An anchor on the deleted item falls back to the one before. From 0 it becomes -1, which
    // MoveCaret takes as no anchor.
    if (FAnchor >= index) FAnchor = std::max(-1, FAnchor - 1);
    ItemsChanged();
    if (!FItemsUpdating) Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Deleted, index, 1);
}

void TListBox::ItemsCleared() {
    FItemIndex = -1;
    FAnchor = -1;
    FTopIndex = 0;
    ItemsChanged();
    if (!FItemsUpdating) Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Reset);
}

void TListBox::ItemsChanged() {
    // The caller has already adjusted the caret and the anchor; only clamping and repainting wait
    // for the end of the update.
    if (FItemsUpdating) return;
    FTopIndex = std::clamp(FTopIndex, 0, LastTopIndex());
    Invalidate();
}

void TListBox::SetItemsUpdating(bool updating) {
    // Must be stored before ItemsChanged is called, which returns at once while the flag is set.
    FItemsUpdating = updating;
    if (updating) return;
    ItemsChanged();
    Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Reset);
}

// The user's selection.

void TListBox::UserChanged() {
    Invalidate();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
    // Comes last, so that an OnClick handler finds the new selection in place and may change the
    // list itself.
    Click();
}

// extend: Shift held (a range from the anchor); toggle: Ctrl held or a plain multiple selection.
void TListBox::MoveCaret(int index, bool extend, bool toggle) {
    // Without items the clamp below would get an upper bound of -1, under its lower one.
    if (Count() == 0) return;
    index = std::clamp(index, 0, Count() - 1);
    MakeVisible(index);
    const int old = FItemIndex;
    FItemIndex = index;
    if (!FMultiSelect) {
        FAnchor = index;
        // A single selection reports only a real change, so Down on the last item raises no click.
        if (index != old) UserChanged();
        return;
    }
    if (FExtendedSelect && extend) {
        // The anchor stays, so later ranges turn around it: from anchor 2, Shift to 5 covers 2 to
        // 5, then Shift to 0 covers 0 to 2. Without an anchor the range is the item alone.
        FItems->SelectOnly(FAnchor < 0 ? index : FAnchor, index);
    } else if (toggle) {
        // Flips this item only and keeps the other marks; it also becomes the anchor of the next
        // range.
        FItems->SetSelected(index, !FItems->Selected(index));
        FAnchor = index;
    } else {
        FItems->SelectOnly(index, index);
        FAnchor = index;
    }
    UserChanged();
}

void TListBox::SelectByUser(int index, Controls::TShiftState shift) {
    const bool ctrl = shift.Contains(Controls::ssCtrl), extend = shift.Contains(Controls::ssShift);
    // A plain multiple selection toggles each item clicked.
    const bool toggle = FMultiSelect && (!FExtendedSelect || ctrl);
    MoveCaret(index, extend, toggle);
}

void TListBox::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    if (button != Controls::mbLeft) return;
    TakeFocus(*this);
    // A click ends the prefix being typed, so the next letter starts a new search.
    FTyped.clear();
    if (ScrollBarShown()) {
        int top = FTopIndex;
        // PressRows changes top when the press scrolls. The repaint after it is needed even if top
        // stays, because the pressed part is drawn differently.
        if (FTracker.PressRows(ScrollBarParts(), {x, y}, top) != TScrollBarPart::NoPart) {
            Invalidate();
            SetTopIndex(top);
            return;
        }
    }
    const int index = ItemAtPos({x, y}, true);
    if (index < 0) return;
    // Only a press on an item starts a drag selection; one in the space below the last item
    // changes nothing.
    FSelecting = true;
    SelectByUser(index, shift);
}

void TListBox::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseMove(shift, x, y);
    int target = 0;
    // While a part of the bar is being dragged the movement belongs to it and must not select
    // rows.
    if (FTracker.Drag(ScrollBarParts(), {x, y}, target)) {
        SetTopIndex(target);
        return;
    }
    // Dragging over the rows moves a single selection or extends an extended one.
    if (!FSelecting || (FMultiSelect && !FExtendedSelect)) return;
    // Past the rows' edges, the row at that edge.
    const Types::TRect rows = RowsRect();
    // The right and bottom edges lie outside the rectangle, hence the - 1. The bottom row may be
    // cut off; MoveCaret then scrolls it fully into view, so further moves below the list keep
    // scrolling.
    const int index = ItemAtPos({std::clamp(x, rows.Left, rows.Right - 1), std::clamp(y, rows.Top, rows.Bottom - 1)}, true);
    // Acts only when the row changes, or each small move would raise a click. In an extended
    // selection the range runs from the anchor set by the press.
    if (index >= 0 && index != FItemIndex) MoveCaret(index, FMultiSelect, false);
}

void TListBox::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseUp(button, shift, x, y);
    if (button != Controls::mbLeft) return;
    FSelecting = false;
    if (FTracker.Pressed() != TScrollBarPart::NoPart) {
        FTracker.Release();
        Invalidate();
    }
}

void TListBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_CHAR: WMChar(static_cast<TWMKey&>(message)); break;
        case WM_MOUSEWHEEL: WMMouseWheel(static_cast<TWMMouseWheel&>(message)); break;
        case WM_LBUTTONDBLCLK: {
            Controls::TCustomControl::Dispatch(message);
            const auto& mouse = static_cast<const TWMMouse&>(message);
            // A double click on the scroll bar or below the last item is not passed on as one.
            if (ItemAtPos({mouse.XPos(), mouse.YPos()}, true) >= 0) DblClick();
            break;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            // The focus frame shows only while the list has the focus.
            Invalidate();
            break;
        case CM_FONTCHANGED:
            Controls::TCustomControl::Dispatch(message);
            // Reset before ItemsChanged, which measures the new row height while it clamps the top
            // index.
            FFontRowHeight = 0;
            ItemsChanged();
            break;
        case CM_ENABLEDCHANGED:
            Controls::TCustomControl::Dispatch(message);
            // A list disabled during a drag must not keep a pressed bar part.
            FTracker.Release();
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

// A page key moves the caret to the edge of the rows in view, then a page on.
void TListBox::WMKeyDown(TWMKey& message) {
    const bool shift = Windows::GetKeyState(VK_SHIFT) < 0, ctrl = Windows::GetKeyState(VK_CONTROL) < 0;
    // With 5 rows in view the step is 4: from item 0 Page Down goes to 4, the last row in view,
    // then to 8, with 4 as the first row.
    const int page = std::max(1, VisibleRows() - 1);
    const int caret = std::max(FItemIndex, 0);
    int target = 0;
    switch (message.CharCode()) {
        // Without a current item both arrows go to the first. Targets may leave the range, such as
        // -1 from Up on item 0; they are clamped later.
        case VK_UP: target = FItemIndex < 0 ? 0 : caret - 1; break;
        case VK_DOWN: target = FItemIndex < 0 ? 0 : caret + 1; break;
        case VK_PRIOR: target = caret - page; break;
        case VK_NEXT: target = caret + page; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = Count() - 1; break;
        case VK_SPACE:
            // Space marks the caret's item in a multiple selection.
            if (!FMultiSelect || FItemIndex < 0) return;
            message.Result = 1;
            // Space toggles in a plain multiple selection. In an extended one it selects the item
            // alone, and toggles only with Ctrl.
            MoveCaret(FItemIndex, false, !FExtendedSelect || ctrl);
            return;
        default: return;
    }
    message.Result = 1;
    FTyped.clear();
    // Ctrl moves the caret alone in an extended selection; Shift extends.
    if (FMultiSelect && FExtendedSelect && ctrl && !shift) {
        FItemIndex = std::clamp(target, 0, std::max(0, Count() - 1));
        MakeVisible(FItemIndex);
        // Neither marks nor anchor change and no click is raised, so Ctrl+Space can then toggle
        // the item reached.
        Invalidate();
        return;
    }
    MoveCaret(target, shift, false);
}

void TListBox::WMChar(TWMKey& message) {
    const char32_t ch = static_cast<char32_t>(message.WParam);
    // Control characters and Delete (0x7F) are no text to search for and stay unhandled.
    if (!FAutoComplete || ch < 0x20 || ch == 0x7F) return;
    message.Result = 1;
    TypeAhead(ch);
}

// Letters typed within TypeAheadMs of each other build a prefix; the same letter typed again
// steps through the items it begins.
void TListBox::TypeAhead(char32_t ch) {
    const std::uint32_t now = Forms::Application->HasScreen() ? Forms::Application->Screen().NowMs() : 0;
    // Unsigned subtraction stays right when the clock wraps: 5 minus 0xFFFFFFFB is 10.
    if (now - FTypedAt > TypeAheadMs) FTyped.clear();
    FTypedAt = now;
    System::String letter;
    Graphics::AppendUtf8(letter, ch);
    // Compared before the letter is added, since afterwards a second "b" would have made the
    // prefix "bb".
    const bool repeated = FTyped == letter;
    // A run of one letter searches by that letter alone; the list keeps its length bounded.
    if (!repeated && FTyped.size() < 256) FTyped += letter;
    // A first or repeated letter starts after the caret, a longer prefix at the caret itself. With
    // Anna, Bea, Ben and caret 0, "B" finds Bea; "e" makes "Be", and Bea still fits; "n" makes
    // "Ben" and moves on.
    const int start = std::max(FItemIndex, 0) + (repeated || FTyped == letter ? 1 : 0);
    // From the last of 4 items, 4 % 4 starts again at 0; the max avoids dividing by zero in an
    // empty list.
    const int found = FItems->FindPrefix(FTyped, start % std::max(Count(), 1));
    if (found >= 0) MoveCaret(found, false, false);
}

void TListBox::WMMouseWheel(TWMMouseWheel& message) {
    if (!Enabled() || !ScrollBarShown()) return;
    const int notches = message.WheelDelta() / WHEEL_DELTA;
    // A positive delta scrolls up: two notches (240) give -6 rows.
    ScrollBy(-notches * WheelRows);
    message.Result = 1;
}

// Painting: the border, the rows in view, what lies below the last, and the scroll bar.

void TListBox::PaintRow(Graphics::TCanvas& canvas, int index, const Types::TRect& row) {
    const bool selected = Selected(index);
    TOwnerDrawState state;
    if (selected) state << odSelected;
    if (!Enabled()) state << odDisabled;
    if (Focused() && index == FItemIndex) state << odFocused;
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(selected ? Graphics::clHighlight : Color());
    // The font is set before its colour, since setting it afterwards would undo the selected or
    // disabled colour.
    canvas.SetFont(*Font());
    if (selected) canvas.Font().SetColor(Graphics::clHighlightText);
    else if (!Enabled()) canvas.Font().SetColor(Graphics::clGrayText);
    // The background is filled before OnDrawItem runs, so a handler that draws only text still
    // gets a clean row.
    canvas.FillRect(row);
    // An owner-drawn list without a handler draws its items as plain text.
    if (FStyle != lbStandard && OnDrawItem) {
        OnDrawItem(this, index, row, state);
    } else {
        Types::TRect text = row;
        text.Left += TextMargin;
        text.Right -= TextMargin;
        const int flags = DrawTextBiDiModeFlags(
            static_cast<int>(Windows::DT_SINGLELINE | Windows::DT_VCENTER | Windows::DT_NOPREFIX));
        // With a clear brush the text is drawn over the row's fill without a background of its
        // own.
        canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
        const System::String item = FItems->Strings(index);
        Windows::DrawTextA(canvas.Handle(), item.c_str(), static_cast<int>(item.size()), &text, static_cast<unsigned>(flags));
    }
    // Drawn last, so it also lies over what a handler has drawn.
    if (state.Contains(odFocused)) DrawFocusFrame(canvas, row);
}

void TListBox::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect rect = ClientRect();
    if (FBorderStyle == Forms::bsSingle) DrawSunkenField(canvas, rect);
    const Types::TRect rows = RowsRect();
    const int height = RowHeight();
    int top = rows.Top;
    for (int index = FTopIndex; index < Count() && top < rows.Bottom; ++index, top += height) {
        // The last row in view may show in part; the border is not drawn over.
        Types::TRect row{rows.Left, top, rows.Right, std::min(top + height, rows.Bottom)};
        PaintRow(canvas, index, row);
    }
    // Set again because the rows leave the brush clear, or as a handler last set it.
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(Color());
    if (top < rows.Bottom) canvas.FillRect({rows.Left, top, rows.Right, rows.Bottom});
    if (ScrollBarShown()) DrawScrollBar(canvas, ScrollBarParts(), FTracker.Pressed(), Enabled());
}

// Every change of its look invalidates it, unless its owner draws the items.
bool TListBox::LookKey(Controls::TLookKey& key) const {
    if (FStyle != lbStandard || ComponentState().Contains(Classes::csDesigning)) return false;
    key.State = 0;
    return true;
}

Controls::TAccessibleDescription TListBox::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::List;
    if (FMultiSelect) description.States |= Controls::asMultiSelectable;
    // Describes the caret's item, which in a multiple selection need not be marked.
    if (FItemIndex >= 0) description.Description = FItems->Strings(FItemIndex);
    return description;
}

}  // namespace Stdctrls
