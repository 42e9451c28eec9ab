// Watches of objects across calls into user code.
#include "rtl/ObjectWatch.h"

#include "rtl/Object.h"

namespace System {

void TObjectWatch::Watch(TObject* object) {
    if (object == FObject) return;
    // Leaves the old list first; a node without a previous one is the head, so the object's own
    // pointer moves.
    if (FObject) {
        if (FPrevious) FPrevious->FNext = FNext;
        else FObject->FWatches = FNext;
        if (FNext) FNext->FPrevious = FPrevious;
        FPrevious = FNext = nullptr;
    }
    FObject = object && !object->FWatchesReleased ? object : nullptr;
    if (!FObject) return;
    FNext = FObject->FWatches;
    if (FNext) FNext->FPrevious = this;
    FObject->FWatches = this;
}

void TObject::ReleaseWatches() {
    // Set before the list is emptied, so a watch requested later in the destruction stays empty
    // instead of linking to a dying object.
    FWatchesReleased = true;
    while (TObjectWatch* watch = FWatches) {
        FWatches = watch->FNext;
        watch->FObject = nullptr;
        watch->FPrevious = watch->FNext = nullptr;
    }
}

}  // namespace System
