// Opening a system library at run time, for the screens that load their client libraries only when a
// real window is first asked for.
#pragma once

#include <dlfcn.h>

#include <string>

#include "rtl/Exception.h"

namespace Screens {

// Raises Sysutils::Exception naming the library (`what`, its file) and the loader's reason.
inline void* OpenSharedLibrary(const char* fileName, const char* what) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        throw Sysutils::Exception(std::string(what) + " could not be loaded (" + fileName +
                                  "): " + (reason ? reason : "unknown reason"));
    }
    return handle;
}

template <class TSymbol>
void ResolveSymbol(void* handle, const char* fileName, const char* what, const char* name, TSymbol& symbol) {
    symbol = reinterpret_cast<TSymbol>(dlsym(handle, name));
    if (!symbol) throw Sysutils::Exception(std::string(what) + " (" + fileName + ") has no symbol " + name);
}

}  // namespace Screens
