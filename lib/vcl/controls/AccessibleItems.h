// The items inside a control that a screen reader reads and that are not controls themselves: a
// list's rows, a tree's nodes, a page control's tabs, a combo box's list and its items. The control
// names each by a key of its own choosing (a row's index, a node's address), and answers for it only
// while asked: nothing is made per item until the accessibility layer asks for that one.
#pragma once

#include <cstdint>

#include "vcl/controls/AccessibleDescription.h"

namespace Controls {

/// The items a control shows a screen reader inside itself, named by keys, with their selection.
class TAccessibleItems {
public:
    using TKey = std::intptr_t;
    // The control itself, as the parent of its first level of items.
    static constexpr TKey TopLevel = -1;

    virtual ~TAccessibleItems() = default;

    virtual int AccessibleItemCount(TKey parent) const = 0;
    // The key of the item at an index below `parent`, the index in range.
    virtual TKey AccessibleItemAt(TKey parent, int index) const = 0;
    // Where the item is now; false when it is gone.
    virtual bool AccessibleItemPlace(TKey key, TKey& parent, int& index) const = 0;
    virtual TAccessibleDescription DescribeAccessibleItem(TKey key) const = 0;
    virtual bool DoAccessibleItemAction([[maybe_unused]] TKey key, [[maybe_unused]] int action) { return false; }
    // The control shown as the item's one child (a tab's page), or nullptr.
    virtual TControl* AccessibleItemControl([[maybe_unused]] TKey key) const { return nullptr; }
    // The row a tree's row hangs from (TopLevel for a top one), which readers tell its level by;
    // false for items that hang from none.
    virtual bool AccessibleItemRowParent([[maybe_unused]] TKey key, [[maybe_unused]] TKey& parent) const {
        return false;
    }
    // The item a child control is shown under; false when it is under none.
    virtual bool AccessibleItemOfControl([[maybe_unused]] const TControl* control, [[maybe_unused]] TKey& key) const {
        return false;
    }

    // The items whose selection the control's own selection stands for: those below this parent.
    virtual TKey AccessibleSelectionParent() const { return TopLevel; }
    virtual int AccessibleSelectionCount() const = 0;
    // The index below the selection parent of the nth selected item, or -1.
    virtual int AccessibleSelectedIndex(int nth) const = 0;
    // Selects or deselects the item at an index below the selection parent as a user's click or keys do.
    virtual bool SelectAccessibleItem(int index, bool selected) = 0;
    // The item with the keyboard's focus (the list's caret while the list has the focus); false for none.
    virtual bool AccessibleFocusedItem(TKey& key) const = 0;
};

// What changed among a control's items, for the layer to follow: rows inserted or deleted at an
// index (the keys of those after them move), one item gone by its key, every item's place to be
// looked up again, every item gone, an item expanded or collapsed, or items added or changed that
// leave every key as it was.
enum class TAccessibleItemChange { Inserted, Deleted, Gone, Moved, Reset, Expanded, Changed };

using TAccessibleItemHook = void (*)(TControl& control, TAccessibleItemChange change, TAccessibleItems::TKey key,
                                     int count);

void SetAccessibleItemHook(TAccessibleItemHook hook);
// For Inserted and Deleted the key is the first row's index; count is the number of rows.
void AnnounceAccessibleItems(TControl& control, TAccessibleItemChange change, TAccessibleItems::TKey key = 0,
                             int count = 0);

}  // namespace Controls
