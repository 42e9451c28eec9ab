// libdecor, the library that draws client-side decorations on compositors that draw none (GNOME),
// opened only when such a window is first asked for there, and only when one of its plugins is
// installed: without one it would draw nothing, and the window's own title bar serves instead.
#pragma once

// The protocols' requests first: libdecor's header reads the client library's, which would
// otherwise name the functions that are not linked.
#include "vcl/screen/WaylandProtocols.h"

#include <libdecor.h>

namespace Screens {

// The functions the Wayland screen uses; each becomes a member of the same name without the prefix.
#define ZAQ_LIBDECOR_FUNCTIONS(X)                                                                         \
    X(libdecor_, new) X(libdecor_, unref) X(libdecor_, decorate) X(libdecor_, frame_unref)               \
    X(libdecor_, frame_set_title) X(libdecor_, frame_set_app_id) X(libdecor_, frame_set_min_content_size) \
    X(libdecor_, frame_set_max_content_size) X(libdecor_, frame_unset_capabilities) X(libdecor_, frame_map) \
    X(libdecor_, frame_commit) X(libdecor_, frame_get_xdg_toplevel) X(libdecor_, frame_get_xdg_surface) X(libdecor_, frame_translate_coordinate) X(libdecor_, frame_set_parent)        \
    X(libdecor_, state_new) X(libdecor_, state_free)

struct TDecorFunctions {
#define ZAQ_LIBDECOR_MEMBER(prefix, name) decltype(&prefix##name) name##_ = nullptr;
    ZAQ_LIBDECOR_FUNCTIONS(ZAQ_LIBDECOR_MEMBER)
#undef ZAQ_LIBDECOR_MEMBER
};

// Loads libdecor once per process; null when the library or every plugin of it is missing
// (LIBDECOR_PLUGIN_DIR, else the plugin folder beside the library, as libdecor itself looks).
const TDecorFunctions* LoadDecorLibrary();

}  // namespace Screens
