// SDL2 opened on first use rather than linked.
#include "vcl/screen/SdlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "rtl/Exception.h"

namespace Screen {

namespace {

constexpr const char* SdlFileName = "libSDL2-2.0.so.0";

void* OpenSdl() {
    void* handle = dlopen(SdlFileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        throw Sysutils::Exception(std::string("SDL2 could not be loaded (") + SdlFileName +
                                  "): " + (reason ? reason : "unknown reason"));
    }
    return handle;
}

template <class TFunction>
void Resolve(void* handle, const char* name, TFunction& function) {
    function = reinterpret_cast<TFunction>(dlsym(handle, name));
    if (!function)
        throw Sysutils::Exception(std::string("SDL2 (") + SdlFileName + ") has no function " + name);
}

}  // namespace

TSdlLibrary::TSdlLibrary() {
    // Never closed: SDL keeps threads and handlers of its own until the process ends.
    void* handle = OpenSdl();
#define ZAQ_SDL_RESOLVE(name) Resolve(handle, "SDL_" #name, name);
    ZAQ_SDL_FUNCTIONS(ZAQ_SDL_RESOLVE)
#undef ZAQ_SDL_RESOLVE
}

const TSdlLibrary& TSdlLibrary::Get() {
    static const TSdlLibrary library;
    return library;
}

}  // namespace Screen
