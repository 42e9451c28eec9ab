// Real windows on an X server (and on Wayland through its X server), through libxcb: each window
// shows the presented parts of its form's back buffer, handed over in shared memory, and the
// server's events become the class library's input events. It loads no toolkit and no GL: a
// window costs about what the headless screen costs, plus the connection.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "vcl/screen/ScreenBackend.h"
#include "vcl/screen/X11Clipboard.h"
#include "vcl/screen/X11Connection.h"
#include "vcl/screen/X11Keyboard.h"
#include "vcl/screen/X11Resources.h"
#include "vcl/screen/X11WindowImage.h"

namespace Screens {

class TX11Screen : public TScreenBackend {
public:
    // Starts connecting to the display (the DISPLAY variable's when `displayName` is empty) and
    // returns at once; the first call that needs the connection waits for it.
    explicit TX11Screen(std::string displayName = "");
    ~TX11Screen() override;
    TX11Screen(const TX11Screen&) = delete;
    TX11Screen& operator=(const TX11Screen&) = delete;

    std::string Name() const override { return "x11"; }
    void WaitUntilOpen() override;

    TWindowId CreateWindow(const TWindowSettings& settings) override;
    void DestroyWindow(TWindowId window) override;
    void ShowWindow(TWindowId window) override;
    void SetTitle(TWindowId window, const std::string& title) override;
    void ResizeWindow(TWindowId window, int width, int height) override;
    // GDK_SCALE, else the server's Xft.dpi over 96; a change of the latter arrives as ScaleChange.
    double DisplayScale() const override;
    void Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                 const std::vector<Types::TRect>& rects) override;
    bool NextEvent(TInputEvent& event, int timeoutMs) override;
    void Wait(TWaitSet& set) override;
    Types::TPoint CursorPos() const override;
    std::uint32_t NowMs() const override;
    // CLIPBOARD and PRIMARY, shared with other programs (X11Clipboard.h).
    std::string SelectionText(TSelection selection, std::size_t maxBytes) override;
    void SetSelectionText(TSelection selection, const std::string& text) override;

    // The server's id of a window (for tools that drive it from outside), 0 when there is none.
    std::uint32_t NativeWindow(TWindowId window) const;

private:
    struct TWindow {
        xcb_window_t Handle = 0;
        std::unique_ptr<TX11WindowImage> Image;
        // What was presented so far, shown again on expose; kept only where the window's image
        // does not hold it, since a kept frame makes the form paint the next one into a second buffer.
        Graphics::TPixelImage Shown;
        Types::TRect ShownBounds;     // the presented frame's extent, which exposes are clipped to
        TWindowSettings Settings;     // as made, with its present size
        bool Gone = false;            // destroyed from outside: nothing more is drawn or destroyed
    };

    xcb_connection_t* Connection();
    TWindow& Existing(TWindowId window, const char* operation);
    void SetProperties(xcb_window_t handle, const TWindowSettings& settings);
    void SetName(xcb_window_t handle, const std::string& title);
    void SetOwner(xcb_window_t handle, TWindowId owner);
    void SetSizeHints(xcb_window_t handle, const TWindowSettings& settings);
    void WatchSettings();
    bool TranslatePropertyChange(const xcb_property_notify_event_t& x, TInputEvent& event);
    void SetFrameFunctions(xcb_window_t handle, const TWindowSettings& settings);
    void SetIcon(xcb_window_t handle, const Graphics::TPixelImage& icon);
    void WaitForImage(TWindow& window);

    // The next event from the server, waiting at most timeoutMs; null when none came.
    xcb_generic_event_t* ReceiveEvent(int timeoutMs);
    // Returns false for events that mean nothing to the application.
    bool Translate(const xcb_generic_event_t& x, TInputEvent& event);
    bool TranslateButton(const xcb_button_press_event_t& x, bool down, TInputEvent& event);
    bool TranslateWheel(const xcb_button_press_event_t& x, bool down, TInputEvent& event);
    bool TranslateKey(const xcb_key_press_event_t& x, TInputEvent& event);
    bool TranslateKeyRelease(const xcb_key_release_event_t& x, TInputEvent& event);
    // What the pressed key types with its modifiers; 0 for none.
    char32_t TypedCharacter(const xcb_key_press_event_t& x);
    // A held key repeats as a release and a press at the same moment; only the press counts.
    bool IsAutoRepeat(const xcb_key_release_event_t& x);
    bool TranslateClientMessage(const xcb_client_message_event_t& x, TInputEvent& event);
    bool TranslateDestroyed(const xcb_destroy_notify_event_t& x, TInputEvent& event);
    void ReportLostDisplay(TInputEvent& event);
    // Whether an event is waiting already, read by the library or by us: then the loop must not sleep.
    bool EventQueued();
    void ShowAgain(const xcb_expose_event_t& x);
    bool OwnWindow(xcb_window_t handle, TWindowId& window) const;

    TX11Connection FConnection;
    std::unique_ptr<TX11Keyboard> FKeyboard;
    // The character of the last key press, delivered right after its key down.
    std::optional<TInputEvent> FTyped;
    // An event read ahead of its turn, to tell a key's auto-repeat from its release.
    std::unique_ptr<xcb_generic_event_t, void (*)(void*)> FReadAhead{nullptr, std::free};
    std::map<TWindowId, TWindow> FWindows;
    std::map<xcb_window_t, TWindowId> FByHandle;
    TWindowId FNextId = 1;
    bool FWatchingSettings = false;
    double FScale = 0;  // the display's scale last told
    // The sequence number the last event read carried: requests up to it have been carried out.
    std::uint16_t FLastSequence = 0;
    std::uint64_t FStartMs;
    // Made on first use; the server's time of the last event, which selections are taken and asked at.
    std::unique_ptr<TX11Clipboard> FClipboard;
    std::uint32_t FEventTime = XCB_CURRENT_TIME;
    TX11Clipboard& Clipboard();
};

}  // namespace Screens
