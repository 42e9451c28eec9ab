// The Wayland client libraries (libwayland-client, its cursor themes, and xkbcommon for the
// compositor's keymap) opened on first use rather than linked: a program that never opens a Wayland
// window does not load them. Include WaylandProtocols.h, not this, to speak the protocols.
#pragma once

#include <wayland-client-core.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

namespace Screens {

// The functions the Wayland screen uses; each becomes a member of the same name without the prefix.
#define ZAQ_WAYLAND_FUNCTIONS(X)                                                                          \
    X(wl_, display_connect) X(wl_, display_disconnect) X(wl_, display_get_fd) X(wl_, display_get_error)  \
    X(wl_, display_dispatch_pending) X(wl_, display_flush) X(wl_, display_roundtrip)                     \
    X(wl_, display_prepare_read) X(wl_, display_read_events) X(wl_, display_cancel_read)                 \
    X(wl_, proxy_marshal_flags) X(wl_, proxy_add_listener) X(wl_, proxy_destroy)                         \
    X(wl_, proxy_get_version) X(wl_, proxy_set_user_data) X(wl_, proxy_get_user_data)

#define ZAQ_WAYLAND_CURSOR_FUNCTIONS(X) \
    X(wl_, cursor_theme_load) X(wl_, cursor_theme_destroy) X(wl_, cursor_theme_get_cursor) X(wl_, cursor_image_get_buffer)

#define ZAQ_XKB_FUNCTIONS(X)                                                                              \
    X(xkb_, context_new) X(xkb_, context_unref) X(xkb_, keymap_new_from_buffer) X(xkb_, keymap_unref)    \
    X(xkb_, keymap_key_get_syms_by_level) X(xkb_, state_new) X(xkb_, state_unref)                        \
    X(xkb_, state_update_mask) X(xkb_, state_key_get_one_sym) X(xkb_, state_key_get_utf32)               \
    X(xkb_, state_mod_name_is_active) X(xkb_, keymap_key_repeats)

struct TWaylandFunctions {
#define ZAQ_WAYLAND_MEMBER(prefix, name) decltype(&prefix##name) name = nullptr;
    ZAQ_WAYLAND_FUNCTIONS(ZAQ_WAYLAND_MEMBER)
    ZAQ_WAYLAND_CURSOR_FUNCTIONS(ZAQ_WAYLAND_MEMBER)
    ZAQ_XKB_FUNCTIONS(ZAQ_WAYLAND_MEMBER)
#undef ZAQ_WAYLAND_MEMBER
};

// Filled by LoadWaylandLibraries; the protocols' inline requests call through it.
extern TWaylandFunctions WaylandFunctions;

// Loads the libraries once per process and keeps them; raises Sysutils::Exception when a library or
// one of its functions is missing. Call before any other use of the protocols.
void LoadWaylandLibraries();

inline const TWaylandFunctions& Wl() { return WaylandFunctions; }

}  // namespace Screens
