// The tree the bridge library publishes: the calls the class library handed it at start.
#pragma once

#include "vcl/accessibility/AccessibleTreeCalls.h"

namespace Atkbridge {

void UseTree(const TZaqTreeCalls* tree);
const TZaqTreeCalls& Tree();

// The node's description, read now.
TZaqNodeDescription DescribeNode(TZaqNode node);
// The node's text as it is read now, or nullptr when it holds none.
const char* NodeText(TZaqNode node, TZaqTextPlace* place);
// The node selects among its items.
bool NodeSelects(TZaqNode node);
// The item with the focus inside the node, or nullptr.
TZaqNode FocusedItem(TZaqNode node);
// The node a tree's row hangs from, or nullptr.
TZaqNode RowParent(TZaqNode node);

}  // namespace Atkbridge
