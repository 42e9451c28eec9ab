// The class library's units as a package lists them: each unit's start-up and shut-down work runs
// behind its own count, so a unit listed by the host and by any number of packages works once.
#pragma once

#include <vector>

#include "rtl/Module.h"

namespace System {

/// One unit of the class library and its work; most units have none beyond being counted.
struct TUnitInfo {
    const char* Name;
    void (*Initialization)();
    void (*Finalization)();
};

// The class library's units in dependency order (a unit comes after those it uses).
const std::vector<TUnitInfo>& ClassLibraryUnits();

// The start-up and shut-down pair of a unit, the same address on every call: the first Initialization
// runs the unit's work, the last Finalization its shut-down. Names ignore case; nullptr when the class
// library has no unit of that name.
const Classes::TUnitEntry* ClassLibraryUnitEntry(const char* unitName);

// How many users a unit has now (initialisations not yet finalised); -1 for an unknown unit.
int ClassLibraryUnitInitCount(const char* unitName);

}  // namespace System
