// What the session's accessibility bus says of itself: whether accessibility is enabled or a screen
// reader runs (org.a11y.Status on org.a11y.Bus). The bus is not started for the question: when no one
// has started it, no screen reader is there.
#pragma once

#include <memory>

#include "vcl/screen/WaitSet.h"

namespace Accessibility {

class TAccessibilityStatus {
public:
    // IsEnabled or ScreenReaderEnabled; false when the session bus or the accessibility bus is not
    // there or does not answer within the time.
    static bool Enabled(int timeoutMs);

    // Listens on the session bus for accessibility being switched on later (a screen reader
    // started after the program, or the desktop's setting changed).
    class TWatch {
    public:
        TWatch();
        ~TWatch();
        TWatch(const TWatch&) = delete;
        TWatch& operator=(const TWatch&) = delete;
        // False when there is no session bus to listen on, or it went away.
        bool Listening() const { return FBus != nullptr; }
        // Whether a change switching it on arrived since the last call; never waits.
        bool Enabled();
        // The bus connection's descriptors, readable when something arrives.
        void AddWaits(Screens::TWaitSet& set) const;

    private:
        struct TBus;
        std::unique_ptr<TBus> FBus;
    };
};

}  // namespace Accessibility
