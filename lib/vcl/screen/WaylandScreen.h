// Real windows on a Wayland compositor, through libwayland-client opened when the screen opens: xdg
// toplevels showing the forms' frames from shared memory at the outputs' scale, the seat's pointer
// and keyboard as the class library's input. No toolkit, no GL, nothing started besides.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "vcl/screen/ScreenBackend.h"
#include "vcl/screen/WaylandClipboard.h"
#include "vcl/screen/WaylandKeyboard.h"
#include "vcl/screen/WaylandWindow.h"

struct wl_display;
struct wl_keyboard;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_surface;
struct wl_cursor_theme;

namespace Screens {

class TWaylandScreen : public TScreenBackend {
public:
    // Starts connecting to `displayName` (empty: WAYLAND_DISPLAY's) on a thread of its own and
    // returns at once: loading the library and the first round trips overlap with reading the form.
    explicit TWaylandScreen(std::string displayName = "");
    ~TWaylandScreen() override;
    TWaylandScreen(const TWaylandScreen&) = delete;
    TWaylandScreen& operator=(const TWaylandScreen&) = delete;

    std::string Name() const override { return "wayland"; }
    // Raises Sysutils::Exception naming the compositor when it cannot be reached or lacks what a
    // window needs (xdg-shell, shared memory).
    void WaitUntilOpen() override;

    TWindowId CreateWindow(const TWindowSettings& settings) override;
    void DestroyWindow(TWindowId window) override;
    void ShowWindow(TWindowId window) override;
    void SetTitle(TWindowId window, const std::string& title) override;
    void ResizeWindow(TWindowId window, int width, int height) override;
    // The largest scale of the compositor's outputs; a window learns its own once it is shown.
    double DisplayScale() const override;
    void Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                 const std::vector<Types::TRect>& rects) override;
    bool NextEvent(TInputEvent& event, int timeoutMs) override;
    void Wait(TWaitSet& set) override;
    // The window's place as the form gives it plus the pointer in it: a Wayland client never
    // learns where its windows are.
    Types::TPoint CursorPos() const override;
    // The clipboard and the primary selection, shared with other programs (WaylandClipboard.h);
    // kept in memory where the compositor offers no data devices.
    std::string SelectionText(TSelection selection, std::size_t maxBytes) override;
    void SetSelectionText(TSelection selection, const std::string& text) override;
    std::uint32_t NowMs() const override;

private:
    struct TOutput {
        std::uint32_t Name = 0;  // the registry's
        int Scale = 1;
    };
    struct TKeyRepeat {
        std::uint32_t Key = 0;
        TWindowId Window = 0;
        std::chrono::steady_clock::time_point Next;
    };

    static void GlobalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                            std::uint32_t version);
    static void GlobalRemoved(void* data, wl_registry* registry, std::uint32_t name);
    void Open();
    void BindOutput(std::uint32_t name, std::uint32_t version);
    void OutputsChanged();
    void OpenDecorationsOnce();
    // Made with the first use of a selection; null where the compositor offers no data devices.
    TWaylandClipboard* Clipboard();
    void SeatCapabilities(std::uint32_t capabilities);
    void ListenToPointer();
    void ListenToKeyboard();

    // Pointer and keyboard events become input events in FEvents.
    void PointerEntered(std::uint32_t serial, wl_surface* surface, double x, double y);
    void PointerMoved(std::uint32_t time, double x, double y);
    void PointerButton(std::uint32_t serial, std::uint32_t time, std::uint32_t button, bool down);
    void PointerWheel(std::uint32_t time, std::uint32_t axis, int delta);
    void KeyboardEntered(wl_surface* surface);
    void KeyChanged(std::uint32_t serial, std::uint32_t time, std::uint32_t key, bool down);
    TWaylandWindow::TPopupParent PopupParent(const TWindowSettings& settings) const;
    void PushKeyDown(TWindowId window, std::uint32_t key, std::uint32_t time);
    void RepeatHeldKey();
    int MsUntilRepeat() const;
    void ShowCursor(std::uint32_t serial);

    // Reads what the compositor sent, waiting at most timeoutMs (-1: without end), and dispatches it.
    void ReadEvents(int timeoutMs);
    void ConnectionLost();
    TWaylandWindow* WindowOfSurface(wl_surface* surface) const;
    // The window whose own title bar is that surface, and the one whose bar has the pointer.
    TWaylandWindow* WindowOfTitleBar(wl_surface* surface) const;
    TWaylandWindow* TitleBarWindow() const;
    void TitleBarLeft();
    TWaylandWindow& Existing(TWindowId window, const char* operation);
    wl_display* Display();

    std::string FDisplayName;
    std::thread FOpening;
    bool FWaited = false;
    std::exception_ptr FFailure;
    wl_display* FDisplay = nullptr;
    wl_registry* FRegistry = nullptr;
    TWaylandGlobals FGlobals;
    bool FDecorationsOpened = false;
    std::unique_ptr<TWaylandClipboard> FClipboard;
    wl_seat* FSeat = nullptr;
    wl_pointer* FPointer = nullptr;
    wl_keyboard* FKeyboard = nullptr;
    std::map<wl_output*, TOutput> FOutputs;
    TWaylandKeyboard FKeys;
    TKeyRepeat FRepeat;
    wl_cursor_theme* FCursorTheme = nullptr;
    int FCursorScale = 0;
    wl_surface* FCursorSurface = nullptr;
    std::map<TWindowId, std::unique_ptr<TWaylandWindow>> FWindows;
    std::deque<TInputEvent> FEvents;
    TWindowId FNextId = 1;
    TWindowId FPointerWindow = 0;
    TWindowId FTitleBarWindow = 0;  // whose title bar the pointer is over
    // The latest press of a button or key, and the window it was in: what a popup grabs with.
    std::uint32_t FPressSerial = 0;
    TWindowId FPressWindow = 0;
    Types::TPoint FPointerPos;   // device pixels of the pointer's window
    bool FWheelNotched = false;  // an axis_discrete told this frame's notches; its axis adds nothing
    TWindowId FKeyboardWindow = 0;
    bool FLost = false;
    std::chrono::steady_clock::time_point FStart;
};

}  // namespace Screens
