// The tree the bridge library publishes: the calls the class library handed it at start.
#pragma once

#include "vcl/accessibility/AccessibleTreeCalls.h"

namespace Atkbridge {

void UseTree(const TZaqTreeCalls* tree);
const TZaqTreeCalls& Tree();

// The node's description, read now.
TZaqNodeDescription DescribeNode(TZaqNode node);

}  // namespace Atkbridge
