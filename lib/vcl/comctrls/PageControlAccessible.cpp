// A page control's tabs as a screen reader reads them: page tabs keyed by their pages' addresses,
// each with its page below it, as a toolkit's notebook shows them.
#include "vcl/comctrls/PageControl.h"

namespace Comctrls {

int TPageControl::IndexOfKey(TKey key) const {
    for (int i = 0; i < PageCount(); ++i)
        if (KeyOf(Pages(i)) == key) return i;
    return -1;
}

int TPageControl::AccessibleItemCount(TKey parent) const { return parent == TopLevel ? PageCount() : 0; }

Controls::TAccessibleItems::TKey TPageControl::AccessibleItemAt(TKey, int index) const { return KeyOf(Pages(index)); }

bool TPageControl::AccessibleItemPlace(TKey key, TKey& parent, int& index) const {
    index = IndexOfKey(key);
    parent = TopLevel;
    return index >= 0;
}

Controls::TAccessibleDescription TPageControl::DescribeAccessibleItem(TKey key) const {
    Controls::TAccessibleDescription description;
    const int index = IndexOfKey(key);
    if (index < 0) return description;
    const TTabSheet* page = Pages(index);
    description.Role = Controls::TAccessibleRole::PageTab;
    description.Name = Controls::CaptionWithoutAccelerator(page->Caption());
    description.Description = page->Hint();
    if (Enabled()) description.States |= Controls::asEnabled;
    if (TabStop()) description.States |= Controls::asFocusable;
    if (page == FActivePage) description.States |= Controls::asSelected;
    if (page == FActivePage && Focused()) description.States |= Controls::asFocused;
    // Every tab shows while the control does, whether its page does or not.
    if (IsShowing()) description.States |= Controls::asVisible | Controls::asShowing;
    description.Extents = AccessibleExtents(TabRect(index));
    description.Actions = {"click"};
    return description;
}

bool TPageControl::DoAccessibleItemAction(TKey key, int action) {
    const int index = IndexOfKey(key);
    if (index < 0 || action != 0 || !Enabled()) return false;
    ChangeTo(Pages(index));
    return true;
}

Controls::TControl* TPageControl::AccessibleItemControl(TKey key) const {
    const int index = IndexOfKey(key);
    return index < 0 ? nullptr : Pages(index);
}

bool TPageControl::AccessibleItemOfControl(const Controls::TControl* control, TKey& key) const {
    const int index = IndexOfKey(KeyOf(dynamic_cast<const TTabSheet*>(control)));
    if (index < 0) return false;
    key = KeyOf(Pages(index));
    return true;
}

bool TPageControl::SelectAccessibleItem(int index, bool selected) {
    if (index < 0 || index >= PageCount() || !Enabled()) return false;
    // One page always shows: a tab is chosen, never left unchosen.
    if (!selected) return Pages(index) != FActivePage;
    ChangeTo(Pages(index));
    return true;
}

bool TPageControl::AccessibleFocusedItem(TKey& key) const {
    if (!Focused() || !FActivePage) return false;
    key = KeyOf(FActivePage);
    return true;
}

}  // namespace Comctrls
