// SDL2 opened on first use rather than linked.
#include "vcl/screen/SdlLibrary.h"

#include "vcl/screen/SharedLibrary.h"

namespace Screens {

namespace {

constexpr const char* SdlFileName = "libSDL2-2.0.so.0";

}  // namespace

TSdlLibrary::TSdlLibrary() {
    // Never closed: SDL keeps threads and handlers of its own until the process ends.
    void* handle = OpenSharedLibrary(SdlFileName, "SDL2");
#define ZAQ_SDL_RESOLVE(name) ResolveSymbol(handle, SdlFileName, "SDL2", "SDL_" #name, name);
    ZAQ_SDL_FUNCTIONS(ZAQ_SDL_RESOLVE)
#undef ZAQ_SDL_RESOLVE
}

const TSdlLibrary& TSdlLibrary::Get() {
    static const TSdlLibrary library;
    return library;
}

}  // namespace Screens
