// One item of a control (a row, a node, a tab) as a node of the tree the bridge library reads: made
// when the bridge first asks for that item, kept until the item is gone, then told Removed and freed.
#pragma once

#include "rtl/ObjectWatch.h"
#include "vcl/controls/AccessibleItems.h"
#include "vcl/controls/Control.h"

namespace Accessibility {

struct TAccessibleItemNode {
    System::TWatch<Controls::TControl> Owner;  // cleared should the control go untold
    Controls::TAccessibleItems::TKey Key;

    Controls::TAccessibleItems* Items() const { return Owner ? Owner->AccessibleItems() : nullptr; }
};

}  // namespace Accessibility
