// ATK's answers for the whole toolkit: the root of the tree (which the AT-SPI bridge asks for when
// it starts) and the toolkit's name and version.
#pragma once

namespace Atkbridge {

class TToolkitUtil {
public:
    // Puts our answers into ATK's utility class; false when ATK could not tell the bridge of events.
    static bool Install();
};

}  // namespace Atkbridge
