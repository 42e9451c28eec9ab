// The X11 client libraries opened on first use rather than linked.
#include "vcl/screen/XcbLibrary.h"

#include <dlfcn.h>

#include <string>

#include "rtl/Exception.h"

namespace Screen {

namespace {

constexpr const char* XcbFileName = "libxcb.so.1";
constexpr const char* XcbShmFileName = "libxcb-shm.so.0";

void* Open(const char* fileName) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        throw Sysutils::Exception(std::string("The X11 client library could not be loaded (") + fileName +
                                  "): " + (reason ? reason : "unknown reason"));
    }
    return handle;
}

template <class TSymbol>
void Resolve(void* handle, const char* fileName, const char* name, TSymbol& symbol) {
    symbol = reinterpret_cast<TSymbol>(dlsym(handle, name));
    if (!symbol)
        throw Sysutils::Exception(std::string("The X11 client library (") + fileName + ") has no symbol " + name);
}

}  // namespace

TXcbLibrary::TXcbLibrary() {
    // Never closed: the connection's reader may still be in the library when the process ends.
    void* xcb = Open(XcbFileName);
#define ZAQ_XCB_RESOLVE(name) Resolve(xcb, XcbFileName, "xcb_" #name, name);
    ZAQ_XCB_FUNCTIONS(ZAQ_XCB_RESOLVE)
#undef ZAQ_XCB_RESOLVE
    void* shm = Open(XcbShmFileName);
#define ZAQ_XCB_SHM_RESOLVE(name) Resolve(shm, XcbShmFileName, "xcb_" #name, name);
    ZAQ_XCB_SHM_FUNCTIONS(ZAQ_XCB_SHM_RESOLVE)
#undef ZAQ_XCB_SHM_RESOLVE
    Resolve(shm, XcbShmFileName, "xcb_shm_id", shm_id);
}

const TXcbLibrary& TXcbLibrary::Get() {
    static const TXcbLibrary library;
    return library;
}

}  // namespace Screen
