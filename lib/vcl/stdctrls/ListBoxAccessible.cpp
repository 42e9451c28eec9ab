// A list box's rows as a screen reader reads them: list items keyed by their index, described
// only when asked, so that a list of any length costs only the rows a reader looks at.
#include "vcl/stdctrls/ListBox.h"

namespace Stdctrls {

int TListBox::AccessibleItemCount(TKey parent) const { return parent == TopLevel ? Count() : 0; }

Controls::TAccessibleItems::TKey TListBox::AccessibleItemAt(TKey, int index) const { return index; }

bool TListBox::AccessibleItemPlace(TKey key, TKey& parent, int& index) const {
    if (key < 0 || key >= Count()) return false;
    parent = TopLevel;
    index = static_cast<int>(key);
    return true;
}

Controls::TAccessibleDescription TListBox::DescribeAccessibleItem(TKey key) const {
    Controls::TAccessibleDescription description;
    // A row asked for after it went reads as nothing, rather than raising into the bridge.
    if (key < 0 || key >= Count()) return description;
    description.Role = Controls::TAccessibleRole::ListItem;
    const int index = static_cast<int>(key);
    description.Name = FItems->Strings(index);
    if (Enabled()) description.States |= Controls::asEnabled;
    if (TabStop()) description.States |= Controls::asFocusable;
    if (Selected(index)) description.States |= Controls::asSelected;
    if (index == FItemIndex && Focused()) description.States |= Controls::asFocused;
    // Only the rows in view show, as a toolkit's list exposes them.
    if (index >= FTopIndex && index < FTopIndex + VisibleRows() && IsShowing()) {
        description.States |= Controls::asVisible | Controls::asShowing;
        description.Extents = AccessibleExtents(ItemRect(index));
    }
    return description;
}

int TListBox::AccessibleSelectionCount() const {
    if (FMultiSelect) return SelCount();
    return FItemIndex >= 0 ? 1 : 0;
}

int TListBox::AccessibleSelectedIndex(int nth) const {
    if (nth < 0) return -1;
    if (!FMultiSelect) return nth == 0 ? FItemIndex : -1;
    for (int i = 0; i < Count(); ++i)
        if (FItems->Selected(i) && nth-- == 0) return i;
    return -1;
}

bool TListBox::SelectAccessibleItem(int index, bool selected) {
    if (index < 0 || index >= Count() || !Enabled()) return false;
    if (Selected(index) == selected) return true;
    // A single selection is moved, never emptied, as a user's click cannot empty it.
    if (!FMultiSelect && !selected) return false;
    MoveCaret(index, false, FMultiSelect);
    return true;
}

bool TListBox::AccessibleFocusedItem(TKey& key) const {
    if (!Focused() || FItemIndex < 0) return false;
    key = FItemIndex;
    return true;
}

}  // namespace Stdctrls
