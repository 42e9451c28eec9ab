// The D-Bus client library opened when the session bus is to be asked about accessibility, rather
// than linked: a program that never asks does not load it.
#pragma once

#include <dbus/dbus.h>

namespace Accessibility {

// The libdbus functions the status probe uses; each becomes a member of the same name without "dbus_".
#define ZAQ_DBUS_FUNCTIONS(X)                                                                                \
    X(error_init) X(error_free) X(error_is_set) X(bus_get_private) X(connection_set_exit_on_disconnect)     \
    X(connection_close) X(connection_unref) X(connection_send_with_reply_and_block)                         \
    X(message_new_method_call) X(message_append_args) X(message_set_auto_start) X(message_unref)            \
    X(message_iter_init) X(message_iter_next) X(message_iter_recurse) X(message_iter_get_arg_type)          \
    X(message_iter_get_basic) X(bus_add_match) X(connection_read_write) X(connection_pop_message)           \
    X(message_is_signal) X(connection_set_watch_functions) X(watch_get_unix_fd) X(watch_get_flags)       \
    X(watch_get_enabled)

class TDbusLibrary {
public:
#define ZAQ_DBUS_MEMBER(name) decltype(&dbus_##name) name = nullptr;
    ZAQ_DBUS_FUNCTIONS(ZAQ_DBUS_MEMBER)
#undef ZAQ_DBUS_MEMBER

    // Loaded once per process and kept; raises Sysutils::Exception when the library or one of its
    // functions is missing.
    static const TDbusLibrary& Get();

private:
    TDbusLibrary();
};

inline const TDbusLibrary& Dbus() { return TDbusLibrary::Get(); }

}  // namespace Accessibility
