// Whether a program publishes its controls to screen readers, decided as other toolkits decide it
// on Linux: NO_AT_BRIDGE=1 or GTK_A11Y=none turn it off, a bus named by AT_SPI_BUS_ADDRESS turns it
// on, and otherwise the session bus is asked whether accessibility is enabled (org.a11y.Status), which
// a screen reader such as Orca sets. Without a session bus nothing is asked and nothing is loaded.
#pragma once

#include <functional>
#include <string>

namespace Accessibility {

enum class TAccessibilityVerdict { Off, On, AskSessionBus };

// `variable` reads the environment (nullptr: unset); `exists` tells whether a file is there.
TAccessibilityVerdict DecideAccessibility(const std::function<const char*(const char*)>& variable,
                                          const std::function<bool(const std::string&)>& exists);
// The same, for this process.
TAccessibilityVerdict DecideAccessibility();

}  // namespace Accessibility
