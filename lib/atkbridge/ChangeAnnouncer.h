// What the controls announce, told to the bus as ATK's signals: property changes of the name and
// description, state changes, focus, window activation and children that come and go. A control
// whose object nobody asked for yet has nothing to tell, except when it takes the focus.
#pragma once

#include "vcl/accessibility/AccessibleTreeCalls.h"

namespace Atkbridge {

class TChangeAnnouncer {
public:
    static void Announce(TZaqNode node, int change);
    // Lets go of the item last heard focused.
    static void Clear();
};

}  // namespace Atkbridge
