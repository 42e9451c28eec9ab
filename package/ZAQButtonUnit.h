// The picture button unit's own start-up and shut-down entries in the package's unit table.
#pragma once

#include "ButtonTypes.h"

namespace Zaqbutton {

// They only count: the unit's classes register themselves when the package is loaded.
ZAQBUTTON_API void initialization();
ZAQBUTTON_API void Finalization();

}  // namespace Zaqbutton
