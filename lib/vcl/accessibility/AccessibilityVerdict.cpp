// The environment's say on publishing to screen readers.
#include "vcl/accessibility/AccessibilityVerdict.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace Accessibility {

namespace {
bool Is(const char* value, const char* expected) { return value && std::strcmp(value, expected) == 0; }
bool IsSet(const char* value) { return value && *value; }
}  // namespace

TAccessibilityVerdict DecideAccessibility(const std::function<const char*(const char*)>& variable,
                                          const std::function<bool(const std::string&)>& exists) {
    if (Is(variable("NO_AT_BRIDGE"), "1") || Is(variable("GTK_A11Y"), "none")) return TAccessibilityVerdict::Off;
    if (IsSet(variable("AT_SPI_BUS_ADDRESS"))) return TAccessibilityVerdict::On;
    if (IsSet(variable("DBUS_SESSION_BUS_ADDRESS"))) return TAccessibilityVerdict::AskSessionBus;
    // A session bus of the user's login (systemd's) is found at its known place without a variable.
    const char* runtime = variable("XDG_RUNTIME_DIR");
    if (IsSet(runtime) && exists(std::string(runtime) + "/bus")) return TAccessibilityVerdict::AskSessionBus;
    return TAccessibilityVerdict::Off;
}

TAccessibilityVerdict DecideAccessibility() {
    return DecideAccessibility([](const char* name) { return std::getenv(name); },
                               [](const std::string& path) {
                                   struct stat info {};
                                   return stat(path.c_str(), &info) == 0;
                               });
}

}  // namespace Accessibility
