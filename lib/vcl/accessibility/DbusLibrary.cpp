// The D-Bus client library opened on first use rather than linked.
#include "vcl/accessibility/DbusLibrary.h"

#include "vcl/screen/SharedLibrary.h"

namespace Accessibility {

namespace {
constexpr const char* DbusFileName = "libdbus-1.so.3";
constexpr const char* What = "The D-Bus client library";
}  // namespace

TDbusLibrary::TDbusLibrary() {
    // Never closed: libdbus keeps process-wide state that outlives any connection.
    void* dbus = Screens::OpenSharedLibrary(DbusFileName, What);
#define ZAQ_DBUS_RESOLVE(name) Screens::ResolveSymbol(dbus, DbusFileName, What, "dbus_" #name, name);
    ZAQ_DBUS_FUNCTIONS(ZAQ_DBUS_RESOLVE)
#undef ZAQ_DBUS_RESOLVE
}

const TDbusLibrary& TDbusLibrary::Get() {
    static const TDbusLibrary library;
    return library;
}

}  // namespace Accessibility
