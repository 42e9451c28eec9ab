// The bridge library, libzaqaccessibility.so, which links ATK and its AT-SPI bridge: opened only when
// the program publishes to a screen reader, so that no other program loads GLib.
#pragma once

#include "vcl/accessibility/AccessibleTreeCalls.h"

namespace Accessibility {

class TBridgeLibrary {
public:
    // Looks beside the program's own lib folder (../lib, as a build or an installation lays it
    // out), then beside the program, then where the system looks; opened once and kept. Raises
    // Sysutils::Exception when it is nowhere.
    static TZaqStartBridge StartFunction();
};

}  // namespace Accessibility
