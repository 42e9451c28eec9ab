// The bridge library, libzaqaccessibility.so, which links ATK and its AT-SPI bridge: opened only when
// the program publishes to a screen reader, so that no other program loads GLib.
#pragma once

#include "vcl/accessibility/AccessibleTreeCalls.h"

namespace Accessibility {

class TBridgeLibrary {
public:
    // Looks in the zaq folder beside the shared class library (as an installation lays it out),
    // in the program's ../lib (as the build does), beside the program, in the folder of the
    // installation the program was built against, in the one this library was built for, then
    // where the system looks; opened once and kept. Raises
    // Sysutils::Exception when it is nowhere.
    static TZaqStartBridge StartFunction();
};

}  // namespace Accessibility
