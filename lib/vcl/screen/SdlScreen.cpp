// Real windows through SDL2, drawn through the window surface so no GPU is needed.
#include "vcl/screen/SdlScreen.h"

#include "vcl/screen/SdlLibrary.h"
#include "vcl/controls/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>

#include "rtl/Exception.h"
#include "vcl/graphics/TextLayout.h"
#include "vcl/screen/PresentedFrame.h"

namespace Screens {

namespace {

// Opens SDL windows, copies presented frames into their surfaces and turns SDL events into input
// events. Present stores the frame in the window's Shown image first and draws from there, so an
// expose can be answered later without the application. NextEvent pulls SDL events through
// Translate and its helpers until one means something. FWindows maps our ids to windows and
// FBySdlId maps SDL's ids back to ours; both must change together, as events for an id missing
// from the second are dropped.
constexpr int BytesPerPixel = 4;

// Each KMOD mask covers the left and the right key, so either one sets the bit.
unsigned ModifiersOf(SDL_Keymod mod) {
    unsigned modifiers = 0;
    if (mod & KMOD_SHIFT) modifiers |= ModShift;
    if (mod & KMOD_CTRL) modifiers |= ModCtrl;
    if (mod & KMOD_ALT) modifiers |= ModAlt;
    return modifiers;
}

// SDL's mouse and text events carry no modifiers, so the keyboard state is asked for while the
// event is being translated.
unsigned CurrentModifiers() {
    return ModifiersOf(Sdl().GetModState());
}

// False for extra buttons, which makes TranslateButton drop the event; `button` is then left
// unchanged.
bool ButtonOf(Uint8 sdlButton, TInputButton& button) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = TInputButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = TInputButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = TInputButton::Middle; return true;
    default: return false;
    }
}

// The upper-case letter or the digit of a key, or 0 for any other key.
char32_t ShortcutChar(SDL_Keycode key) {
    // SDL's letter key codes are the lower-case ASCII codes in a row, so SDLK_c lies 2 past SDLK_a
    // and gives U'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<char32_t>(U'A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<char32_t>(U'0' + (key - SDLK_0));
    return 0;
}

// The VK_ code of an SDL key, 0 for keys that have none here.
unsigned VirtualKeyOf(SDL_Keycode key) {
    using namespace Messages;
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<unsigned>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<unsigned>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<unsigned>(key - SDLK_F1);
    switch (key) {
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    default: return 0;
    }
}

char32_t UpperAscii(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

void ConfigureHints() {
    // Desktop windows should not switch the compositor off the way games want.
    Sdl().SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window surface is presented through the window system's own images (shared memory on
    // X11): a GL renderer behind it would load a rasteriser and its compiler for nothing.
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A desktop window lets the screen saver start, as games do not.
    Sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A click that activates a window still reaches the control under it.
    Sdl().SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
    // Closing a window is the application's decision, reported as Close only.
    Sdl().SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
}

// Without a display SDL quietly picks a driver that shows nothing; only a driver asked for by
// name (SDL_VIDEODRIVER, as the tests do) may be one of those.
bool FellBackToInvisibleDriver() {
    if (const char* asked = Sdl().GetHint(SDL_HINT_VIDEODRIVER); asked && *asked) return false;
    const std::string driver = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
    return driver == "offscreen" || driver == "dummy";
}

// With no DISPLAY, no WAYLAND_DISPLAY and no XDG_RUNTIME_DIR (where Wayland's default socket
// would be) no display server can be reached; asking SDL would only add its drivers' own lines.
bool NoDisplayServerNamed() {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        if (const char* value = std::getenv(name); value && *value) return false;
    return true;
}

std::string SdlError() {
    const char* error = Sdl().GetError();
    return error && *error ? error : "unknown SDL error";
}

}  // namespace

TSdlScreen::TSdlScreen() {
    ConfigureHints();
    if (NoDisplayServerNamed())
        throw Sysutils::Exception("Cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY names a display server "
                                  "(set SDL_VIDEODRIVER to draw offscreen on purpose)");
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Sysutils::Exception("Cannot open the display: " + SdlError());
    if (FellBackToInvisibleDriver()) {
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
        throw Sysutils::Exception("Cannot open the display: no display server answered (set SDL_VIDEODRIVER to "
                                  "draw offscreen on purpose)");
    }
    ChooseWaylandFramebuffer();
    Sdl().StartTextInput();
}

// SDL's Wayland driver has no window surface of its own: it can only draw one through a renderer,
// which the hint above forbids, and the surface then fails with no error text ("unknown SDL
// error"), so no window could be drawn at all. There it takes OpenGL ES (Mesa's software
// rasteriser where there is no GPU); a choice of the user's environment is kept.
void TSdlScreen::ChooseWaylandFramebuffer() {
    const char* driver = Sdl().GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "wayland" || std::getenv("SDL_FRAMEBUFFER_ACCELERATION")) return;
    Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "opengles2");
}

TSdlScreen::~TSdlScreen() {
    // Windows go first, while the video subsystem they belong to is still running.
    for (auto& entry : FWindows) Sdl().DestroyWindow(entry.second.Handle);
    Sdl().StopTextInput();
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

TWindowId TSdlScreen::CreateWindow(const TWindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!settings.FixedFrame) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.Popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    const Types::TRect& bounds = settings.Bounds;
    SDL_Window* handle = Sdl().CreateWindow(settings.Title.c_str(), bounds.Left, bounds.Top,
                                          std::max(1, bounds.Width()), std::max(1, bounds.Height()), flags);
    if (!handle) throw Sysutils::EOutOfResources("Cannot create the window '" + settings.Title + "': " + SdlError());
    if (settings.Icon && !settings.Icon->Empty()) SetIcon(handle, *settings.Icon);
    // Where the video driver cannot keep it over its owner, the dialog is an ordinary window.
    if (auto owner = FWindows.find(settings.Owner); settings.Owner && owner != FWindows.end())
        Sdl().SetWindowModalFor(handle, owner->second.Handle);
    const TWindowId id = FNextId++;
    FWindows[id].Handle = handle;
    FBySdlId[Sdl().GetWindowID(handle)] = id;
    return id;
}

void TSdlScreen::DestroyWindow(TWindowId window) {
    auto found = FWindows.find(window);
    if (found == FWindows.end()) return;
    // The SDL id has to be read while the handle is still alive. Once it is erased, events still
    // queued for this window fail OwnWindow and are dropped.
    FBySdlId.erase(Sdl().GetWindowID(found->second.Handle));
    Sdl().DestroyWindow(found->second.Handle);
    FWindows.erase(found);
}

void TSdlScreen::ShowWindow(TWindowId window) {
    Sdl().ShowWindow(Existing(window, "show").Handle);
}

void TSdlScreen::SetTitle(TWindowId window, const std::string& title) {
    Sdl().SetWindowTitle(Existing(window, "set the title of").Handle, title.c_str());
}

void TSdlScreen::Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                         const std::vector<Types::TRect>& rects) {
    TWindow& target = Existing(window, "present to");
    // KeepPresentedFrame updates Shown before ShowRects reads from it, and clips the rectangles to
    // that image. An empty back buffer yields no rectangles, so nothing is drawn.
    ShowRects(target, KeepPresentedFrame(backBuffer, target.Shown, rects));
}

bool TSdlScreen::NextEvent(TInputEvent& event, int timeoutMs) {
    if (FTyped) {
        event = *FTyped;
        FTyped.reset();
        return true;
    }
    const Uint32 start = Sdl().GetTicks();
    for (;;) {
        const int remaining = timeoutMs - static_cast<int>(Sdl().GetTicks() - start);
        SDL_Event sdlEvent;
        const int got = remaining > 0 ? Sdl().WaitEventTimeout(&sdlEvent, remaining) : Sdl().PollEvent(&sdlEvent);
        if (!got) return false;
        event = TInputEvent{};
        if (Translate(sdlEvent, event)) return true;
    }
}

void TSdlScreen::Wait(TWaitSet& set) {
    if (FTyped) return;
    const bool slices = set.WatchesMoreThanWake();
    const int limit = set.TimeoutMs();
    const int wait = slices && (limit < 0 || limit > SliceMs) ? SliceMs : limit;
    // With no event to fill in, SDL only tells whether one is queued and leaves it there.
    Sdl().WaitEventTimeout(nullptr, wait);
    if (slices) set.Poll(0);
}

void TSdlScreen::Wake() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    Sdl().PushEvent(&wake);
}

// Over one of our windows the position comes from the pointer events SDL has seen: its global
// state is cached on X11 and goes stale where no raw input events arrive (e.g. under Xvfb).
Types::TPoint TSdlScreen::CursorPos() const {
    int x = 0, y = 0;
    if (SDL_Window* focus = Sdl().GetMouseFocus(); focus && FBySdlId.count(Sdl().GetWindowID(focus))) {
        int left = 0, top = 0;
        Sdl().GetWindowPosition(focus, &left, &top);
        Sdl().GetMouseState(&x, &y);
        // The mouse state is relative to the focused window: a window at 100, 50 and a pointer at
        // 10, 20 in it give 110, 70.
        return {left + x, top + y};
    }
    Sdl().GetGlobalMouseState(&x, &y);
    return {x, y};
}

std::uint32_t TSdlScreen::NowMs() const {
    // The same millisecond counter that SDL stamps its events with, so it can be compared with
    // TimeMs.
    return Sdl().GetTicks();
}

TSdlScreen::TWindow& TSdlScreen::Existing(TWindowId window, const char* operation) {
    auto found = FWindows.find(window);
    if (found == FWindows.end())
        throw Sysutils::EInvalidOperation(std::string("Cannot ") + operation + " window " + std::to_string(window) +
                                          ": it does not exist");
    return found->second;
}

// SDL copies the icon's pixels, so the surface over our pixels only lives for the call.
void TSdlScreen::SetIcon(SDL_Window* handle, const Graphics::TPixelImage& icon) {
    SDL_Surface* surface = Sdl().CreateRGBSurfaceWithFormatFrom(
        const_cast<Graphics::TPixel*>(icon.Bits()), icon.Width(), icon.Height(), 32, icon.Width() * BytesPerPixel,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;  // a window without its icon is still usable
    Sdl().SetWindowIcon(handle, surface);
    Sdl().FreeSurface(surface);
}

void TSdlScreen::ShowRects(TWindow& window, const std::vector<Types::TRect>& rects) {
    if (rects.empty()) return;
    // Fetched anew for each draw, because SDL invalidates the surface when the window is resized.
    SDL_Surface* surface = Sdl().GetWindowSurface(window.Handle);
    if (!surface) throw Sysutils::EOutOfResources("Cannot draw into the window: " + SdlError());
    const Types::TRect surfaceBounds{0, 0, surface->w, surface->h};
    std::vector<SDL_Rect> updated;
    if (SDL_MUSTLOCK(surface)) Sdl().LockSurface(surface);
    for (const Types::TRect& rect : rects) {
        // The window may be smaller than the presented image, so the surface limits the area too.
        // Nothing here checks against Shown: callers must pass rectangles that lie inside it.
        const Types::TRect r = rect.Intersect(surfaceBounds);
        if (r.IsEmpty()) continue;
        const auto* from = window.Shown.Row(r.Top) + r.Left;
        // The pitch counts bytes and may include padding at the end of a row, so rows are stepped
        // by pitch and only the column offset uses the pixel size.
        auto* to = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(r.Top) * surface->pitch +
                   r.Left * surface->format->BytesPerPixel;
        // Converts from our ARGB pixels to whatever format the surface has, with a separate row
        // stride for each side.
        Sdl().ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_ARGB8888, from, window.Shown.Width() * BytesPerPixel,
                          surface->format->format, to, surface->pitch);
        updated.push_back({r.Left, r.Top, r.Width(), r.Height()});
    }
    // Unlocked before the update below, which hands the changed rectangles to the window system.
    if (SDL_MUSTLOCK(surface)) Sdl().UnlockSurface(surface);
    if (!updated.empty())
        Sdl().UpdateWindowSurfaceRects(window.Handle, updated.data(), static_cast<int>(updated.size()));
}

void TSdlScreen::ShowAgain(std::uint32_t sdlWindowId) {
    TWindowId id = 0;
    if (!OwnWindow(sdlWindowId, id)) return;
    TWindow& window = FWindows.at(id);
    // Redraws the whole kept frame, since ShowRects cuts it to the surface; a window that was
    // never presented to has nothing to show.
    if (!window.Shown.Empty()) ShowRects(window, {{0, 0, window.Shown.Width(), window.Shown.Height()}});
}

bool TSdlScreen::Translate(const SDL_Event& sdlEvent, TInputEvent& event) {
    event.TimeMs = sdlEvent.common.timestamp;
    switch (sdlEvent.type) {
    case SDL_MOUSEMOTION:
        if (!OwnWindow(sdlEvent.motion.windowID, event.Window)) return false;
        event.Kind = TInputKind::MouseMove;
        event.Pos = {sdlEvent.motion.x, sdlEvent.motion.y};
        event.Modifiers = CurrentModifiers();
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateButton(sdlEvent, event);
    case SDL_MOUSEWHEEL:
        return TranslateWheel(sdlEvent, event);
    case SDL_TEXTINPUT:
        return TranslateText(sdlEvent, event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(sdlEvent, event);
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(sdlEvent, event);
    case SDL_QUIT:
        event.Kind = TInputKind::Quit;
        return true;
    default:
        return false;
    }
}

bool TSdlScreen::TranslateButton(const SDL_Event& sdlEvent, TInputEvent& event) {
    const SDL_MouseButtonEvent& button = sdlEvent.button;
    if (!OwnWindow(button.windowID, event.Window) || !ButtonOf(button.button, event.Button)) return false;
    event.Kind = sdlEvent.type == SDL_MOUSEBUTTONDOWN ? TInputKind::MouseDown : TInputKind::MouseUp;
    event.Pos = {button.x, button.y};
    event.Modifiers = CurrentModifiers();
    return true;
}

// SDL counts whole notches, and tells where the pointer is only through the mouse state.
bool TSdlScreen::TranslateWheel(const SDL_Event& sdlEvent, TInputEvent& event) {
    const SDL_MouseWheelEvent& wheel = sdlEvent.wheel;
    if (!OwnWindow(wheel.windowID, event.Window) || (wheel.x == 0 && wheel.y == 0)) return false;
    const int sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    event.Kind = TInputKind::Wheel;
    Sdl().GetMouseState(&event.Pos.X, &event.Pos.Y);
    event.Modifiers = CurrentModifiers();
    if (wheel.y != 0) {
        event.WheelDelta = sign * wheel.y * WheelNotch;
    } else {
        // Across: SDL counts right as positive, and Shift with the wheel turned up means left.
        event.WheelDelta = -sign * wheel.x * WheelNotch;
        event.Modifiers |= ModShift;
    }
    return true;
}

bool TSdlScreen::TranslateText(const SDL_Event& sdlEvent, TInputEvent& event) {
    if (!OwnWindow(sdlEvent.text.windowID, event.Window)) return false;
    const std::u32string chars = Graphics::DecodeUtf8(sdlEvent.text.text);
    if (chars.empty()) return false;
    // Taken and cleared before the comparison, so a shortcut holds back at most one text. After
    // Alt+A the remembered U'A' matches a following "a" once upper-cased, and that text is
    // dropped.
    const char32_t shortcut = FShortcutText;
    FShortcutText = 0;
    if (shortcut && UpperAscii(chars[0]) == shortcut) return false;
    event.Kind = TInputKind::Key;
    event.Char = chars[0];
    event.Modifiers = CurrentModifiers();
    return true;
}

// A key going down or up; the character it types comes as text input, except an Alt shortcut's,
// which comes right after its key down.
bool TSdlScreen::TranslateKey(const SDL_Event& sdlEvent, TInputEvent& event) {
    TInputEvent shortcut = event;
    const bool typesShortcut = sdlEvent.type == SDL_KEYDOWN && TranslateAltKey(sdlEvent, shortcut);
    const SDL_Keysym& key = sdlEvent.key.keysym;
    event.VirtualKey = VirtualKeyOf(key.sym);
    if (event.VirtualKey == 0 || !OwnWindow(sdlEvent.key.windowID, event.Window)) {
        event = shortcut;
        return typesShortcut;
    }
    event.Kind = sdlEvent.type == SDL_KEYDOWN ? TInputKind::KeyDown : TInputKind::KeyUp;
    event.Modifiers = ModifiersOf(static_cast<SDL_Keymod>(key.mod));
    if (typesShortcut) FTyped = shortcut;
    return true;
}

// Alt with a letter or digit is a shortcut: SDL types no text for it (or text we then skip).
bool TSdlScreen::TranslateAltKey(const SDL_Event& sdlEvent, TInputEvent& event) {
    // Every key press forgets the previous shortcut; otherwise one that produced no text would
    // swallow the same letter typed normally later.
    FShortcutText = 0;
    const SDL_Keysym& key = sdlEvent.key.keysym;
    const char32_t shortcut = ShortcutChar(key.sym);
    // With Ctrl held as well, the press is no shortcut and any character it makes comes in as
    // text.
    if (!(key.mod & KMOD_ALT) || (key.mod & KMOD_CTRL) || !shortcut) return false;
    if (!OwnWindow(sdlEvent.key.windowID, event.Window)) return false;
    event.Kind = TInputKind::Key;
    event.Char = shortcut;
    // Key events carry the modifiers of the press itself, so these are used instead of the current
    // state.
    event.Modifiers = ModifiersOf(static_cast<SDL_Keymod>(key.mod));
    FShortcutText = shortcut;
    return true;
}

bool TSdlScreen::TranslateWindowEvent(const SDL_Event& sdlEvent, TInputEvent& event) {
    const SDL_WindowEvent& window = sdlEvent.window;
    switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // Repainted from the kept frame right here, so the application never hears of the expose.
        ShowAgain(window.windowID);
        return false;
    case SDL_WINDOWEVENT_LEAVE:
        event.Kind = TInputKind::MouseLeave;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        event.Kind = TInputKind::Close;
        break;
    default:
        return false;
    }
    // Kind is already set when the window turns out not to be ours; returning false makes
    // NextEvent discard the event.
    return OwnWindow(window.windowID, event.Window);
}

bool TSdlScreen::OwnWindow(std::uint32_t sdlWindowId, TWindowId& window) const {
    auto found = FBySdlId.find(sdlWindowId);
    if (found == FBySdlId.end()) return false;
    window = found->second;
    return true;
}

}  // namespace Screens
