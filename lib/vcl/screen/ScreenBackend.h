// The narrow interface between the application loop and a screen: windows that show a form's back
// buffer, and the input that arrives for them. `headless` keeps windows in memory and takes input
// from scripts or tests; `wayland`, `x11` and `sdl` open real windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Rect.h"
#include "vcl/graphics/PixelImage.h"
#include "vcl/screen/WaitSet.h"

namespace Screens {

using TWindowId = int;

/// What a form asks of its window: title, size, scale.
struct TWindowSettings {
    std::string Title;
    Types::TRect Bounds;          // screen position and client size
    bool FixedFrame = false;      // no resizing, no maximise button
    bool Minimizable = true;
    // The window a dialog belongs to (0: none): the screen keeps it above that one, as a modal
    // form's window is kept above its owner's.
    TWindowId Owner = 0;
    // A drop-down list's window: no frame, above the others, placed where asked and never given
    // the keyboard focus, which stays with the window it drops from.
    bool Popup = false;
    const Graphics::TPixelImage* Icon = nullptr;
};

// A key press arrives as KeyDown, then Key when it types a character; its release as KeyUp.
// Positions are device pixels of the window's client area; ScaleChange tells that the display's scale
// changed (the window moved to another display, or its settings changed). Wheel is a turn of the
// pointer's wheel at Pos.
// DisplayLost: the connection to the display broke (its server ended); nothing more can arrive.
enum class TInputKind {
    NoInput, MouseMove, MouseDown, MouseUp, MouseLeave, Key, KeyDown, KeyUp, Close, Quit, ScaleChange, DisplayLost, Wheel
};
enum class TInputButton { Left, Right, Middle };

/// One input a screen delivers to the application: pointer, key, close, scale change or lost display.
struct TInputEvent {
    TInputKind Kind = TInputKind::NoInput;
    TWindowId Window = 0;
    Types::TPoint Pos;            // client coordinates of the window, device pixels
    TInputButton Button = TInputButton::Left;
    unsigned Modifiers = 0;       // bit 0 shift, bit 1 ctrl, bit 2 alt
    char32_t Char = 0;            // for Key: the character typed
    double Scale = 0;             // for ScaleChange: the display's new scale
    std::string Reason{};         // for DisplayLost: what broke, for the message
    unsigned VirtualKey = 0;      // for KeyDown and KeyUp: the key's VK_ code
    std::uint32_t TimeMs = 0;     // when it happened, for double clicks
    int WheelDelta = 0;           // for Wheel: WheelNotch a notch, above zero away from the user (with Shift: to the left)
};

// What one notch of a wheel turns, as wheel messages count it.
constexpr int WheelNotch = 120;

constexpr unsigned ModShift = 1, ModCtrl = 2, ModAlt = 4;

enum class TSelection { Clipboard, Primary };
// The most of a selection read when the reader names no smaller bound.
constexpr std::size_t SelectionReadLimit = 16u << 20;

/// What the application asks of a screen (x11, sdl, headless): windows, frames presented, input.
class TScreenBackend {
public:
    virtual ~TScreenBackend() = default;
    virtual std::string Name() const = 0;
    // A screen may open in the background: this waits until it is open and raises what opening
    // raised (no display after all, say). Every other call waits for it too.
    virtual void WaitUntilOpen() {}

    virtual TWindowId CreateWindow(const TWindowSettings& settings) = 0;
    virtual void DestroyWindow(TWindowId window) = 0;
    virtual void ShowWindow(TWindowId window) = 0;
    virtual void SetTitle(TWindowId window, const std::string& title) = 0;
    // A new client size in device pixels (the window's scale changed); the next present fills it.
    virtual void ResizeWindow([[maybe_unused]] TWindowId window, [[maybe_unused]] int width,
                              [[maybe_unused]] int height) {}
    // The display's scale as desktop toolkits read it (device pixels per logical pixel), or 0 when
    // the screen cannot tell.
    virtual double DisplayScale() const { return 0; }
    // Shows the back buffer as the window's content. `rects` (client coordinates) are the parts that
    // changed since the last present; elsewhere the buffer holds what the window shows already. The
    // screen may keep sharing the buffer's pixels, so the caller paints its next frame elsewhere.
    virtual void Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                         const std::vector<Types::TRect>& rects) = 0;
    // The next input event, waiting at most timeoutMs (0: do not wait). False when there is none.
    virtual bool NextEvent(TInputEvent& event, int timeoutMs) = 0;
    // Sleeps until input may be there or one of the set's descriptors is ready, or its limit
    // passes; returns at once when input is waiting already. The screen adds its own descriptors.
    virtual void Wait(TWaitSet& set) { set.Poll(); }
    // Ends a Wait from any thread, for screens whose wait cannot include the set's wake signal.
    virtual void Wake() {}
    // Pointer position in screen coordinates.
    virtual Types::TPoint CursorPos() const = 0;
    virtual std::uint32_t NowMs() const = 0;

    // The desktop's selections, as UTF-8 that another program may have put there (unchecked): the
    // clipboard (cut, copy, paste) and the primary selection (the text selected last, pasted with the
    // middle button). A screen without desktop selections keeps both in memory, for its own windows.
    // Reading takes at most maxBytes of another program's text.
    virtual std::string SelectionText(TSelection selection, std::size_t maxBytes);
    virtual void SetSelectionText(TSelection selection, const std::string& text);
    std::string ClipboardText() { return SelectionText(TSelection::Clipboard, SelectionReadLimit); }
    void SetClipboardText(const std::string& text) { SetSelectionText(TSelection::Clipboard, text); }

private:
    std::string FSelections[2];
};

// The back end the program runs on: `wayland` when a Wayland display is named, else `x11` when an
// X display is, `headless` otherwise; forced with "--screen=headless|wayland|x11|sdl" (see
// TApplication).
std::unique_ptr<TScreenBackend> CreateScreenBackend(const std::string& name);
std::string DefaultScreenBackendName();

}  // namespace Screens
