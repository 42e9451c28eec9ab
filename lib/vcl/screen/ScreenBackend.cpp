// Picks and makes the screen back end by name.
#include "vcl/screen/ScreenBackend.h"

#include <cstdlib>

#include "rtl/Exception.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/screen/SdlScreen.h"
#include "vcl/screen/WaylandScreen.h"
#include "vcl/screen/X11Screen.h"

namespace Screens {

namespace {
// Maps a back end name to a new screen object, raising for an unknown name, and picks the default
// name from the display variables, where an empty value counts as unset.
bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

std::unique_ptr<TScreenBackend> CreateScreenBackend(const std::string& name) {
    if (name == "headless") return std::make_unique<THeadlessScreen>();
    if (name == "x11") return std::make_unique<TX11Screen>();
    if (name == "wayland") return std::make_unique<TWaylandScreen>();
    if (name == "sdl") return std::make_unique<TSdlScreen>();
    throw Sysutils::Exception("Unknown screen back end '" + name + "': use 'headless', 'wayland', 'x11' or 'sdl'");
}

std::string DefaultScreenBackendName() {
    // A Wayland session's own windows before its X server's, which a scaled desktop enlarges with blur.
    if (EnvironmentSet("WAYLAND_DISPLAY")) return "wayland";
    return EnvironmentSet("DISPLAY") ? "x11" : "headless";
}

}  // namespace Screens

namespace Screens {

std::string TScreenBackend::SelectionText(TSelection selection, std::size_t maxBytes) {
    return FSelections[static_cast<int>(selection)].substr(0, maxBytes);
}

void TScreenBackend::SetSelectionText(TSelection selection, const std::string& text) {
    FSelections[static_cast<int>(selection)] = text;
}

}  // namespace Screens
