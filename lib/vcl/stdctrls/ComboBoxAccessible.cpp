// A combo box's items as a screen reader reads them: one list below the combo box, its items
// keyed by their index past the list's key, shown while the list is down.
#include "vcl/stdctrls/ComboBox.h"

namespace Stdctrls {

int TComboBox::AccessibleItemCount(TKey parent) const {
    if (parent == TopLevel) return 1;
    return parent == ListKey ? FItems->Count() : 0;
}

Controls::TAccessibleItems::TKey TComboBox::AccessibleItemAt(TKey parent, int index) const {
    return parent == TopLevel ? ListKey : index + 1;
}

bool TComboBox::AccessibleItemPlace(TKey key, TKey& parent, int& index) const {
    if (key == ListKey) {
        parent = TopLevel;
        index = 0;
        return true;
    }
    if (key < 1 || key > FItems->Count()) return false;
    parent = ListKey;
    index = static_cast<int>(key - 1);
    return true;
}

Controls::TAccessibleDescription TComboBox::DescribeAccessibleItem(TKey key) const {
    Controls::TAccessibleDescription description;
    if (Enabled()) description.States |= Controls::asEnabled;
    if (key == ListKey) {
        description.Role = Controls::TAccessibleRole::List;
        if (FDropDown) {
            description.States |= Controls::asVisible | Controls::asShowing;
            description.Extents = FList->AccessibleExtents(FList->ClientRect());
        }
        return description;
    }
    const int index = static_cast<int>(key - 1);
    // An item asked for after it went reads as nothing, rather than raising into the bridge.
    if (index < 0 || index >= FItems->Count()) return {};
    description.Role = Controls::TAccessibleRole::ListItem;
    description.Name = FItems->Strings(index);
    if (index == FItemIndex) description.States |= Controls::asSelected;
    if (FList && index < FList->Count()) {
        const Controls::TAccessibleDescription row = FList->DescribeAccessibleItem(index);
        description.States |= row.States & (Controls::asVisible | Controls::asShowing);
        description.Extents = row.Extents;
        if (index == FList->ItemIndex() && Focused()) description.States |= Controls::asFocused;
    }
    return description;
}

bool TComboBox::SelectAccessibleItem(int index, bool selected) {
    if (index < 0 || index >= FItems->Count() || !Enabled()) return false;
    // The chosen item is changed, never emptied, as a user's choice cannot empty it.
    if (!selected) return index != FItemIndex;
    if (index != FItemIndex) ChooseByUser(index);
    return true;
}

bool TComboBox::AccessibleFocusedItem(TKey& key) const {
    if (!FList || !Focused() || FList->ItemIndex() < 0) return false;
    key = FList->ItemIndex() + 1;
    return true;
}

}  // namespace Stdctrls
