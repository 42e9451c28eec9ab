// Picks and makes the screen back end by name.
#include "vcl/screen/ScreenBackend.h"

#include <cstdlib>

#include "rtl/Exception.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/screen/SdlScreen.h"
#include "vcl/screen/X11Screen.h"

namespace Screens {

namespace {
bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

std::unique_ptr<TScreenBackend> CreateScreenBackend(const std::string& name) {
    if (name == "headless") return std::make_unique<THeadlessScreen>();
    if (name == "x11") return std::make_unique<TX11Screen>();
    if (name == "sdl") return std::make_unique<TSdlScreen>();
    throw Sysutils::Exception("Unknown screen back end '" + name + "': use 'headless', 'x11' or 'sdl'");
}

std::string DefaultScreenBackendName() {
    if (EnvironmentSet("DISPLAY")) return "x11";
    return EnvironmentSet("WAYLAND_DISPLAY") ? "sdl" : "headless";
}

}  // namespace Screens
