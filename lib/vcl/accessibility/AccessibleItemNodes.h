// The item nodes made so far, by control and key: an item's node is made only when the bridge asks
// for it, so a list of any length holds as many as a screen reader looked at. The nodes follow
// what the controls tell of their items: keys move with inserted and deleted rows, and a node whose
// item is gone is handed to the caller (to be told Removed) before it is freed.
#pragma once

#include <cstddef>

#include "vcl/accessibility/AccessibleItemNode.h"

namespace Accessibility {

class TAccessibleItemNodes {
public:
    using TGone = void (*)(TAccessibleItemNode* node);

    // The node's item node while it lives; nullptr for any other node.
    static TAccessibleItemNode* Find(const void* node);
    // The item's node, made on first use.
    static TAccessibleItemNode* Get(Controls::TControl& owner, Controls::TAccessibleItems::TKey key);
    // The item's node if it was made.
    static TAccessibleItemNode* Existing(Controls::TControl& owner, Controls::TAccessibleItems::TKey key);
    // Follows a change the control told of its items; each node that leaves is handed to `gone` first.
    static void Follow(Controls::TControl& owner, Controls::TAccessibleItemChange change,
                       Controls::TAccessibleItems::TKey key, int count, TGone gone);
    // The control leaves the tree: every node of its items leaves, handed to `gone` first.
    static void DropOwner(const Controls::TControl& owner, TGone gone);
    // Every node is freed, untold.
    static void Clear();
    // How many live now.
    static std::size_t Count();
};

}  // namespace Accessibility
