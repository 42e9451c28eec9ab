// What the session's accessibility bus says of itself: whether accessibility is enabled or a screen
// reader runs (org.a11y.Status on org.a11y.Bus). The bus is not started for the question: when no one
// has started it, no screen reader is there.
#pragma once

namespace Accessibility {

class TAccessibilityStatus {
public:
    // IsEnabled or ScreenReaderEnabled; false when the session bus or the accessibility bus is not
    // there or does not answer within the time.
    static bool Enabled(int timeoutMs);
};

}  // namespace Accessibility
