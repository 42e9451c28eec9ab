// Asking the session bus whether accessibility is enabled, through libdbus.
#include "vcl/accessibility/AccessibilityStatus.h"

#include <cstring>
#include <exception>
#include <algorithm>
#include <memory>
#include <vector>

#include "vcl/accessibility/DbusLibrary.h"

namespace Accessibility {

namespace {

// Asks over D-Bus whether accessibility is on, once by a blocking call and later by listening for
// changes. TAccessibilityStatus::Enabled opens a connection, sends one GetAll and closes it again;
// TWatch keeps a connection of its own with a match rule, lends its descriptors to the loop and
// reads the signals that have arrived. Both end in AnyEnabledIn, which reads the same kind of
// property map from a reply or a signal. A missing libdbus shows as an exception, which both turn
// into a plain no.
constexpr const char* BusName = "org.a11y.Bus";
constexpr const char* BusPath = "/org/a11y/bus";
constexpr const char* StatusInterface = "org.a11y.Status";

// The session bus, private to this question so that closing it leaves nobody else's connection.
class TSessionBus {
public:
    TSessionBus() {
        DBusError error;
        Dbus().error_init(&error);
        // Failure shows as a null connection, so the error's text is dropped; it is still
        // initialised and freed because libdbus may allocate it.
        FConnection = Dbus().bus_get_private(DBUS_BUS_SESSION, &error);
        Dbus().error_free(&error);
        // A bus that goes away must not end the program, as libdbus would by default.
        if (FConnection) Dbus().connection_set_exit_on_disconnect(FConnection, false);
    }
    ~TSessionBus() {
        if (!FConnection) return;
        // libdbus requires a private connection to be closed before its last reference is dropped.
        Dbus().connection_close(FConnection);
        Dbus().connection_unref(FConnection);
    }
    TSessionBus(const TSessionBus&) = delete;
    TSessionBus& operator=(const TSessionBus&) = delete;
    DBusConnection* Connection() const { return FConnection; }

private:
    DBusConnection* FConnection = nullptr;
};

// Owns a message.
class TMessage {
public:
    explicit TMessage(DBusMessage* message) : FMessage(message) {}
    ~TMessage() {
        if (FMessage) Dbus().message_unref(FMessage);
    }
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;
    DBusMessage* Get() const { return FMessage; }

private:
    DBusMessage* FMessage;
};

DBusMessage* AskForStatus() {
    DBusMessage* call = Dbus().message_new_method_call(BusName, BusPath, DBUS_INTERFACE_PROPERTIES, "GetAll");
    if (!call) return nullptr;
    const char* interface = StatusInterface;
    // A string is passed by the address of its pointer, and the argument list has to end with
    // DBUS_TYPE_INVALID.
    Dbus().message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
    // With auto-start off, an accessibility bus nobody started brings an error reply instead of
    // being launched by the question.
    Dbus().message_set_auto_start(call, false);
    return call;
}

// True when any of the two properties in the a{sv} the iterator stands at is true.
bool AnyEnabledIn(DBusMessageIter& answer) {
    DBusMessageIter properties;
    if (Dbus().message_iter_get_arg_type(&answer) != DBUS_TYPE_ARRAY) return false;
    Dbus().message_iter_recurse(&answer, &properties);
    // With IsEnabled false and ScreenReaderEnabled true, the first entry is passed over and the
    // second returns true. Entries of another shape are skipped, and the walk stops when no
    // dictionary entry is left.
    for (; Dbus().message_iter_get_arg_type(&properties) == DBUS_TYPE_DICT_ENTRY;
         Dbus().message_iter_next(&properties)) {
        DBusMessageIter entry, variant;
        Dbus().message_iter_recurse(&properties, &entry);
        if (Dbus().message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        const char* name = nullptr;
        Dbus().message_iter_get_basic(&entry, &name);
        Dbus().message_iter_next(&entry);
        if (Dbus().message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT) continue;
        Dbus().message_iter_recurse(&entry, &variant);
        if (Dbus().message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN) continue;
        // libdbus writes a whole dbus_bool_t here, which is wider than a bool, so the type must
        // stay.
        dbus_bool_t value = false;
        Dbus().message_iter_get_basic(&variant, &value);
        if (value && (std::strcmp(name, "IsEnabled") == 0 || std::strcmp(name, "ScreenReaderEnabled") == 0))
            return true;
    }
    return false;
}

bool AnyEnabled(DBusMessage* reply) {
    DBusMessageIter answer;
    return Dbus().message_iter_init(reply, &answer) && AnyEnabledIn(answer);
}

// PropertiesChanged carries the interface's name, then the changed properties.
bool EnablingChange(DBusMessage* signal) {
    DBusMessageIter arguments;
    // Other messages reach this connection too, such as the bus's own NameAcquired, so the kind of
    // message and the type of its first argument are checked before a string is read.
    if (!Dbus().message_is_signal(signal, DBUS_INTERFACE_PROPERTIES, "PropertiesChanged") ||
        !Dbus().message_iter_init(signal, &arguments) || Dbus().message_iter_get_arg_type(&arguments) != DBUS_TYPE_STRING)
        return false;
    const char* interface = nullptr;
    Dbus().message_iter_get_basic(&arguments, &interface);
    // The match rule does not say whose properties changed, so the interface is compared here.
    if (std::strcmp(interface, StatusInterface) != 0 || !Dbus().message_iter_next(&arguments)) return false;
    return AnyEnabledIn(arguments);
}

// The descriptors libdbus wants watched, as it adds and removes them.
struct TBusWatches {
    std::vector<DBusWatch*> Watches;

    static dbus_bool_t Add(DBusWatch* watch, void* list) {
        static_cast<TBusWatches*>(list)->Watches.push_back(watch);
        // False would tell libdbus that memory ran out.
        return true;
    }
    static void Remove(DBusWatch* watch, void* list) {
        std::vector<DBusWatch*>& watches = static_cast<TBusWatches*>(list)->Watches;
        watches.erase(std::remove(watches.begin(), watches.end(), watch), watches.end());
    }
    // Whether a watch is on is read at each wait.
    static void Toggle(DBusWatch*, void*) {}
};

}  // namespace

// The watches come first, so that they are still there while closing the bus removes them.
struct TAccessibilityStatus::TWatch::TBus : TBusWatches, TSessionBus {
    TBus() {
        // The cast hands the callbacks exactly the TBusWatches address that they cast back to from
        // void*. Watches the connection already has are added during this call.
        if (Connection())
            Dbus().connection_set_watch_functions(Connection(), &TBusWatches::Add, &TBusWatches::Remove,
                                                  &TBusWatches::Toggle, static_cast<TBusWatches*>(this), nullptr);
    }
};

TAccessibilityStatus::TWatch::TWatch() {
    try {
        FBus = std::make_unique<TBus>();
        if (!FBus->Connection()) {
            FBus.reset();
            return;
        }
        DBusError error;
        Dbus().error_init(&error);
        // Given an error to fill, this call waits for the bus's answer, so a refused rule is known
        // here and ends the watch.
        Dbus().bus_add_match(FBus->Connection(),
                             "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                             "path='/org/a11y/bus'",
                             &error);
        const bool failed = Dbus().error_is_set(&error);
        Dbus().error_free(&error);
        if (failed) FBus.reset();
    } catch (const std::exception&) {
        FBus.reset();  // no libdbus
    }
}

// Defined here because unique_ptr needs the complete TBus to delete it.
TAccessibilityStatus::TWatch::~TWatch() = default;

bool TAccessibilityStatus::TWatch::Enabled() {
    if (!FBus) return false;
    bool enabled = false;
    // Reads what has arrived without waiting; the bus going away ends the watch.
    if (!Dbus().connection_read_write(FBus->Connection(), 0)) {
        FBus.reset();
        return false;
    }
    // The queue is emptied even after a hit, so that an old signal is not taken for news at a
    // later call.
    while (DBusMessage* message = Dbus().connection_pop_message(FBus->Connection())) {
        const TMessage owned(message);
        enabled = enabled || EnablingChange(message);
    }
    return enabled;
}

void TAccessibilityStatus::TWatch::AddWaits(Screens::TWaitSet& set) const {
    if (!FBus) return;
    for (DBusWatch* watch : FBus->Watches) {
        if (!Dbus().watch_get_enabled(watch)) continue;
        const unsigned flags = Dbus().watch_get_flags(watch);
        short events = 0;
        if (flags & DBUS_WATCH_READABLE) events |= POLLIN;
        if (flags & DBUS_WATCH_WRITABLE) events |= POLLOUT;
        set.Add(Dbus().watch_get_unix_fd(watch), events);
    }
}

bool TAccessibilityStatus::Enabled(int timeoutMs) {
    try {
        // Declared before the messages, so that they are released before the connection closes.
        const TSessionBus bus;
        if (!bus.Connection()) return false;
        const TMessage call(AskForStatus());
        if (!call.Get()) return false;
        DBusError error;
        Dbus().error_init(&error);
        // The timeout bounds this wait for the reply, not the connecting above. An error reply or
        // a timeout gives null, which counts as not enabled.
        const TMessage reply(Dbus().connection_send_with_reply_and_block(bus.Connection(), call.Get(), timeoutMs, &error));
        Dbus().error_free(&error);
        return reply.Get() && AnyEnabled(reply.Get());
    } catch (const std::exception&) {
        return false;  // no libdbus: no session bus this program could reach
    }
}

}  // namespace Accessibility
