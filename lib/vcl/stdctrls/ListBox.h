// A list of strings to choose from: one or many selected, by pointer (with Shift and Ctrl where the
// selection extends), by keys (arrows, PageUp/PageDown, Home/End, and the first letters typed) and
// scrolled by its vertical scroll bar and the wheel; drawn by itself or, owner-drawn, by OnDrawItem.
// Only the rows in view are drawn, so a list of any length scrolls at the cost of its visible rows.
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/controls/AccessibleItems.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ListBoxStrings.h"
#include "vcl/stdctrls/OwnerDrawState.h"
#include "vcl/stdctrls/ScrollBarTracker.h"

namespace Stdctrls {

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
using enum TListBoxStyle;

/// A scrolling list of strings with single or multiple selection, sorting and owner drawing.
class TListBox : public Controls::TCustomControl, public Controls::TAccessibleItems {
    ZAQ_DECLARE_CLASS(TListBox)
public:
    // The width of its scroll bar, and the gap type-ahead waits before it starts a new word.
    static constexpr int ScrollBarWidth = 16;
    static constexpr std::uint32_t TypeAheadMs = 1000;

    explicit TListBox(Classes::TComponent* owner);
    ~TListBox() override;

    TListBoxStrings* Items() const { return FItems.get(); }
    void SetItems(Classes::TStrings* value) { FItems->Assign(value); }
    int Count() const { return FItems->Count(); }

    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    Forms::TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(Forms::TFormBorderStyle value);  // bsNone or bsSingle
    // The rows' height when owner-drawn; a standard list takes its font's line height.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    // With MultiSelect: Shift extends from the anchor and Ctrl toggles, as lists of files select.
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    // Typing the first letters of an item selects it.
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }

    // The selected item (with MultiSelect, the one with the focus rectangle); -1 when none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    void ClearSelection();
    void SelectAll();
    // The first row in view.
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int value);
    // The item at a client point; with existing false, past the last item gives Count().
    int ItemAtPos(Types::TPoint pos, bool existing) const;
    Types::TRect ItemRect(int index) const;
    // Rows that fit whole in the list's area (at least one).
    int VisibleRows() const;

    TDrawItemEvent OnDrawItem;
    TDrawItemEvent GetOnDrawItem() const { return OnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent e) { OnDrawItem = e; }

    void Dispatch(Messages::TMessage& message) override;
    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
    // Its rows, each keyed by its index.
    Controls::TAccessibleItems* AccessibleItems() override { return this; }
    int AccessibleItemCount(TKey parent) const override;
    TKey AccessibleItemAt(TKey parent, int index) const override;
    bool AccessibleItemPlace(TKey key, TKey& parent, int& index) const override;
    Controls::TAccessibleDescription DescribeAccessibleItem(TKey key) const override;
    int AccessibleSelectionCount() const override;
    int AccessibleSelectedIndex(int nth) const override;
    bool SelectAccessibleItem(int index, bool selected) override;
    bool AccessibleFocusedItem(TKey& key) const override;

    // Told by the items.
    void ItemInserted(int index);
    void ItemDeleted(int index);
    void ItemsCleared();
    void ItemsChanged();
    void SetItemsUpdating(bool updating);

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    int RowHeight() const;
    // The client area inside the border, and within it the rows' and the scroll bar's.
    Types::TRect InnerRect() const;
    Types::TRect RowsRect() const;
    bool ScrollBarShown() const;
    TScrollBarParts ScrollBarParts() const;
    int LastTopIndex() const;
    void ScrollBy(int rows);
    void MakeVisible(int index);
    // Moves the caret as a user does, selecting as the mode and the keys held say, then tells OnClick.
    void MoveCaret(int index, bool extend, bool toggle);
    void SelectByUser(int index, Controls::TShiftState shift);
    void UserChanged();
    void TypeAhead(char32_t ch);
    void PaintRow(Graphics::TCanvas& canvas, int index, const Types::TRect& row);
    void WMKeyDown(Messages::TWMKey& message);
    void WMChar(Messages::TWMKey& message);
    void WMMouseWheel(Messages::TWMMouseWheel& message);

    std::unique_ptr<TListBoxStrings> FItems;
    TListBoxStyle FStyle = lbStandard;
    Forms::TFormBorderStyle FBorderStyle = Forms::bsSingle;
    int FItemHeight = 16;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSorted = false;
    bool FAutoComplete = true;
    int FItemIndex = -1;
    int FAnchor = -1;  // where Shift extends the selection from
    int FTopIndex = 0;
    bool FItemsUpdating = false;
    mutable int FFontRowHeight = 0;  // measured on first use, forgotten when the font changes
    bool FSelecting = false;         // the left button is held over the rows
    TScrollBarTracker FTracker;
    System::String FTyped;
    std::uint32_t FTypedAt = 0;
};

}  // namespace Stdctrls
