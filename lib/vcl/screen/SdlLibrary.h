// SDL2 opened on first use rather than linked: a program that never opens a real window does not
// pay for loading SDL and the audio, display and system libraries it brings with it.
#pragma once

#include <SDL.h>

namespace Screens {

// The SDL functions the screen uses; each becomes a member of the same name without "SDL_".
#define ZAQ_SDL_FUNCTIONS(X)                                                                          \
    X(ConvertPixels) X(CreateRGBSurfaceWithFormatFrom) X(CreateWindow) X(DestroyWindow) X(FreeSurface) \
    X(GetCurrentVideoDriver) X(GetError) X(GetGlobalMouseState) X(GetHint) X(GetModState)              \
    X(GetMouseFocus) X(GetMouseState) X(GetTicks) X(GetWindowID) X(GetWindowPosition)                  \
    X(GetWindowSurface) X(InitSubSystem) X(LockSurface) X(PollEvent) X(PushEvent) X(QuitSubSystem) X(SetHint)       \
    X(SetWindowIcon) X(SetWindowModalFor) X(SetWindowTitle) X(ShowWindow) X(StartTextInput)            \
    X(StopTextInput) X(UnlockSurface) X(UpdateWindowSurfaceRects) X(WaitEventTimeout)

class TSdlLibrary {
public:
#define ZAQ_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    ZAQ_SDL_FUNCTIONS(ZAQ_SDL_MEMBER)
#undef ZAQ_SDL_MEMBER

    // Loaded once per process and kept; raises Sysutils::Exception when SDL2 or one of its functions
    // is missing.
    static const TSdlLibrary& Get();

private:
    TSdlLibrary();
};

inline const TSdlLibrary& Sdl() { return TSdlLibrary::Get(); }

}  // namespace Screens
