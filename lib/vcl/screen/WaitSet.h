// What the application's loop waits on when it has nothing to do: the descriptors that become ready
// when input or work arrives (the screen's connection, the loop's wake signal, a bus), and the
// longest it may sleep, which only something with a time of its own (a timer) sets.
#pragma once

#include <poll.h>

#include <vector>

namespace Screens {

/// The descriptors the application's loop sleeps on until one is ready.
class TWaitSet {
public:
    // `events` as for poll: POLLIN, POLLOUT.
    void Add(int descriptor, short events);
    // The wake signal, kept apart so that a screen whose wait cannot take descriptors knows that
    // this one reaches it another way (TScreenBackend::Wake).
    void AddWake(int descriptor);
    // Sleeps at most `ms` (0: not at all); the shortest limit wins.
    void Limit(int ms);
    // -1: no limit.
    int TimeoutMs() const { return FTimeoutMs; }
    // Whether any descriptor besides the wake signal is to be watched.
    bool WatchesMoreThanWake() const;

    // Waits until a descriptor is ready or the limit passes (at most `ms` when that is shorter,
    // -1: the set's own limit); a signal ends the wait early. Whoever owns a descriptor reads it.
    void Poll(int ms = -1);

private:
    std::vector<pollfd> FDescriptors;
    int FWake = -1;
    int FTimeoutMs = -1;
};

}  // namespace Screens
