// The picture button unit's counted start-up and shut-down, listed last in the package's unit table.
#include "ZAQButtonUnit.h"

#include "rtl/Module.h"

namespace Zaqbutton {

namespace {
Classes::TUnitCounter& Counter() {
    static Classes::TUnitCounter counter;
    return counter;
}
}  // namespace

void initialization() { Counter().Enter(); }

void Finalization() { Counter().Leave(); }

}  // namespace Zaqbutton
