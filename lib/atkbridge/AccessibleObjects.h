// The accessible objects made so far, one per node, made when the bus first asks for a node (or
// hears of it) and kept until its control is announced gone.
#pragma once

#include <atk/atk.h>

#include "vcl/accessibility/AccessibleTreeCalls.h"

namespace Atkbridge {

class TAccessibleObjects {
public:
    // The application's object, the root of the tree.
    static AtkObject* Root();
    // The node's object, made with its parents' on first use; nullptr for none or a node outside
    // the tree. The reference stays with this table.
    static AtkObject* Get(TZaqNode node);
    // The node's object if it was made.
    static AtkObject* Find(TZaqNode node);
    // The node is gone: its object and those below it turn defunct and leave the table.
    static void Forget(TZaqNode node);
    // Every object leaves the table, the root too.
    static void Clear();
};

}  // namespace Atkbridge
