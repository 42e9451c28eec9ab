// The X11 client libraries opened on first use rather than linked.
#include "vcl/screen/XcbLibrary.h"

#include "vcl/screen/SharedLibrary.h"

namespace Screens {

namespace {

constexpr const char* XcbFileName = "libxcb.so.1";
constexpr const char* XcbShmFileName = "libxcb-shm.so.0";

constexpr const char* What = "The X11 client library";

}  // namespace

TXcbLibrary::TXcbLibrary() {
    // Never closed: the connection's reader may still be in the library when the process ends.
    void* xcb = OpenSharedLibrary(XcbFileName, What);
#define ZAQ_XCB_RESOLVE(name) ResolveSymbol(xcb, XcbFileName, What, "xcb_" #name, name);
    ZAQ_XCB_FUNCTIONS(ZAQ_XCB_RESOLVE)
#undef ZAQ_XCB_RESOLVE
    void* shm = OpenSharedLibrary(XcbShmFileName, What);
#define ZAQ_XCB_SHM_RESOLVE(name) ResolveSymbol(shm, XcbShmFileName, What, "xcb_" #name, name);
    ZAQ_XCB_SHM_FUNCTIONS(ZAQ_XCB_SHM_RESOLVE)
#undef ZAQ_XCB_SHM_RESOLVE
    ResolveSymbol(shm, XcbShmFileName, What, "xcb_shm_id", shm_id);
}

const TXcbLibrary& TXcbLibrary::Get() {
    static const TXcbLibrary library;
    return library;
}

}  // namespace Screens
