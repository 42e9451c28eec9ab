// Work that shares the application's loop without the loop knowing it: a companion is started when
// the loop starts, gets a turn in every round and may shorten the loop's idle wait. A layer below
// the forms registers the way to start one at start-up, as picture kinds register themselves.
#pragma once

#include <memory>

namespace Forms {

class TApplication;

/// Work that shares the application's loop: started with it, given a turn in every round, and able to shorten
/// its idle wait.
class TLoopCompanion {
public:
    virtual ~TLoopCompanion() = default;
    // Does what is ready now without waiting; true when there was something.
    virtual bool DispatchPending() = 0;
    // How long the loop may wait for input while idle, given its own wait.
    virtual int IdleWaitMs(int loopWaitMs) const = 0;
};

// Returns the companion to run beside this application's loop, or nullptr when none is wanted.
using TLoopCompanionStart = std::unique_ptr<TLoopCompanion> (*)(TApplication& application);

void RegisterLoopCompanion(TLoopCompanionStart start);

}  // namespace Forms
