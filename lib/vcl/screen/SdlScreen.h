// Real windows through SDL2: each window shows the presented parts of its form's back buffer in
// the window surface, and SDL's input is turned into the class library's input events.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vcl/screen/ScreenBackend.h"

struct SDL_Window;
union SDL_Event;

namespace Screens {

class TSdlScreen : public TScreenBackend {
public:
    // Opens the display; raises Sysutils::Exception when there is none.
    TSdlScreen();
    ~TSdlScreen() override;
    TSdlScreen(const TSdlScreen&) = delete;
    TSdlScreen& operator=(const TSdlScreen&) = delete;

    std::string Name() const override { return "sdl"; }

    TWindowId CreateWindow(const TWindowSettings& settings) override;
    void DestroyWindow(TWindowId window) override;
    void ShowWindow(TWindowId window) override;
    void SetTitle(TWindowId window, const std::string& title) override;
    void Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                 const std::vector<Types::TRect>& rects) override;
    bool NextEvent(TInputEvent& event, int timeoutMs) override;
    // SDL's own wait, which takes no descriptors of ours: alone it sleeps until an event or a Wake;
    // when the set watches more (a screen reader's bus), it looks at them every SliceMs.
    void Wait(TWaitSet& set) override;
    // Pushes an event of no meaning, which ends SDL's wait from any thread.
    void Wake() override;
    static constexpr int SliceMs = 50;
    Types::TPoint CursorPos() const override;
    std::uint32_t NowMs() const override;

private:
    void ChooseWaylandFramebuffer();
    struct TWindow {
        SDL_Window* Handle = nullptr;
        Graphics::TPixelImage Shown;     // what was presented so far, shown again on expose
    };

    TWindow& Existing(TWindowId window, const char* operation);
    void SetIcon(SDL_Window* handle, const Graphics::TPixelImage& icon);
    void ShowRects(TWindow& window, const std::vector<Types::TRect>& rects);
    void ShowAgain(std::uint32_t sdlWindowId);

    // Each returns false for SDL events that mean nothing to the application.
    bool Translate(const SDL_Event& sdlEvent, TInputEvent& event);
    bool TranslateWindowEvent(const SDL_Event& sdlEvent, TInputEvent& event);
    bool TranslateText(const SDL_Event& sdlEvent, TInputEvent& event);
    bool TranslateKey(const SDL_Event& sdlEvent, TInputEvent& event);
    bool TranslateAltKey(const SDL_Event& sdlEvent, TInputEvent& event);
    bool TranslateButton(const SDL_Event& sdlEvent, TInputEvent& event);
    bool TranslateWheel(const SDL_Event& sdlEvent, TInputEvent& event);
    // Our id for an SDL window id; false for windows that are not ours (or already gone).
    bool OwnWindow(std::uint32_t sdlWindowId, TWindowId& window) const;

    std::map<TWindowId, TWindow> FWindows;
    std::map<std::uint32_t, TWindowId> FBySdlId;
    TWindowId FNextId = 1;
    // The letter of the last Alt shortcut, so the text SDL may also send for it is not typed.
    char32_t FShortcutText = 0;
    // An Alt shortcut's character, delivered right after its key down.
    std::optional<TInputEvent> FTyped;
};

}  // namespace Screens
