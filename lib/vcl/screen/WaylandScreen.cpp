// Real windows on a Wayland compositor through libwayland-client.
#include "vcl/screen/WaylandScreen.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "rtl/Exception.h"
#include "vcl/screen/DecorLibrary.h"
#include "vcl/screen/WaylandProtocols.h"

namespace Screens {

namespace {

// Buttons as the kernel numbers them (linux/input-event-codes.h).
constexpr std::uint32_t ButtonLeft = 0x110, ButtonRight = 0x111, ButtonMiddle = 0x112;
// The cursor's size in surface pixels when the desktop names none (XCURSOR_SIZE).
constexpr int DefaultCursorSize = 24;

// Clears the caller's pointer as well, so a second call does nothing and tests such as !FPointer
// in SeatCapabilities see that the object is gone. Only the client's proxy is freed; no request
// goes to the compositor.
template <class TProxy>
void Destroy(TProxy*& proxy) {
    if (proxy) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(proxy));
    proxy = nullptr;
}

// Binds at the lower of the two versions: asking for more than is offered is a protocol error, and
// taking more than is wanted could bring events the listeners have no entry for. Offered 6 and
// wanted 4 gives 4; offered 3 gives 3.
template <class TInterface>
TInterface* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
                 std::uint32_t wanted) {
    return static_cast<TInterface*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// ZAQ_WAYLAND_DECORATIONS=own: the windows draw their own title bars even where the compositor or
// libdecor would decorate them, as GTK_CSD=1 asks of GTK.
bool OwnDecorationsAsked() {
    const char* asked = std::getenv("ZAQ_WAYLAND_DECORATIONS");
    // Only the exact word counts; unset or any other value leaves the decorations to the
    // compositor or libdecor.
    return asked && std::strcmp(asked, "own") == 0;
}

// Text that is no number parses as 0 and falls back to the default, as do negative sizes and those
// above 256: "48" gives 48, "abc" and "300" give 24.
int CursorSize() {
    const char* size = std::getenv("XCURSOR_SIZE");
    const int parsed = size ? std::atoi(size) : 0;
    return parsed > 0 && parsed <= 256 ? parsed : DefaultCursorSize;
}

}  // namespace

// Connecting runs on its own thread so that the constructor returns at once. Until that thread is
// joined the members Open fills belong to it, so other methods go through Display or WaitUntilOpen
// before they use them.
TWaylandScreen::TWaylandScreen(std::string displayName)
    : FDisplayName(std::move(displayName)), FStart(std::chrono::steady_clock::now()) {
    FOpening = std::thread([this] {
        try {
            Open();
        } catch (...) {
            // An exception leaving the thread's function would end the process, so it is kept here
            // and WaitUntilOpen throws it again on the caller's thread.
            FFailure = std::current_exception();
        }
    });
}

// Tears down in the reverse order of dependence: windows and clipboard first, then what they were
// made from, and the connection last, as every proxy needs it.
TWaylandScreen::~TWaylandScreen() {
    // Already joined if WaitUntilOpen ran; otherwise the thread may still be writing the members
    // released below.
    if (FOpening.joinable()) FOpening.join();
    // Null when Open failed before or while connecting, and then no proxy was made. A failure
    // after connecting leaves a display, and whatever was bound by then is released below.
    if (!FDisplay) return;
    FWindows.clear();
    FClipboard.reset();
    // The windows' libdecor frames belong to this context, so it goes after FWindows is cleared
    // and before the display it was made on is closed.
    if (FGlobals.Decor) FGlobals.DecorFunctions->unref_(FGlobals.Decor);
    if (FCursorTheme) Wl().cursor_theme_destroy(FCursorTheme);
    Destroy(FCursorSurface);
    Destroy(FPointer);
    Destroy(FKeyboard);
    Destroy(FSeat);
    for (auto& output : FOutputs) wl_output_destroy(output.first);
    Destroy(FGlobals.Viewporter);
    Destroy(FGlobals.FractionalScales);
    Destroy(FGlobals.Decorations);
    Destroy(FGlobals.WmBase);
    Destroy(FGlobals.Subcompositor);
    Destroy(FGlobals.PrimarySelections);
    Destroy(FGlobals.DataDevices);
    Destroy(FGlobals.Shm);
    Destroy(FGlobals.Compositor);
    Destroy(FRegistry);
    Wl().display_flush(FDisplay);
    Wl().display_disconnect(FDisplay);
}

// Joins once, since a thread cannot be joined twice, but throws a stored failure on every call, so
// each use of a screen that did not open reports the same reason.
void TWaylandScreen::WaitUntilOpen() {
    if (!FWaited) {
        FOpening.join();
        FWaited = true;
    }
    if (FFailure) std::rethrow_exception(FFailure);
}

void TWaylandScreen::Open() {
    LoadWaylandLibraries();
    // Only for the messages: an empty FDisplayName passes null to display_connect, which itself
    // reads WAYLAND_DISPLAY and falls back to wayland-0.
    const char* named = FDisplayName.empty() ? std::getenv("WAYLAND_DISPLAY") : FDisplayName.c_str();
    const std::string description = std::string("the Wayland compositor '") + (named ? named : "wayland-0") + "'";
    FDisplay = Wl().display_connect(FDisplayName.empty() ? nullptr : FDisplayName.c_str());
    if (!FDisplay)
        throw Sysutils::Exception("Cannot connect to " + description + ": " + std::strerror(errno));
    FRegistry = wl_display_get_registry(FDisplay);
    static const wl_registry_listener registryListener = {&TWaylandScreen::GlobalAdded, &TWaylandScreen::GlobalRemoved};
    // The listener must be in place before the first round trip, or the globals announced in it
    // would be dropped.
    wl_registry_add_listener(FRegistry, &registryListener, this);
    // The first round trip names the globals, the second brings the outputs' scales and the seat's devices.
    if (Wl().display_roundtrip(FDisplay) < 0 || Wl().display_roundtrip(FDisplay) < 0)
        throw Sysutils::Exception("Cannot talk to " + description + ": " + std::strerror(Wl().display_get_error(FDisplay)));
    // A window cannot be shown without these three. The other globals are optional: a compositor
    // without a seat or a clipboard still opens.
    if (!FGlobals.Compositor || !FGlobals.Shm || !FGlobals.WmBase)
        throw Sysutils::Exception(description + " offers no " +
                                  (!FGlobals.WmBase ? "xdg-shell" : "shared-memory buffers") + " to show a window with");
}

// The usual way to the connection from other methods: it waits for the opening thread and raises
// its failure, so the result is not null.
wl_display* TWaylandScreen::Display() {
    WaitUntilOpen();
    return FDisplay;
}

// Called for each global at start and again for one that appears later, such as a newly plugged
// output. Interfaces not matched here are ignored, and their pointers in FGlobals stay as they
// were, which later code tests.
void TWaylandScreen::GlobalAdded(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                                 std::uint32_t version) {
    auto& self = *static_cast<TWaylandScreen*>(data);
    TWaylandGlobals& g = self.FGlobals;
    const std::string named = interface;
    if (named == wl_compositor_interface.name) {
        // Version 4 brings wl_surface_damage_buffer, which ShowCursor uses.
        g.Compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (named == wl_shm_interface.name) {
        g.Shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (named == xdg_wm_base_interface.name) {
        g.WmBase = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
        // A ping left unanswered makes the compositor take the program for hung, so the pong goes
        // out as soon as the event is dispatched.
        static const xdg_wm_base_listener pingListener = {
            [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }};
        xdg_wm_base_add_listener(g.WmBase, &pingListener, &self);
    } else if (named == wl_data_device_manager_interface.name) {
        g.DataDevices = Bind<wl_data_device_manager>(registry, name, wl_data_device_manager_interface, version, 3);
    } else if (named == zwp_primary_selection_device_manager_v1_interface.name) {
        g.PrimarySelections = Bind<zwp_primary_selection_device_manager_v1>(
            registry, name, zwp_primary_selection_device_manager_v1_interface, version, 1);
    } else if (named == wl_subcompositor_interface.name) {
        g.Subcompositor = Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1);
    } else if (named == zxdg_decoration_manager_v1_interface.name && !OwnDecorationsAsked()) {
        g.Decorations = Bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (named == wp_fractional_scale_manager_v1_interface.name) {
        g.FractionalScales =
            Bind<wp_fractional_scale_manager_v1>(registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (named == wp_viewporter_interface.name) {
        g.Viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (named == wl_seat_interface.name && !self.FSeat) {
        // Only the first seat is used. The pointer and keyboard made from it inherit its version,
        // and version 5 is the one that brings axis_discrete, which the wheel handling relies on.
        self.FSeat = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
        static const wl_seat_listener seatListener = {
            [](void* data, wl_seat*, std::uint32_t capabilities) {
                static_cast<TWaylandScreen*>(data)->SeatCapabilities(capabilities);
            },
            [](void*, wl_seat*, const char*) {},
        };
        wl_seat_add_listener(self.FSeat, &seatListener, &self);
    } else if (named == wl_output_interface.name) {
        self.BindOutput(name, version);
    }
}

// The registry names a removed global by its number alone, so the output is found by the name kept
// at binding. Other kinds of global are left alone.
void TWaylandScreen::GlobalRemoved(void* data, wl_registry*, std::uint32_t name) {
    auto& self = *static_cast<TWaylandScreen*>(data);
    for (auto it = self.FOutputs.begin(); it != self.FOutputs.end(); ++it) {
        if (it->second.Name != name) continue;
        wl_output_destroy(it->first);
        self.FOutputs.erase(it);
        self.OutputsChanged();
        // Leaves at once, because the erase has made the iterator invalid.
        return;
    }
}

// An output's scale arrives before its done event, which says its description is complete.
void TWaylandScreen::BindOutput(std::uint32_t name, std::uint32_t version) {
    auto* output = Bind<wl_output>(FRegistry, name, wl_output_interface, version, 2);
    // Entered with scale 1 before any event arrives: an output that sends no scale event counts as
    // unscaled.
    FOutputs[output] = TOutput{name, 1};
    static const wl_output_listener outputListener = {
        [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
           const char*, std::int32_t) {},
        [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
        [](void* data, wl_output*) { static_cast<TWaylandScreen*>(data)->OutputsChanged(); },
        [](void* data, wl_output* output, std::int32_t scale) {
            // Only stored here; the windows hear of it at the done event, so that several changes
            // to one output reach them together.
            static_cast<TWaylandScreen*>(data)->FOutputs[output].Scale = std::max(1, scale);
        },
        [](void*, wl_output*, const char*) {},
        [](void*, wl_output*, const char*) {},
    };
    wl_output_add_listener(output, &outputListener, this);
}

// Hands every window the scales of all outputs, not only the changed one, so a window can look up
// whichever outputs it is on. CreateWindow calls it too, to bring a new window up to date.
void TWaylandScreen::OutputsChanged() {
    std::map<wl_output*, int> scales;
    for (const auto& output : FOutputs) scales[output.first] = output.second.Scale;
    for (auto& window : FWindows) window.second->OutputsChanged(scales);
}

double TWaylandScreen::DisplayScale() const {
    // Waiting joins the opening thread and so changes the object, though the caller sees only a
    // query.
    const_cast<TWaylandScreen*>(this)->WaitUntilOpen();
    // Stays 0 when no output is known; ShowCursor and CreateWindow raise it to 1. With outputs at
    // 1 and 2 the result is 2.
    int largest = 0;
    for (const auto& output : FOutputs) largest = std::max(largest, output.second.Scale);
    return largest;
}

// The event brings the full set of capabilities each time it changes, so each device is made when
// its bit first appears and dropped when it goes. A repeated bit makes no second pointer or
// keyboard.
void TWaylandScreen::SeatCapabilities(std::uint32_t capabilities) {
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !FPointer) ListenToPointer();
    if (!(capabilities & WL_SEAT_CAPABILITY_POINTER)) Destroy(FPointer);
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !FKeyboard) ListenToKeyboard();
    if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) Destroy(FKeyboard);
}

void TWaylandScreen::ListenToPointer() {
    FPointer = wl_seat_get_pointer(FSeat);
    static const wl_pointer_listener pointerListener = {
        [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
            static_cast<TWaylandScreen*>(data)->PointerEntered(serial, surface, wl_fixed_to_double(x),
                                                                wl_fixed_to_double(y));
        },
        [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
            auto& self = *static_cast<TWaylandScreen*>(data);
            // Runs before the window test because a pointer on a title bar has a FTitleBarWindow,
            // which must be cleared even when no MouseLeave is due.
            self.TitleBarLeft();
            if (!self.FPointerWindow) return;
            TInputEvent event;
            event.Kind = TInputKind::MouseLeave;
            event.Window = self.FPointerWindow;
            event.TimeMs = self.NowMs();
            self.FEvents.push_back(event);
            self.FPointerWindow = 0;
        },
        [](void* data, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y) {
            static_cast<TWaylandScreen*>(data)->PointerMoved(time, wl_fixed_to_double(x), wl_fixed_to_double(y));
        },
        [](void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button, std::uint32_t state) {
            static_cast<TWaylandScreen*>(data)->PointerButton(serial, time, button, state == WL_POINTER_BUTTON_STATE_PRESSED);
        },
        // A wheel's notches come as axis_discrete before their axis; a touchpad's scrolling as axis
        // alone, ten surface pixels taken as a notch.
        [](void* data, wl_pointer*, std::uint32_t time, std::uint32_t axis, wl_fixed_t value) {
            auto& self = *static_cast<TWaylandScreen*>(data);
            // A notch has already been reported by axis_discrete, so the axis event that follows
            // is swallowed once and the mark cleared. Without this each notch would scroll twice.
            if (std::exchange(self.FWheelNotched, false)) return;
            // An axis value of 10 gives one WheelNotch and 2.5 a quarter of it; the sign is turned
            // because Wayland counts the other way.
            self.PointerWheel(time, axis, static_cast<int>(std::lround(-wl_fixed_to_double(value) * WheelNotch / 10)));
        },
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        [](void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete) {
            auto& self = *static_cast<TWaylandScreen*>(data);
            self.FWheelNotched = true;
            self.PointerWheel(self.NowMs(), axis, -discrete * WheelNotch);
        },
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    };
    wl_pointer_add_listener(FPointer, &pointerListener, this);
}

// Title bars are looked up first, since their surfaces are apart from the windows' own. The
// pointer is then tracked either in FTitleBarWindow or in FPointerWindow, and that choice routes
// the moves and buttons that follow.
void TWaylandScreen::PointerEntered(std::uint32_t serial, wl_surface* surface, double x, double y) {
    if (TWaylandWindow* bar = WindowOfTitleBar(surface)) {
        FTitleBarWindow = bar->Id();
        // The compositor leaves the cursor undefined on each enter, so it is set again every time,
        // with this enter's serial.
        ShowCursor(serial);
        bar->TitleBarPointer(x, y);
        return;
    }
    TWaylandWindow* window = WindowOfSurface(surface);
    if (!window) return;
    FPointerWindow = window->Id();
    ShowCursor(serial);
    // An enter has a position but no time; it is passed on as a move so that the form knows where
    // the pointer is before a button arrives without coordinates.
    PointerMoved(NowMs(), x, y);
}

// Surface pixels are the desktop's; the form routes device pixels, as the X11 screen reports them.
void TWaylandScreen::PointerMoved(std::uint32_t time, double x, double y) {
    // The title bar takes surface pixels as they come; scaling below is for the form's content
    // only.
    if (TWaylandWindow* bar = TitleBarWindow()) return bar->TitleBarPointer(x, y);
    auto found = FWindows.find(FPointerWindow);
    if (found == FWindows.end()) return;
    const double scale = found->second->SurfaceScale();
    // Rounds down to the device pixel the point lies in: x 10.5 at scale 1.5 is 15.75 and gives
    // 15. The result is kept because button and wheel events carry no position.
    FPointerPos = {static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale))};
    TInputEvent event;
    event.Kind = TInputKind::MouseMove;
    event.Window = FPointerWindow;
    event.Pos = FPointerPos;
    event.Modifiers = FKeys.Modifiers();
    event.TimeMs = time;
    FEvents.push_back(event);
}

void TWaylandScreen::PointerButton(std::uint32_t serial, std::uint32_t time, std::uint32_t button, bool down) {
    if (TWaylandWindow* bar = TitleBarWindow()) {
        // Other buttons do nothing on a title bar. Returning here also keeps its presses out of
        // FPressSerial and FPressWindow.
        if (button == ButtonLeft) bar->TitleBarButton(FSeat, serial, down);
        return;
    }
    if (!FPointerWindow) return;
    if (down) {
        // Recorded before the button is looked at, so that extra buttons count too. PopupParent
        // hands the serial to a new popup and SetSelectionText to the clipboard, as the compositor
        // wants proof of recent input.
        FPressSerial = serial;
        FPressWindow = FPointerWindow;
    }
    TInputEvent event;
    switch (button) {
    case ButtonLeft: event.Button = TInputButton::Left; break;
    case ButtonRight: event.Button = TInputButton::Right; break;
    case ButtonMiddle: event.Button = TInputButton::Middle; break;
    default: return;  // extra buttons
    }
    event.Kind = down ? TInputKind::MouseDown : TInputKind::MouseUp;
    event.Window = FPointerWindow;
    event.Pos = FPointerPos;
    event.Modifiers = FKeys.Modifiers();
    event.TimeMs = time;
    FEvents.push_back(event);
}

// Wayland counts a turn towards the user (or to the right) as positive; the wheel's input, as X11
// and SDL, away (or, across with Shift, to the left).
void TWaylandScreen::PointerWheel(std::uint32_t time, std::uint32_t axis, int delta) {
    if (!FPointerWindow || delta == 0) return;
    TInputEvent event;
    event.Kind = TInputKind::Wheel;
    event.Window = FPointerWindow;
    event.Pos = FPointerPos;
    event.WheelDelta = delta;
    // A horizontal turn is reported as a wheel with Shift held, whether or not the key is down.
    event.Modifiers = FKeys.Modifiers() | (axis == WL_POINTER_AXIS_HORIZONTAL_SCROLL ? ModShift : 0);
    event.TimeMs = time;
    FEvents.push_back(event);
}

// The desktop's cursor theme (XCURSOR_THEME, XCURSOR_SIZE), loaded at the first enter at the
// outputs' largest scale so that the arrow is as crisp as the window.
void TWaylandScreen::ShowCursor(std::uint32_t serial) {
    const int scale = std::max(1, static_cast<int>(std::ceil(DisplayScale())));
    // Reloaded only when the outputs' largest scale has changed since the last load.
    if (!FCursorTheme || FCursorScale != scale) {
        if (FCursorTheme) Wl().cursor_theme_destroy(FCursorTheme);
        // A null theme name loads the default theme. The size is in device pixels: 24 at scale 2
        // asks for images of 48.
        FCursorTheme = Wl().cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, FGlobals.Shm);
        FCursorScale = scale;
    }
    wl_cursor* cursor = nullptr;
    if (FCursorTheme) cursor = Wl().cursor_theme_get_cursor(FCursorTheme, "left_ptr");
    // Themes differ in what they call the arrow, so a second name is tried. With neither, or with
    // no image, the method returns and sets no cursor.
    if (FCursorTheme && !cursor) cursor = Wl().cursor_theme_get_cursor(FCursorTheme, "default");
    if (!cursor || cursor->image_count == 0) return;
    wl_cursor_image* image = cursor->images[0];
    // The buffer belongs to the theme and is not destroyed here.
    wl_buffer* buffer = Wl().cursor_image_get_buffer(image);
    if (!buffer) return;
    if (!FCursorSurface) FCursorSurface = wl_compositor_create_surface(FGlobals.Compositor);
    // The buffer holds device pixels, and the scale tells the compositor to show a 48 pixel image
    // at 24 surface pixels.
    wl_surface_set_buffer_scale(FCursorSurface, scale);
    wl_surface_attach(FCursorSurface, buffer, 0, 0);
    wl_surface_damage_buffer(FCursorSurface, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(FCursorSurface);
    // The hotspot is counted in surface pixels, so it is divided by the scale: 8 in the image at
    // scale 2 becomes 4.
    wl_pointer_set_cursor(FPointer, serial, FCursorSurface, static_cast<std::int32_t>(image->hotspot_x) / scale,
                          static_cast<std::int32_t>(image->hotspot_y) / scale);
}

void TWaylandScreen::ListenToKeyboard() {
    FKeyboard = wl_seat_get_keyboard(FSeat);
    static const wl_keyboard_listener keyboardListener = {
        [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t descriptor, std::uint32_t size) {
            auto& self = *static_cast<TWaylandScreen*>(data);
            // SetKeymap closes the descriptor itself; for any other format it is closed here, or
            // each keymap event would leak one.
            if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) self.FKeys.SetKeymap(descriptor, size);
            else close(descriptor);
        },
        [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
            static_cast<TWaylandScreen*>(data)->KeyboardEntered(surface);
        },
        [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
            auto& self = *static_cast<TWaylandScreen*>(data);
            self.FKeyboardWindow = 0;
            // No key release arrives once the focus has gone, so a held key would otherwise repeat
            // without end.
            self.FRepeat = {};
        },
        [](void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key, std::uint32_t state) {
            static_cast<TWaylandScreen*>(data)->KeyChanged(serial, time, key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
        },
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
           std::uint32_t locked, std::uint32_t group) {
            static_cast<TWaylandScreen*>(data)->FKeys.SetModifiers(depressed, latched, locked, group);
        },
        [](void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
            static_cast<TWaylandScreen*>(data)->FKeys.SetRepeat(rate, delay);
        },
    };
    wl_keyboard_add_listener(FKeyboard, &keyboardListener, this);
}

// A popup's grab gives it the keyboard; its keys stay with the window it drops from, as on X11.
void TWaylandScreen::KeyboardEntered(wl_surface* surface) {
    TWaylandWindow* window = WindowOfSurface(surface);
    FKeyboardWindow = !window ? 0 : window->PopupParent() ? window->PopupParent() : window->Id();
}

void TWaylandScreen::KeyChanged(std::uint32_t serial, std::uint32_t time, std::uint32_t key, bool down) {
    // 0 stands for no window, here as in the other window members; keys without a focused window
    // are dropped.
    if (!FKeyboardWindow) return;
    if (down) {
        FPressSerial = serial;
        FPressWindow = FKeyboardWindow;
    }
    if (!down) {
        // Only the release of the repeating key stops it: with A then B held, B repeats, and
        // letting go of A changes nothing.
        if (FRepeat.Key == key) FRepeat = {};
        TInputEvent event;
        event.Kind = TInputKind::KeyUp;
        event.Window = FKeyboardWindow;
        event.VirtualKey = FKeys.VirtualKey(key);
        event.Modifiers = FKeys.Modifiers();
        event.TimeMs = time;
        // A key without a virtual key sends no KeyUp, matching PushKeyDown, which sends no KeyDown
        // for it.
        if (event.VirtualKey != 0) FEvents.push_back(event);
        return;
    }
    PushKeyDown(FKeyboardWindow, key, time);
    // The newest repeating key replaces the one before. Pressing a key that does not repeat,
    // commonly a modifier, stops the repeat of another held key.
    if (FKeys.Repeats(key))
        FRepeat = {key, FKeyboardWindow, std::chrono::steady_clock::now() + std::chrono::milliseconds(FKeys.RepeatDelayMs())};
    else if (FRepeat.Key != key)
        FRepeat = {};
}

// A press is the key going down, then the character it types, if any.
void TWaylandScreen::PushKeyDown(TWindowId window, std::uint32_t key, std::uint32_t time) {
    TInputEvent down;
    down.Kind = TInputKind::KeyDown;
    down.Window = window;
    down.VirtualKey = FKeys.VirtualKey(key);
    down.Modifiers = FKeys.Modifiers();
    down.TimeMs = time;
    TInputEvent typed = down;
    typed.Kind = TInputKind::Key;
    typed.VirtualKey = 0;
    typed.Char = FKeys.Character(key);
    if (down.VirtualKey != 0) FEvents.push_back(down);
    if (typed.Char != 0) FEvents.push_back(typed);
}

// Wayland leaves repeating to the client: a held key presses again at the compositor's rate.
void TWaylandScreen::RepeatHeldKey() {
    if (!FRepeat.Key || MsUntilRepeat() > 0) return;
    PushKeyDown(FRepeat.Window, FRepeat.Key, NowMs());
    const auto now = std::chrono::steady_clock::now();
    // Counts from the time the repeat was due, so small delays do not add up, but not from earlier
    // than now. At 40 ms a key due at 1000 and served at 1010 is next due at 1040; served at 1200
    // it is due at 1200, so a stall brings no burst of missed presses.
    FRepeat.Next = std::max(FRepeat.Next + std::chrono::milliseconds(FKeys.RepeatIntervalMs()), now);
}

// Returns -1 when no key is held for repeating, which callers must tell apart from 0, meaning due
// now. Part milliseconds are cut off, so 0.4 ms left counts as due.
int TWaylandScreen::MsUntilRepeat() const {
    if (!FRepeat.Key) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(FRepeat.Next - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Where the compositor decorates nothing, libdecor draws the desktop's decorations if one of its
// plugins is installed; it is opened with the first window that needs it.
void TWaylandScreen::OpenDecorationsOnce() {
    if (FDecorationsOpened || FGlobals.Decorations || OwnDecorationsAsked()) return;
    // Set before loading, so that a library that is absent or fails is not tried again with each
    // window.
    FDecorationsOpened = true;
    const TDecorFunctions* decor = LoadDecorLibrary();
    if (!decor) return;
    // Static because libdecor goes on using the table after new_ returns.
    static libdecor_interface decorInterface = {
        [](libdecor*, libdecor_error, const char* message) {
            std::fprintf(stderr, "The window decorations failed: %s\n", message);
        },
        {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    FGlobals.Decor = decor->new_(FDisplay, &decorInterface);
    // Set only along with Decor, so the destructor may call through it whenever Decor is not null.
    if (FGlobals.Decor) FGlobals.DecorFunctions = decor;
}

TWindowId TWaylandScreen::CreateWindow(const TWindowSettings& settings) {
    // Waits for the opening thread before FGlobals is read, and raises its failure instead of
    // making a window without a connection.
    Display();
    OpenDecorationsOnce();
    const TWindowId id = FNextId++;
    auto window = std::make_unique<TWaylandWindow>(FGlobals, id, settings, std::max(1.0, DisplayScale()), FEvents,
                                                   PopupParent(settings));
    auto owner = FWindows.find(settings.Owner);
    // An owner that is 0 or no longer exists is passed over, and the window is made without one.
    if (settings.Owner && owner != FWindows.end()) window->SetOwner(*owner->second);
    FWindows[id] = std::move(window);
    // The new window has missed the earlier output events, so it gets the scales now that it is in
    // the map.
    OutputsChanged();
    return id;
}

// A list drops from the window last pressed in, which a popup must name; its parent is that
// window's own parent when the press was in another popup.
TWaylandWindow::TPopupParent TWaylandScreen::PopupParent(const TWindowSettings& settings) const {
    // An empty result means no parent: the window is no popup, or the window last pressed in is
    // gone.
    if (!settings.Popup) return {};
    auto found = FWindows.find(FPressWindow);
    if (found == FWindows.end()) return {};
    return {found->second.get(), FSeat, FPressSerial};
}

// An unknown id is ignored, so destroying twice does no harm.
void TWaylandScreen::DestroyWindow(TWindowId window) {
    auto found = FWindows.find(window);
    if (found == FWindows.end()) return;
    FWindows.erase(found);
    // Every member that names the window is cleared, so later input is not sent to an id that is
    // gone and a held key does not go on typing into it.
    if (FPointerWindow == window) FPointerWindow = 0;
    if (FTitleBarWindow == window) FTitleBarWindow = 0;
    if (FPressWindow == window) FPressWindow = 0;
    if (FKeyboardWindow == window) FKeyboardWindow = 0;
    if (FRepeat.Window == window) FRepeat = {};
    Wl().display_flush(FDisplay);
}

// The compositor answers the first commit with the surface's configure: one round trip, waited
// for here so that the first frame is committed as soon as it is painted, not a loop turn later.
void TWaylandScreen::ShowWindow(TWindowId window) {
    TWaylandWindow& shown = Existing(window, "show");
    shown.Show();
    // At most three round trips, so a compositor that does not configure the surface cannot hold
    // the program here; the configure may then still arrive through the event loop.
    for (int tries = 0; tries < 3 && !shown.Configured() && !FLost; ++tries)
        if (Wl().display_roundtrip(FDisplay) < 0) ConnectionLost();
}

void TWaylandScreen::SetTitle(TWindowId window, const std::string& title) {
    Existing(window, "set the title of").SetTitle(title);
    // Requests only gather in a buffer; the flush sends this one now and not at the next read.
    Wl().display_flush(FDisplay);
}

void TWaylandScreen::ResizeWindow(TWindowId window, int width, int height) {
    Existing(window, "resize").Resize(width, height);
}

void TWaylandScreen::Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                             const std::vector<Types::TRect>& rects) {
    // Tested before the lookup, so painting after the connection has ended is silently skipped.
    if (FLost) return;
    Existing(window, "present to").Present(backBuffer, rects);
    Wl().display_flush(FDisplay);
}

// Takes what is queued first, then what has arrived, and waits only if both are empty. A timeout
// of 0 or less does not block.
bool TWaylandScreen::NextEvent(TInputEvent& event, int timeoutMs) {
    Display();
    if (FEvents.empty()) ReadEvents(0);
    RepeatHeldKey();
    if (FEvents.empty() && timeoutMs > 0) {
        const int repeat = MsUntilRepeat();
        // Wakes early for a held key: with 100 ms allowed and a repeat due in 30, it waits 30 and
        // the repeat below then fills the queue.
        ReadEvents(repeat >= 0 ? std::min(repeat, timeoutMs) : timeoutMs);
        RepeatHeldKey();
    }
    if (FEvents.empty()) return false;
    event = FEvents.front();
    FEvents.pop_front();
    return true;
}

// Waits on the caller's set with the connection's descriptor added, and leaves any input queued
// for NextEvent. It returns at once when events are already there, since the descriptor would not
// become readable for them.
void TWaylandScreen::Wait(TWaitSet& set) {
    wl_display* display = Display();
    if (FLost || !FEvents.empty()) return;
    const TWaylandFunctions& w = Wl();
    // Events read while a request waited for its reply are queued already: they are dispatched first.
    while (w.display_prepare_read(display) != 0) {
        if (w.display_dispatch_pending(display) < 0) return ConnectionLost();
        // Dispatching ran the listeners and gave input, so there is no need to wait. No read is
        // prepared at this point, so there is none to cancel.
        if (!FEvents.empty()) return;
    }
    // EAGAIN means the socket is full for now, and the rest goes out with a later flush. From here
    // on the prepared read must end in read_events or cancel_read on every path.
    if (w.display_flush(display) < 0 && errno != EAGAIN) {
        w.display_cancel_read(display);
        return ConnectionLost();
    }
    const int fd = w.display_get_fd(display);
    set.Add(fd, POLLIN);
    // The wait ends when the next repeat of a held key is due; the press itself is made by
    // NextEvent.
    if (MsUntilRepeat() >= 0) set.Limit(MsUntilRepeat());
    set.Poll();
    pollfd readable{fd, POLLIN, 0};
    // The set may have woken for another descriptor or its limit, so ours is asked again without
    // waiting. Reading is only for when data is there.
    if (poll(&readable, 1, 0) > 0) {
        if (w.display_read_events(display) < 0) return ConnectionLost();
    } else {
        w.display_cancel_read(display);
    }
    if (w.display_dispatch_pending(display) < 0) ConnectionLost();
}

// The same prepared read as in Wait, but on the connection alone and for at most timeoutMs. It
// makes no repeats itself; NextEvent does that after it.
void TWaylandScreen::ReadEvents(int timeoutMs) {
    if (FLost) return;
    const TWaylandFunctions& w = Wl();
    while (w.display_prepare_read(FDisplay) != 0)
        if (w.display_dispatch_pending(FDisplay) < 0) return ConnectionLost();
    if (w.display_flush(FDisplay) < 0 && errno != EAGAIN) {
        w.display_cancel_read(FDisplay);
        return ConnectionLost();
    }
    pollfd readable{w.display_get_fd(FDisplay), POLLIN, 0};
    const int ready = poll(&readable, 1, timeoutMs);
    // A timeout and an interrupted poll both cancel the read; events already in the library's
    // queue are dispatched below either way.
    if (ready > 0) {
        if (w.display_read_events(FDisplay) < 0) return ConnectionLost();
    } else {
        w.display_cancel_read(FDisplay);
    }
    if (w.display_dispatch_pending(FDisplay) < 0) ConnectionLost();
}

// The compositor has gone (or ended the connection over a protocol error): nothing more can arrive.
void TWaylandScreen::ConnectionLost() {
    // Several calls can fail one after another, but the loss is reported once.
    if (FLost) return;
    FLost = true;
    const int error = Wl().display_get_error(FDisplay);
    const char* named = FDisplayName.empty() ? std::getenv("WAYLAND_DISPLAY") : FDisplayName.c_str();
    TInputEvent event;
    event.Kind = TInputKind::DisplayLost;
    event.Reason = std::string("the Wayland compositor '") + (named ? named : "wayland-0") +
                   "' closed the connection (" + std::strerror(error ? error : EPIPE) + ")";
    // Input still queued is dropped, so DisplayLost is the next event the program sees.
    FEvents.clear();
    FEvents.push_back(event);
}

Types::TPoint TWaylandScreen::CursorPos() const {
    auto found = FWindows.find(FPointerWindow);
    if (found == FWindows.end()) return FPointerPos;
    const Types::TRect& bounds = found->second->Settings().Bounds;
    // The kept position is relative to the window, so its corner is added: a window at 100 with
    // the pointer at 20 gives 120.
    return {bounds.Left + FPointerPos.X, bounds.Top + FPointerPos.Y};
}

TWaylandClipboard* TWaylandScreen::Clipboard() {
    wl_display* display = Display();
    // Made on first use, as it needs the seat and the data devices. Without them, or once the
    // connection is lost, none is made and the callers fall back to the base class.
    if (!FClipboard && FGlobals.DataDevices && FSeat && !FLost)
        FClipboard = std::make_unique<TWaylandClipboard>(display, FGlobals.DataDevices, FGlobals.PrimarySelections, FSeat);
    return FClipboard.get();
}

std::string TWaylandScreen::SelectionText(TSelection selection, std::size_t maxBytes) {
    TWaylandClipboard* clipboard = Clipboard();
    return clipboard ? clipboard->Read(selection, maxBytes) : TScreenBackend::SelectionText(selection, maxBytes);
}

void TWaylandScreen::SetSelectionText(TSelection selection, const std::string& text) {
    // Offered with the serial of the latest press in one of our windows, mouse or key.
    if (TWaylandClipboard* clipboard = Clipboard()) clipboard->Offer(selection, text, FPressSerial);
    else TScreenBackend::SetSelectionText(selection, text);
}

// Milliseconds since the screen was made, for events that bring no time of their own. The 32 bits
// wrap after about 49 days.
std::uint32_t TWaylandScreen::NowMs() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FStart).count());
}

TWaylandWindow* TWaylandScreen::WindowOfTitleBar(wl_surface* surface) const {
    for (const auto& window : FWindows)
        if (surface && window.second->TitleBarSurface() == surface) return window.second.get();
    return nullptr;
}

// Null when the pointer is on no title bar. PointerMoved and PointerButton ask this first, so a
// title bar takes the input before the form.
TWaylandWindow* TWaylandScreen::TitleBarWindow() const {
    auto found = FWindows.find(FTitleBarWindow);
    return found == FWindows.end() ? nullptr : found->second.get();
}

void TWaylandScreen::TitleBarLeft() {
    if (TWaylandWindow* bar = TitleBarWindow()) bar->TitleBarLeft();
    FTitleBarWindow = 0;
}

TWaylandWindow* TWaylandScreen::WindowOfSurface(wl_surface* surface) const {
    for (const auto& window : FWindows)
        if (window.second->Surface() == surface) return window.second.get();
    return nullptr;
}

// For operations that need a live window: it waits for the opening and raises an exception for an
// unknown id. The operation is worded to fit the message, as in "Cannot resize window 7: it does
// not exist". The reference holds until DestroyWindow removes the window.
TWaylandWindow& TWaylandScreen::Existing(TWindowId window, const char* operation) {
    Display();
    auto found = FWindows.find(window);
    if (found == FWindows.end())
        throw Sysutils::EInvalidOperation(std::string("Cannot ") + operation + " window " + std::to_string(window) +
                                          ": it does not exist");
    return *found->second;
}

}  // namespace Screens
