// Work that shares the application's loop without the loop knowing it: a companion is started when
// the loop starts, gets a turn in every round and names what the loop's sleep must wake for. A layer below
// the forms registers the way to start one at start-up, as picture kinds register themselves.
#pragma once

#include <memory>

#include "vcl/screen/WaitSet.h"

namespace Forms {

class TApplication;

/// Work that shares the application's loop: started with it, given a turn in every round, and able to shorten
/// its idle wait.
class TLoopCompanion {
public:
    virtual ~TLoopCompanion() = default;
    // Does what is ready now without waiting; true when there was something.
    virtual bool DispatchPending() = 0;
    // Adds the descriptors whose readiness means work for it, and limits the sleep when it has a
    // time of its own; adding nothing lets the loop sleep until other work arrives.
    virtual void AddWaits(Screens::TWaitSet& set) = 0;
};

// Returns the companion to run beside this application's loop, or nullptr when none is wanted.
using TLoopCompanionStart = std::unique_ptr<TLoopCompanion> (*)(TApplication& application);

void RegisterLoopCompanion(TLoopCompanionStart start);

}  // namespace Forms
