// Initialising the class library's units in dependency order and finalising them in reverse.
#include "HostUnits.h"

#include "rtl/Units.h"

namespace Designer {

THostUnits::THostUnits() {
    for (const System::TUnitInfo& unit : System::ClassLibraryUnits())
        System::ClassLibraryUnitEntry(unit.Name)->Initialization();
}

THostUnits::~THostUnits() {
    const auto& units = System::ClassLibraryUnits();
    for (auto it = units.rbegin(); it != units.rend(); ++it) System::ClassLibraryUnitEntry(it->Name)->Finalization();
}

}  // namespace Designer
