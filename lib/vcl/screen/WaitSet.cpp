// The loop's wait on descriptors.
#include "vcl/screen/WaitSet.h"

#include <algorithm>

namespace Screens {

// Gathers descriptors, one entry for each with its events merged, and the shortest limit asked
// for, then hands both to poll; AddWake goes through Add but remembers its descriptor so that
// WatchesMoreThanWake can discount it.
void TWaitSet::Add(int descriptor, short events) {
    if (descriptor < 0) return;
    for (pollfd& entry : FDescriptors)
        if (entry.fd == descriptor) {
            entry.events = static_cast<short>(entry.events | events);
            return;
        }
    FDescriptors.push_back({descriptor, events, 0});
}

void TWaitSet::AddWake(int descriptor) {
    FWake = descriptor;
    Add(descriptor, POLLIN);
}

void TWaitSet::Limit(int ms) {
    ms = std::max(0, ms);
    FTimeoutMs = FTimeoutMs < 0 ? ms : std::min(FTimeoutMs, ms);
}

bool TWaitSet::WatchesMoreThanWake() const {
    return std::any_of(FDescriptors.begin(), FDescriptors.end(), [this](const pollfd& entry) { return entry.fd != FWake; });
}

void TWaitSet::Poll(int ms) {
    // With a limit of 200, Poll(50) waits 50 and Poll(-1) waits 200; with neither set, -1 reaches
    // poll, which then sleeps without a time limit.
    const int timeout = ms < 0 ? FTimeoutMs : FTimeoutMs < 0 ? ms : std::min(ms, FTimeoutMs);
    poll(FDescriptors.data(), FDescriptors.size(), timeout);
}

}  // namespace Screens
