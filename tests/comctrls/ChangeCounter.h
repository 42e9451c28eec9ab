// Counts the notifications an event hands it.
#pragma once

#include "rtl/Closure.h"
#include "rtl/Object.h"

namespace Testing {

struct TChangeCounter : System::TObject {
    int Count = 0;
    void Changed(System::TObject*) { ++Count; }
    System::TNotifyEvent Event() { return System::TNotifyEvent(this, &TChangeCounter::Changed); }
};

}  // namespace Testing
