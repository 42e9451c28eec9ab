// A screen kept in memory: windows remember what was presented to them and input comes from a
// queue that tests and event scripts fill. Time is a virtual clock that only moves when told.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "vcl/screen/ScreenBackend.h"

namespace Screens {

class THeadlessScreen : public TScreenBackend {
public:
    std::string Name() const override { return "headless"; }

    TWindowId CreateWindow(const TWindowSettings& settings) override;
    void DestroyWindow(TWindowId window) override;
    void ShowWindow(TWindowId window) override;
    void SetTitle(TWindowId window, const std::string& title) override;
    void ResizeWindow(TWindowId window, int width, int height) override;
    void Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                 const std::vector<Types::TRect>& rects) override;
    // Never waits: the queue is all the input there is.
    bool NextEvent(TInputEvent& event, int timeoutMs) override;
    // Returns at once while queued input waits; otherwise sleeps on the set alone.
    void Wait(TWaitSet& set) override;
    Types::TPoint CursorPos() const override { return FCursor; }
    std::uint32_t NowMs() const override { return FClock; }

    // Queues input; an event with TimeMs 0 is stamped with the clock's time now.
    void PushEvent(const TInputEvent& event);
    std::size_t PendingEvents() const { return FEvents.size(); }
    void SetCursorPos(Types::TPoint screen) { FCursor = screen; }
    void AdvanceClock(int ms);

    // Null or zero for a window that does not exist (any more).
    const Graphics::TPixelImage* WindowImage(TWindowId window) const;
    const TWindowSettings* Settings(TWindowId window) const;
    bool IsVisible(TWindowId window) const;
    int PresentCount(TWindowId window) const;
    std::vector<Types::TRect> LastPresented(TWindowId window) const;
    std::vector<TWindowId> Windows() const;

private:
    struct TWindow {
        TWindowSettings Settings;
        Graphics::TPixelImage Icon;      // our own copy; Settings.Icon points here
        // Black until something is presented; made when first asked for, as a first present of the
        // whole window usually replaces it.
        mutable Graphics::TPixelImage Image;
        bool Visible = false;
        int PresentCount = 0;
        std::vector<Types::TRect> LastPresented;
    };

    TWindow& Existing(TWindowId window, const char* operation);
    const TWindow* Find(TWindowId window) const;
    static const Graphics::TPixelImage& ShownImage(const TWindow& window);
    void FollowPointer(const TInputEvent& event);

    // std::map keeps each window's address stable, so Settings.Icon stays valid.
    std::map<TWindowId, TWindow> FWindows;
    TWindowId FNextId = 1;
    std::deque<TInputEvent> FEvents;
    Types::TPoint FCursor;
    std::uint32_t FClock = 0;
};

}  // namespace Screens
