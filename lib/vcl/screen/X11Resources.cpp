// Reading the display's scale from the resource database and the environment.
#include "vcl/screen/X11Resources.h"

#include <cstdlib>
#include <string>

namespace Screens {

namespace {
constexpr double BaseDpi = 96;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
}  // namespace

double ScaleFromResources(std::string_view resources) {
    // One "name:\tvalue" per line; the last line naming Xft.dpi wins, as the database's own does.
    double scale = 0;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string value(Trimmed(line.substr(colon + 1)));
        char* rest = nullptr;
        const double dpi = std::strtod(value.c_str(), &rest);
        if (rest != value.c_str() && *rest == '\0') scale = dpi >= BaseDpi ? dpi / BaseDpi : 0;
    }
    return scale;
}

double ScaleFromEnvironment(const char* gdkScale) {
    if (!gdkScale || !*gdkScale) return 0;
    char* rest = nullptr;
    const long factor = std::strtol(gdkScale, &rest, 10);
    return *rest == '\0' && factor >= 1 && factor <= 4 ? static_cast<double>(factor) : 0;
}

}  // namespace Screens
