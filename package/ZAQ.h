// The package unit of ZAQ: what a host finds in libZAQ.so besides the picture button's unit.
#pragma once

#include "rtl/Module.h"

// Looked up by name with dlsym: run the unit table's start-ups, run its shut-downs, and the table.
extern "C" {
__attribute__((visibility("default"))) void Initialize();
__attribute__((visibility("default"))) void Finalize();
__attribute__((visibility("default"))) const Classes::TPackageInfoTable* GetPackageInfoTable();
}

namespace Zaq {

// The module entry: reason 1 when the object is loaded, 0 when it is unloaded. Records the module
// in the class library's module list and takes it out again; returns 1.
int initialization(Classes::HMODULE instance, int reason);

}  // namespace Zaq
