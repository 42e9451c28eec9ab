// The Wayland client libraries opened on first use rather than linked.
#include "vcl/screen/WaylandLibrary.h"

#include <mutex>

#include "vcl/screen/SharedLibrary.h"

namespace Screens {

// Holds the process-wide table of library functions and fills it from three shared libraries. The
// header's function lists expand here into one symbol lookup for each entry, so a function added
// to a list is also loaded.
TWaylandFunctions WaylandFunctions;

namespace {

constexpr const char* ClientFileName = "libwayland-client.so.0";
constexpr const char* CursorFileName = "libwayland-cursor.so.0";
constexpr const char* XkbFileName = "libxkbcommon.so.0";

void Load() {
    // Never closed: proxies and the keymap live until the process ends.
    TWaylandFunctions& f = WaylandFunctions;
    void* client = OpenSharedLibrary(ClientFileName, "The Wayland client library");
// The prefix and the name are joined as strings for the lookup: wl_ and display_connect look up
// wl_display_connect and fill f.display_connect.
#define ZAQ_WAYLAND_RESOLVE(prefix, name) \
    ResolveSymbol(client, ClientFileName, "The Wayland client library", #prefix #name, f.name);
    ZAQ_WAYLAND_FUNCTIONS(ZAQ_WAYLAND_RESOLVE)
#undef ZAQ_WAYLAND_RESOLVE
    void* cursor = OpenSharedLibrary(CursorFileName, "The Wayland cursor library");
#define ZAQ_WAYLAND_RESOLVE(prefix, name) \
    ResolveSymbol(cursor, CursorFileName, "The Wayland cursor library", #prefix #name, f.name);
    ZAQ_WAYLAND_CURSOR_FUNCTIONS(ZAQ_WAYLAND_RESOLVE)
#undef ZAQ_WAYLAND_RESOLVE
    void* xkb = OpenSharedLibrary(XkbFileName, "The keyboard map library");
#define ZAQ_WAYLAND_RESOLVE(prefix, name) \
    ResolveSymbol(xkb, XkbFileName, "The keyboard map library", #prefix #name, f.name);
    ZAQ_XKB_FUNCTIONS(ZAQ_WAYLAND_RESOLVE)
#undef ZAQ_WAYLAND_RESOLVE
}

}  // namespace

void LoadWaylandLibraries() {
    static std::once_flag loaded;
    // When Load throws, call_once leaves the flag unset, so the exception reaches the caller and
    // the next call tries again.
    std::call_once(loaded, Load);
}

}  // namespace Screens
