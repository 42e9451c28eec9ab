// Real windows on an X server through libxcb.
#include "vcl/screen/X11Screen.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "rtl/Exception.h"
#include "vcl/screen/PresentedFrame.h"
#include "vcl/screen/XcbLibrary.h"

namespace Screens {

namespace {

constexpr std::uint32_t WindowEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_POINTER_MOTION |
                                       XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                       XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                                       XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                       XCB_EVENT_MASK_STRUCTURE_NOTIFY;
constexpr std::uint8_t SentEventFlag = 0x80;

// Size hints (ICCCM): flags, then x, y, width, height, minimum, maximum, increments, aspects,
// base size and gravity, 18 values in all.
constexpr std::uint32_t HintUserPosition = 1, HintProgramPosition = 4, HintMinSize = 16, HintMaxSize = 32;
constexpr int SizeHintValues = 18;
// Window manager hints: flags (1: the input field is set), input.
constexpr std::uint32_t WmHintsInput = 1;
// Frame functions (Motif hints): flags (1: functions are given), functions, decorations, mode, status.
constexpr std::uint32_t MotifFunctions = 1;
constexpr std::uint32_t MotifResize = 2, MotifMove = 4, MotifMinimize = 8, MotifMaximize = 16, MotifClose = 32;

struct TFreeEvent {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};

unsigned ModifiersOf(std::uint16_t state) {
    unsigned modifiers = 0;
    if (state & XCB_MOD_MASK_SHIFT) modifiers |= ModShift;
    if (state & XCB_MOD_MASK_CONTROL) modifiers |= ModCtrl;
    if (state & XCB_MOD_MASK_1) modifiers |= ModAlt;
    return modifiers;
}

bool ButtonOf(xcb_button_t detail, TInputButton& button) {
    switch (detail) {
    case XCB_BUTTON_INDEX_1: button = TInputButton::Left; return true;
    case XCB_BUTTON_INDEX_2: button = TInputButton::Middle; return true;
    case XCB_BUTTON_INDEX_3: button = TInputButton::Right; return true;
    default: return false;  // the wheel and extra buttons
    }
}

// The upper-case letter or the digit an Alt shortcut names, 0 for other keys.
char32_t ShortcutChar(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return c;
    return 0;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

std::uint64_t SteadyMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

}  // namespace

TX11Screen::TX11Screen(std::string displayName) : FConnection(std::move(displayName)), FStartMs(SteadyMs()) {}

TX11Screen::~TX11Screen() {
    if (!FWindows.empty()) {
        for (auto& entry : FWindows) {
            entry.second.Image.reset();
            if (!entry.second.Gone) Xcb().destroy_window(FConnection.Connection(), entry.second.Handle);
        }
        Xcb().flush(FConnection.Connection());
    }
}

void TX11Screen::WaitUntilOpen() {
    FConnection.Wait();
    if (!FKeyboard) FKeyboard = std::make_unique<TX11Keyboard>(FConnection.Connection());
}

xcb_connection_t* TX11Screen::Connection() {
    WaitUntilOpen();
    return FConnection.Connection();
}

TWindowId TX11Screen::CreateWindow(const TWindowSettings& settings) {
    xcb_connection_t* c = Connection();
    const TXcbLibrary& xcb = Xcb();
    const xcb_screen_t& screen = FConnection.DefaultScreen();
    const Types::TRect& bounds = settings.Bounds;
    const xcb_window_t handle = xcb.generate_id(c);
    // No background: the server leaves the area as it is until the first frame arrives.
    xcb.create_window(c, XCB_COPY_FROM_PARENT, handle, screen.root, static_cast<std::int16_t>(bounds.Left),
                      static_cast<std::int16_t>(bounds.Top), static_cast<std::uint16_t>(std::max(1, bounds.Width())),
                      static_cast<std::uint16_t>(std::max(1, bounds.Height())), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen.root_visual, XCB_CW_EVENT_MASK, &WindowEvents);
    if (settings.Popup) {
        // Override-redirect: no window manager frames, moves or focuses it.
        const std::uint32_t overrideRedirect = 1;
        xcb.change_window_attributes(c, handle, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    }
    SetProperties(handle, settings);
    WatchSettings();
    const TWindowId id = FNextId++;
    TWindow& window = FWindows[id];
    window.Handle = handle;
    window.Settings = settings;
    window.Settings.Icon = nullptr;
    window.Image = std::make_unique<TX11WindowImage>(FConnection, handle, bounds.Width(), bounds.Height());
    FByHandle[handle] = id;
    return id;
}

void TX11Screen::DestroyWindow(TWindowId window) {
    auto found = FWindows.find(window);
    if (found == FWindows.end()) return;
    // The server has its own mapping of the image: detaching after the last put is enough.
    found->second.Image.reset();
    if (!found->second.Gone) {
        Xcb().destroy_window(FConnection.Connection(), found->second.Handle);
        Xcb().flush(FConnection.Connection());
    }
    FByHandle.erase(found->second.Handle);
    FWindows.erase(found);
}

void TX11Screen::ShowWindow(TWindowId window) {
    const TWindow& shown = Existing(window, "show");
    const xcb_window_t handle = shown.Handle;
    Xcb().map_window(FConnection.Connection(), handle);
    if (shown.Settings.Popup) {
        // A press anywhere, also outside the program's windows, reaches the popup, which closes on
        // it; the grab ends by itself when the window goes.
        const std::uint16_t events =
            XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
        Xcb().grab_pointer(FConnection.Connection(), 1, handle, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                           XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    }
    Xcb().flush(FConnection.Connection());
}

void TX11Screen::ResizeWindow(TWindowId window, int width, int height) {
    TWindow& target = Existing(window, "resize");
    target.Settings.Bounds = Types::Bounds(target.Settings.Bounds.Left, target.Settings.Bounds.Top, width, height);
    const std::uint32_t size[] = {static_cast<std::uint32_t>(std::max(1, width)),
                                  static_cast<std::uint32_t>(std::max(1, height))};
    // A fixed frame's hints hold its size: they change first, or a window manager refuses the new one.
    SetSizeHints(target.Handle, target.Settings);
    Xcb().configure_window(FConnection.Connection(), target.Handle, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                           size);
    Xcb().flush(FConnection.Connection());
}

double TX11Screen::DisplayScale() const {
    const_cast<TX11Screen*>(this)->WaitUntilOpen();
    const double fromEnvironment = ScaleFromEnvironment(std::getenv("GDK_SCALE"));
    return fromEnvironment > 0 ? fromEnvironment : ScaleFromResources(FConnection.Resources());
}

// The desktop's settings live on the root window; a change of them may change the scale.
void TX11Screen::WatchSettings() {
    if (FWatchingSettings) return;
    FWatchingSettings = true;
    FScale = DisplayScale();
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    Xcb().change_window_attributes(FConnection.Connection(), FConnection.DefaultScreen().root, XCB_CW_EVENT_MASK,
                                   &events);
}

bool TX11Screen::TranslatePropertyChange(const xcb_property_notify_event_t& x, TInputEvent& event) {
    if (x.window != FConnection.DefaultScreen().root || x.atom != XCB_ATOM_RESOURCE_MANAGER) return false;
    FConnection.ReadResources();
    const double scale = DisplayScale();
    if (scale == FScale) return false;
    FScale = scale;
    // Every window is on the one display: window 0 names them all.
    event.Kind = TInputKind::ScaleChange;
    event.Window = 0;
    event.Scale = scale;
    return true;
}

void TX11Screen::SetTitle(TWindowId window, const std::string& title) {
    SetName(Existing(window, "set the title of").Handle, title);
    Xcb().flush(FConnection.Connection());
}

// Window managers read the newer property, older tools the older one; both hold UTF-8.
void TX11Screen::SetName(xcb_window_t handle, const std::string& title) {
    const auto length = static_cast<std::uint32_t>(title.size());
    const xcb_atom_t utf8 = FConnection.Atom(TX11Atom::Utf8String);
    for (const xcb_atom_t property : {FConnection.Atom(TX11Atom::NetWmName), xcb_atom_t{XCB_ATOM_WM_NAME}})
        Xcb().change_property(FConnection.Connection(), XCB_PROP_MODE_REPLACE, handle, property, utf8, 8, length,
                              title.data());
}

void TX11Screen::Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                         const std::vector<Types::TRect>& rects) {
    TWindow& target = Existing(window, "present to");
    if (target.Gone) return;
    const std::vector<Types::TRect> changed = KeepPresentedFrame(backBuffer, target.Shown, rects);
    if (changed.empty()) return;
    WaitForImage(target);
    target.Image->Put(target.Shown, changed);
    target.ShownBounds = {0, 0, target.Shown.Width(), target.Shown.Height()};
    if (target.Image->HoldsFrame()) target.Shown = Graphics::TPixelImage();
}

bool TX11Screen::NextEvent(TInputEvent& event, int timeoutMs) {
    Connection();
    if (FTyped) {
        event = *FTyped;
        FTyped.reset();
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, TFreeEvent> received(ReceiveEvent(RemainingMs(deadline)));
        if (!received) {
            if (!Xcb().connection_has_error(FConnection.Connection())) return false;
            ReportLostDisplay(event);
            return true;
        }
        event = TInputEvent{};
        if (Translate(*received, event)) {
            if (event.TimeMs) FEventTime = event.TimeMs;
            return true;
        }
    }
}

// The server has gone (or the connection broke): nothing more can arrive, and the program ends.
void TX11Screen::ReportLostDisplay(TInputEvent& event) {
    event = TInputEvent{};
    event.Kind = TInputKind::DisplayLost;
    event.Reason = "the X server of " + FConnection.DisplayDescription() + " closed the connection (XCB error " +
                   std::to_string(Xcb().connection_has_error(FConnection.Connection())) + ")";
}

void TX11Screen::Wait(TWaitSet& set) {
    xcb_connection_t* c = Connection();
    // What a paint asked of the server goes out before the sleep, or the answer never comes.
    Xcb().flush(c);
    if (FTyped || EventQueued() || Xcb().connection_has_error(c)) return;
    set.Add(Xcb().get_file_descriptor(c), POLLIN);
    set.Poll();
}

// A reply waited for while painting may have brought events along, which the descriptor no longer shows.
bool TX11Screen::EventQueued() {
    if (FReadAhead || (FClipboard && FClipboard->HasKept())) return true;
    xcb_generic_event_t* event = Xcb().poll_for_queued_event(FConnection.Connection());
    if (!event) return false;
    if ((event->response_type & ~SentEventFlag) != XCB_KEYMAP_NOTIFY) FLastSequence = event->sequence;
    FReadAhead.reset(event);
    return true;
}

Types::TPoint TX11Screen::CursorPos() const {
    auto& self = const_cast<TX11Screen&>(*this);
    xcb_connection_t* c = self.Connection();
    xcb_query_pointer_reply_t* reply =
        Xcb().query_pointer_reply(c, Xcb().query_pointer(c, FConnection.DefaultScreen().root), nullptr);
    if (!reply) return {};
    const Types::TPoint pos{reply->root_x, reply->root_y};
    std::free(reply);
    return pos;
}

std::uint32_t TX11Screen::NowMs() const {
    return static_cast<std::uint32_t>(SteadyMs() - FStartMs);
}

TX11Clipboard& TX11Screen::Clipboard() {
    Connection();
    if (!FClipboard) FClipboard = std::make_unique<TX11Clipboard>(FConnection);
    return *FClipboard;
}

std::string TX11Screen::SelectionText(TSelection selection, std::size_t maxBytes) {
    return Clipboard().Read(selection, maxBytes, FEventTime);
}

void TX11Screen::SetSelectionText(TSelection selection, const std::string& text) {
    Clipboard().Offer(selection, text, FEventTime);
}

std::uint32_t TX11Screen::NativeWindow(TWindowId window) const {
    auto found = FWindows.find(window);
    return found == FWindows.end() ? 0 : found->second.Handle;
}

TX11Screen::TWindow& TX11Screen::Existing(TWindowId window, const char* operation) {
    auto found = FWindows.find(window);
    if (found == FWindows.end())
        throw Sysutils::EInvalidOperation(std::string("Cannot ") + operation + " window " + std::to_string(window) +
                                          ": it does not exist");
    return found->second;
}

void TX11Screen::SetProperties(xcb_window_t handle, const TWindowSettings& settings) {
    xcb_connection_t* c = FConnection.Connection();
    const TXcbLibrary& xcb = Xcb();
    const xcb_atom_t deleteWindow = FConnection.Atom(TX11Atom::WmDeleteWindow);
    xcb.change_property(c, XCB_PROP_MODE_REPLACE, handle, FConnection.Atom(TX11Atom::WmProtocols), XCB_ATOM_ATOM, 32, 1,
                        &deleteWindow);
    // Instance and class name, each ending in a zero.
    const std::string program = program_invocation_short_name;
    const std::string windowClass = program + '\0' + program + '\0';
    xcb.change_property(c, XCB_PROP_MODE_REPLACE, handle, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(windowClass.size()), windowClass.data());
    const auto pid = static_cast<std::uint32_t>(getpid());
    xcb.change_property(c, XCB_PROP_MODE_REPLACE, handle, FConnection.Atom(TX11Atom::NetWmPid), XCB_ATOM_CARDINAL, 32,
                        1, &pid);
    const xcb_atom_t type =
        FConnection.Atom(settings.Owner ? TX11Atom::NetWmWindowTypeDialog : TX11Atom::NetWmWindowTypeNormal);
    xcb.change_property(c, XCB_PROP_MODE_REPLACE, handle, FConnection.Atom(TX11Atom::NetWmWindowType), XCB_ATOM_ATOM,
                        32, 1, &type);
    if (settings.Owner) SetOwner(handle, settings.Owner);
    const std::uint32_t wmHints[9] = {WmHintsInput, 1};
    xcb.change_property(c, XCB_PROP_MODE_REPLACE, handle, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wmHints);
    SetSizeHints(handle, settings);
    SetFrameFunctions(handle, settings);
    if (settings.Icon && !settings.Icon->Empty()) SetIcon(handle, *settings.Icon);
    SetName(handle, settings.Title);
}

// A dialog's window stands over its owner's: window managers keep it above that one, and a modal
// one blocks it.
void TX11Screen::SetOwner(xcb_window_t handle, TWindowId owner) {
    auto found = FWindows.find(owner);
    if (found == FWindows.end()) return;
    xcb_connection_t* c = FConnection.Connection();
    const xcb_window_t ownerHandle = found->second.Handle;
    Xcb().change_property(c, XCB_PROP_MODE_REPLACE, handle, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                          &ownerHandle);
    const xcb_atom_t modal = FConnection.Atom(TX11Atom::NetWmStateModal);
    Xcb().change_property(c, XCB_PROP_MODE_REPLACE, handle, FConnection.Atom(TX11Atom::NetWmState), XCB_ATOM_ATOM, 32,
                          1, &modal);
}

// The position is the program's, and a fixed frame keeps its size as the minimum and the maximum.
void TX11Screen::SetSizeHints(xcb_window_t handle, const TWindowSettings& settings) {
    std::uint32_t hints[SizeHintValues] = {};
    const Types::TRect& bounds = settings.Bounds;
    hints[0] = HintUserPosition | HintProgramPosition;
    hints[1] = static_cast<std::uint32_t>(bounds.Left);
    hints[2] = static_cast<std::uint32_t>(bounds.Top);
    hints[3] = static_cast<std::uint32_t>(std::max(1, bounds.Width()));
    hints[4] = static_cast<std::uint32_t>(std::max(1, bounds.Height()));
    if (settings.FixedFrame) {
        hints[0] |= HintMinSize | HintMaxSize;
        hints[5] = hints[7] = hints[3];
        hints[6] = hints[8] = hints[4];
    }
    Xcb().change_property(FConnection.Connection(), XCB_PROP_MODE_REPLACE, handle, XCB_ATOM_WM_NORMAL_HINTS,
                          XCB_ATOM_WM_SIZE_HINTS, 32, SizeHintValues, hints);
}

// What the frame offers: no resizing or maximising for a fixed frame, no minimising when not wanted.
void TX11Screen::SetFrameFunctions(xcb_window_t handle, const TWindowSettings& settings) {
    std::uint32_t functions = MotifMove | MotifClose;
    if (!settings.FixedFrame) functions |= MotifResize | MotifMaximize;
    if (settings.Minimizable) functions |= MotifMinimize;
    const std::uint32_t hints[5] = {MotifFunctions, functions, 0, 0, 0};
    const xcb_atom_t atom = FConnection.Atom(TX11Atom::MotifWmHints);
    Xcb().change_property(FConnection.Connection(), XCB_PROP_MODE_REPLACE, handle, atom, atom, 32, 5, hints);
}

// Width, height, then the pixels as 32-bit ARGB values: the layout of our pixels.
void TX11Screen::SetIcon(xcb_window_t handle, const Graphics::TPixelImage& icon) {
    std::vector<std::uint32_t> data;
    data.reserve(2 + static_cast<std::size_t>(icon.Width()) * icon.Height());
    data.push_back(static_cast<std::uint32_t>(icon.Width()));
    data.push_back(static_cast<std::uint32_t>(icon.Height()));
    data.insert(data.end(), icon.Bits(), icon.Bits() + static_cast<std::size_t>(icon.Width()) * icon.Height());
    Xcb().change_property(FConnection.Connection(), XCB_PROP_MODE_REPLACE, handle, FConnection.Atom(TX11Atom::NetWmIcon),
                          XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(data.size()), data.data());
}

// The segment is written again only once the server has carried out the last put from it. An
// event read since then usually says so already; otherwise one round trip makes sure.
void TX11Screen::WaitForImage(TWindow& window) {
    if (!window.Image->Busy()) return;
    if (!window.Image->ReadBy(FLastSequence)) {
        xcb_connection_t* c = FConnection.Connection();
        std::free(Xcb().get_input_focus_reply(c, Xcb().get_input_focus(c), nullptr));
    }
    window.Image->Completed();
}

xcb_generic_event_t* TX11Screen::ReceiveEvent(int timeoutMs) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    if (FReadAhead) return FReadAhead.release();
    if (FClipboard && FClipboard->HasKept()) return FClipboard->TakeKept();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (xcb_generic_event_t* event = xcb.poll_for_event(c)) {
            if ((event->response_type & ~SentEventFlag) != XCB_KEYMAP_NOTIFY) FLastSequence = event->sequence;
            return event;
        }
        const int left = RemainingMs(deadline);
        if (left == 0 || xcb.connection_has_error(c)) return nullptr;
        pollfd readable{xcb.get_file_descriptor(c), POLLIN, 0};
        if (poll(&readable, 1, left) < 0 && errno != EINTR) return nullptr;
    }
}

bool TX11Screen::Translate(const xcb_generic_event_t& x, TInputEvent& event) {
    if (FClipboard && FClipboard->Handle(x)) return false;
    const std::uint8_t type = x.response_type & ~SentEventFlag;
    switch (type) {
    case XCB_MOTION_NOTIFY:
    case XCB_ENTER_NOTIFY: {
        // Both carry the same fields where it matters: the pointer is at a new place.
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(x);
        if (!OwnWindow(motion.event, event.Window)) return false;
        event.Kind = TInputKind::MouseMove;
        event.Pos = {motion.event_x, motion.event_y};
        event.Modifiers = ModifiersOf(motion.state);
        event.TimeMs = motion.time;
        return true;
    }
    case XCB_LEAVE_NOTIFY: {
        const auto& leave = reinterpret_cast<const xcb_leave_notify_event_t&>(x);
        // Moving onto a child window, or a grab starting or ending, is not leaving.
        if (leave.mode != XCB_NOTIFY_MODE_NORMAL || leave.detail == XCB_NOTIFY_DETAIL_INFERIOR) return false;
        if (!OwnWindow(leave.event, event.Window)) return false;
        event.Kind = TInputKind::MouseLeave;
        event.TimeMs = leave.time;
        return true;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        return TranslateButton(reinterpret_cast<const xcb_button_press_event_t&>(x), type == XCB_BUTTON_PRESS, event);
    case XCB_KEY_PRESS:
        return TranslateKey(reinterpret_cast<const xcb_key_press_event_t&>(x), event);
    case XCB_KEY_RELEASE:
        return TranslateKeyRelease(reinterpret_cast<const xcb_key_release_event_t&>(x), event);
    case XCB_CLIENT_MESSAGE:
        return TranslateClientMessage(reinterpret_cast<const xcb_client_message_event_t&>(x), event);
    case XCB_DESTROY_NOTIFY:
        return TranslateDestroyed(reinterpret_cast<const xcb_destroy_notify_event_t&>(x), event);
    case XCB_EXPOSE:
        ShowAgain(reinterpret_cast<const xcb_expose_event_t&>(x));
        return false;
    case XCB_PROPERTY_NOTIFY:
        return TranslatePropertyChange(reinterpret_cast<const xcb_property_notify_event_t&>(x), event);
    case XCB_MAPPING_NOTIFY:
        if (reinterpret_cast<const xcb_mapping_notify_event_t&>(x).request == XCB_MAPPING_KEYBOARD) FKeyboard->Forget();
        return false;
    default:
        return false;
    }
}

bool TX11Screen::TranslateButton(const xcb_button_press_event_t& x, bool down, TInputEvent& event) {
    if (!OwnWindow(x.event, event.Window)) return false;
    if (TranslateWheel(x, down, event)) return true;
    if (!ButtonOf(x.detail, event.Button)) return false;
    event.Kind = down ? TInputKind::MouseDown : TInputKind::MouseUp;
    event.Pos = {x.event_x, x.event_y};
    event.Modifiers = ModifiersOf(x.state);
    event.TimeMs = x.time;
    return true;
}

// X reports the wheel as presses of buttons 4 and 5 (up and down) and 6 and 7 (left and right);
// their releases say nothing more.
bool TX11Screen::TranslateWheel(const xcb_button_press_event_t& x, bool down, TInputEvent& event) {
    int delta = 0;
    unsigned across = 0;
    switch (x.detail) {
    case 4: delta = WheelNotch; break;
    case 5: delta = -WheelNotch; break;
    case 6: delta = WheelNotch, across = ModShift; break;
    case 7: delta = -WheelNotch, across = ModShift; break;
    default: return false;
    }
    if (!down) return false;
    event.Kind = TInputKind::Wheel;
    event.Pos = {x.event_x, x.event_y};
    event.Modifiers = ModifiersOf(x.state) | across;
    event.WheelDelta = delta;
    event.TimeMs = x.time;
    return true;
}

// A press is the key going down, then the character it types, if any: Alt with a letter or a digit
// is a shortcut, named by its upper-case letter; other keys type their character, and keys held
// with Ctrl type nothing.
bool TX11Screen::TranslateKey(const xcb_key_press_event_t& x, TInputEvent& event) {
    if (!OwnWindow(x.event, event.Window)) return false;
    TInputEvent typed = event;
    typed.Char = TypedCharacter(x);
    typed.Kind = TInputKind::Key;
    typed.Modifiers = ModifiersOf(x.state);
    typed.TimeMs = x.time;
    event.Kind = TInputKind::KeyDown;
    event.VirtualKey = VirtualKeyOfKeysym(FKeyboard->BaseKeysym(x.detail));
    event.Modifiers = typed.Modifiers;
    event.TimeMs = x.time;
    if (typed.Char == 0) return event.VirtualKey != 0;
    if (event.VirtualKey == 0) {
        event = typed;
        return true;
    }
    FTyped = typed;
    return true;
}

bool TX11Screen::IsAutoRepeat(const xcb_key_release_event_t& x) {
    // The server sends both at once: the press, when there is one, has already arrived.
    if (!FReadAhead) FReadAhead.reset(ReceiveEvent(0));
    if (!FReadAhead || (FReadAhead->response_type & ~SentEventFlag) != XCB_KEY_PRESS) return false;
    const auto& next = reinterpret_cast<const xcb_key_press_event_t&>(*FReadAhead);
    return next.detail == x.detail && next.time == x.time && next.event == x.event;
}

char32_t TX11Screen::TypedCharacter(const xcb_key_press_event_t& x) {
    if (x.state & XCB_MOD_MASK_CONTROL) return 0;
    char32_t typed = 0;
    if (x.state & XCB_MOD_MASK_1) typed = ShortcutChar(FKeyboard->BaseCharacter(x.detail));
    if (!typed) typed = FKeyboard->Character(x.detail, x.state);
    return typed < U' ' || typed == 0x7F ? 0 : typed;
}

bool TX11Screen::TranslateKeyRelease(const xcb_key_release_event_t& x, TInputEvent& event) {
    if (!OwnWindow(x.event, event.Window) || IsAutoRepeat(x)) return false;
    event.Kind = TInputKind::KeyUp;
    event.VirtualKey = VirtualKeyOfKeysym(FKeyboard->BaseKeysym(x.detail));
    event.Modifiers = ModifiersOf(x.state);
    event.TimeMs = x.time;
    return event.VirtualKey != 0;
}

bool TX11Screen::TranslateClientMessage(const xcb_client_message_event_t& x, TInputEvent& event) {
    const bool closing = x.type == FConnection.Atom(TX11Atom::WmProtocols) && x.format == 32 &&
                         x.data.data32[0] == FConnection.Atom(TX11Atom::WmDeleteWindow);
    if (!closing || !OwnWindow(x.window, event.Window)) return false;
    event.Kind = TInputKind::Close;
    return true;
}

// Destroyed by someone else (xdotool windowclose, a window manager killing the client's window):
// the form is closed as if its close box had been used, and the window is not touched again.
bool TX11Screen::TranslateDestroyed(const xcb_destroy_notify_event_t& x, TInputEvent& event) {
    if (x.event != x.window || !OwnWindow(x.window, event.Window)) return false;
    TWindow& window = FWindows.at(event.Window);
    window.Gone = true;
    window.Image.reset();
    FByHandle.erase(x.window);
    event.Kind = TInputKind::Close;
    return true;
}

void TX11Screen::ShowAgain(const xcb_expose_event_t& x) {
    TWindowId id = 0;
    if (!OwnWindow(x.window, id)) return;
    TWindow& window = FWindows.at(id);
    const Types::TRect exposed = Types::TRect{x.x, x.y, x.x + x.width, x.y + x.height}.Intersect(window.ShownBounds);
    if (exposed.IsEmpty()) return;
    WaitForImage(window);
    window.Image->ShowAgain(exposed, window.Shown);
}

bool TX11Screen::OwnWindow(xcb_window_t handle, TWindowId& window) const {
    auto found = FByHandle.find(handle);
    if (found == FByHandle.end()) return false;
    window = found->second;
    return true;
}

}  // namespace Screens
