// The X11 client libraries (libxcb and its shared-memory extension) opened on first use rather than
// linked: a program that never opens a real window does not load them.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace Screens {

// The xcb functions the X11 screen uses; each becomes a member of the same name without "xcb_".
#define ZAQ_XCB_FUNCTIONS(X)                                                                                 \
    X(change_property) X(change_window_attributes) X(connect) X(connection_has_error) X(create_gc)          \
    X(create_window) X(destroy_window) X(disconnect) X(flush) X(free_gc) X(generate_id)                      \
    X(get_extension_data) X(get_file_descriptor) X(get_input_focus) X(get_input_focus_reply) X(get_keyboard_mapping) X(get_keyboard_mapping_keysyms)     \
    X(get_keyboard_mapping_keysyms_length) X(get_keyboard_mapping_reply) X(get_maximum_request_length)       \
    X(get_setup) X(grab_pointer) X(get_property) X(get_property_reply) X(get_property_value) X(get_property_value_length)   \
    X(configure_window) X(intern_atom) X(intern_atom_reply) X(map_window) X(poll_for_event) X(poll_for_queued_event) X(put_image)            \
    X(query_pointer) X(query_pointer_reply) X(request_check) X(screen_allowed_depths_iterator)               \
    X(depth_next) X(depth_visuals_iterator) X(setup_pixmap_formats_iterator) X(format_next)                  \
    X(setup_roots_iterator) X(screen_next)                                                                   \
    X(convert_selection) X(delete_property) X(get_selection_owner) X(get_selection_owner_reply) X(send_event)   \
    X(set_selection_owner)

#define ZAQ_XCB_SHM_FUNCTIONS(X) \
    X(shm_attach_fd_checked) X(shm_detach) X(shm_put_image) X(shm_query_version) X(shm_query_version_reply)

class TXcbLibrary {
public:
#define ZAQ_XCB_MEMBER(name) decltype(&xcb_##name) name = nullptr;
    ZAQ_XCB_FUNCTIONS(ZAQ_XCB_MEMBER)
    ZAQ_XCB_SHM_FUNCTIONS(ZAQ_XCB_MEMBER)
#undef ZAQ_XCB_MEMBER
    xcb_extension_t* shm_id = nullptr;

    // Loaded once per process and kept; raises Sysutils::Exception when a library or one of its
    // functions is missing. Safe to call from any thread.
    static const TXcbLibrary& Get();

private:
    TXcbLibrary();
};

inline const TXcbLibrary& Xcb() { return TXcbLibrary::Get(); }

}  // namespace Screens
