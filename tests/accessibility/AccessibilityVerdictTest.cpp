// Whether the environment asks for a screen reader's bridge, as other toolkits read it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "vcl/accessibility/AccessibilityVerdict.h"

namespace {

using Accessibility::DecideAccessibility;
using Accessibility::TAccessibilityVerdict;

TEST(AccessibilityVerdict, SwitchesTurnItOffANamedBusTurnsItOnASessionBusIsAsked) {
    struct Case {
        std::map<std::string, std::string> Environment;
        bool RuntimeBusThere;
        TAccessibilityVerdict Verdict;
    };
    const Case cases[] = {
        {{}, false, TAccessibilityVerdict::Off},
        {{{"AT_SPI_BUS_ADDRESS", "unix:path=/tmp/a11y"}}, false, TAccessibilityVerdict::On},
        {{{"AT_SPI_BUS_ADDRESS", ""}}, false, TAccessibilityVerdict::Off},
        {{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/bus"}}, false, TAccessibilityVerdict::AskSessionBus},
        {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, true, TAccessibilityVerdict::AskSessionBus},
        {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, false, TAccessibilityVerdict::Off},
        {{{"AT_SPI_BUS_ADDRESS", "unix:path=/tmp/a11y"}, {"NO_AT_BRIDGE", "1"}}, false, TAccessibilityVerdict::Off},
        {{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/bus"}, {"GTK_A11Y", "none"}}, false, TAccessibilityVerdict::Off},
        {{{"AT_SPI_BUS_ADDRESS", "unix:path=/tmp/a11y"}, {"NO_AT_BRIDGE", "0"}}, false, TAccessibilityVerdict::On},
        {{{"AT_SPI_BUS_ADDRESS", "unix:path=/tmp/a11y"}, {"GTK_A11Y", "atspi"}}, false, TAccessibilityVerdict::On},
    };
    for (const Case& c : cases) {
        std::string asked;
        const TAccessibilityVerdict verdict = DecideAccessibility(
            [&](const char* name) {
                const auto found = c.Environment.find(name);
                return found == c.Environment.end() ? nullptr : found->second.c_str();
            },
            [&](const std::string& path) {
                asked = path;
                return c.RuntimeBusThere;
            });
        std::string described;
        for (const auto& [name, value] : c.Environment) described += name + "=" + value + " ";
        EXPECT_EQ(verdict, c.Verdict) << described;
        if (c.Environment.count("XDG_RUNTIME_DIR") && c.Environment.size() == 1) { EXPECT_EQ(asked, "/run/user/1000/bus"); }
    }
}

}  // namespace
