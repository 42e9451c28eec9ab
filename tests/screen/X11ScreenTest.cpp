// The X11 screen against a real virtual X server: presented pixels reach the server with and without
// shared memory, the server's pointer, key and close events arrive as input, and a display that
// does not answer leaves the program on the headless screen with the reason reported.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vcl/forms/Application.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/screen/X11Resources.h"
#include "vcl/screen/X11Screen.h"
#include "VirtualXServer.h"

namespace {

using Screens::TInputEvent;
using Screens::TInputKind;


Screens::TWindowSettings Settings(int width, int height) {
    Screens::TWindowSettings settings;
    settings.Title = "X11 screen test";
    settings.Bounds = {0, 0, width, height};
    settings.FixedFrame = true;
    return settings;
}

Graphics::TPixelImage Pattern(int width, int height, std::uint32_t seed) {
    Graphics::TPixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, Graphics::OpaqueAlpha | ((x * 7 + y * 13 + seed) * 2654435761u >> 8 & 0xFFFFFF));
    return image;
}

// A window shown with a first frame, the events of its showing read: the server's id of it.
xcb_window_t ShownWindow(Screens::TX11Screen& screen, Screens::TWindowId& id, int width, int height) {
    id = screen.CreateWindow(Settings(width, height));
    screen.ShowWindow(id);
    screen.Present(id, Pattern(width, height, 3), {{0, 0, width, height}});
    TInputEvent event;
    while (screen.NextEvent(event, 100)) {}
    return screen.NativeWindow(id);
}

std::vector<std::uint32_t> Expected(const Graphics::TPixelImage& image) {
    std::vector<std::uint32_t> pixels(image.Bits(), image.Bits() + static_cast<std::size_t>(image.Width()) * image.Height());
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// The server has carried out every request of the screen's connection: requests of two clients
// reach it in no set order, but a reply to the screen comes after all the screen sent before it.
void Synced(Screens::TX11Screen& screen) { screen.CursorPos(); }

// Events until one the application hears, or none within a second.
bool NextInput(Screens::TX11Screen& screen, TInputEvent& event) { return screen.NextEvent(event, 1000); }

class TX11ScreenTest : public ::testing::TestWithParam<bool> {};

TEST_P(TX11ScreenTest, PresentedRectanglesReachTheServerAndAnExposeShowsTheFrameAgain) {
    TVirtualServer server(GetParam());
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    Screens::TX11Screen screen(server.Display());
    constexpr int W = 97, H = 61;  // odd sizes: rows are not a multiple of anything
    const Screens::TWindowId id = screen.CreateWindow(Settings(W, H));
    screen.ShowWindow(id);
    const xcb_window_t window = screen.NativeWindow(id);

    const Graphics::TPixelImage first = Pattern(W, H, 1);
    screen.Present(id, first, {{0, 0, W, H}});
    Synced(screen);
    EXPECT_EQ(server.WindowPixels(window, W, H), Expected(first));
    // Where the shared segment holds the frame, the screen keeps no share of it, so the form goes
    // on painting into the same buffer instead of a second one.
    EXPECT_EQ(first.UseCount(), GetParam() ? 1 : 2);

    // Only the changed rectangles travel; the rest of the window keeps the first frame.
    Graphics::TPixelImage second = first;
    const Graphics::TPixelImage changed = Pattern(W, H, 2);
    const std::vector<Types::TRect> rects = {{3, 4, 20, 9}, {50, 30, 97, 61}};
    for (const Types::TRect& r : rects)
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) second.SetPixel(x, y, changed.Pixel(x, y));
    screen.Present(id, second, rects);
    Synced(screen);
    EXPECT_EQ(server.WindowPixels(window, W, H), Expected(second));

    // Painted over by another client, then exposed: the screen shows its last frame again.
    const xcb_gcontext_t gc = xcb_generate_id(server.Client());
    const std::uint32_t black = 0;
    xcb_create_gc(server.Client(), gc, window, XCB_GC_FOREGROUND, &black);
    const xcb_rectangle_t all{0, 0, W, H};
    xcb_poly_fill_rectangle(server.Client(), window, gc, 1, &all);
    ASSERT_NE(server.WindowPixels(window, W, H), Expected(second));
    xcb_expose_event_t expose{};
    expose.response_type = XCB_EXPOSE;
    expose.window = window;
    expose.width = W;
    expose.height = H;
    server.Send(window, &expose, XCB_EVENT_MASK_EXPOSURE);
    TInputEvent event;
    EXPECT_FALSE(screen.NextEvent(event, 200));  // an expose is nothing the application hears
    Synced(screen);
    EXPECT_EQ(server.WindowPixels(window, W, H), Expected(second));
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryOrNot, TX11ScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SharedMemory" : "ImageRequests"; });

TEST(X11Screen, PointerKeysAndCloseArriveAsInput) {
    TVirtualServer server(true);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    Screens::TX11Screen screen(server.Display());
    Screens::TWindowId id = 0;
    const xcb_window_t window = ShownWindow(screen, id, 100, 80);
    TInputEvent event;

    // Entering the window and moving in it both tell where the pointer is now.
    xcb_warp_pointer(server.Client(), XCB_NONE, window, 0, 0, 0, 0, 30, 20);
    xcb_flush(server.Client());
    int moves = 0;
    while (screen.NextEvent(event, 200)) {
        ++moves;
        EXPECT_EQ(event.Kind, TInputKind::MouseMove);
        EXPECT_EQ(event.Window, id);
        EXPECT_EQ(event.Pos, Types::Point(30, 20));
    }
    EXPECT_GE(moves, 1);

    xcb_button_press_event_t press{};
    press.response_type = XCB_BUTTON_PRESS;
    press.detail = XCB_BUTTON_INDEX_3;
    press.event = window;
    press.event_x = 31;
    press.event_y = 21;
    press.state = XCB_MOD_MASK_SHIFT;
    server.Send(window, &press, XCB_EVENT_MASK_BUTTON_PRESS);
    ASSERT_TRUE(NextInput(screen, event));
    EXPECT_EQ(event.Kind, TInputKind::MouseDown);
    EXPECT_EQ(event.Button, Screens::TInputButton::Right);
    EXPECT_EQ(event.Pos, Types::Point(31, 21));
    EXPECT_EQ(event.Modifiers, Screens::ModShift);

    // A notch of the wheel is a press of button 4 or 5 and its release: one wheel event a notch;
    // buttons 6 and 7 turn it across (left, right), told as a turn with Shift.
    struct TWheelButton {
        unsigned Button;
        int Delta;
        unsigned Modifiers;
    };
    for (const auto& [button, delta, modifiers] :
         {TWheelButton{XCB_BUTTON_INDEX_4, Screens::WheelNotch, 0}, TWheelButton{XCB_BUTTON_INDEX_5, -Screens::WheelNotch, 0},
          TWheelButton{6, Screens::WheelNotch, Screens::ModShift}, TWheelButton{7, -Screens::WheelNotch, Screens::ModShift}}) {
        for (const std::uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
            press.response_type = type;
            press.detail = static_cast<xcb_button_t>(button);
            press.state = 0;
            server.Send(window, &press,
                        type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE);
        }
        ASSERT_TRUE(NextInput(screen, event));
        EXPECT_EQ(event.Kind, TInputKind::Wheel);
        EXPECT_EQ(event.WheelDelta, delta) << button;
        EXPECT_EQ(event.Modifiers, modifiers) << button;
        EXPECT_EQ(event.Pos, Types::Point(31, 21));
    }
    press.response_type = XCB_BUTTON_PRESS;

    // A press arrives as the key going down, then the character it types; a release as the key going up.
    struct Key {
        xcb_keysym_t Keysym;
        std::uint16_t State;
        unsigned VirtualKey;  // 0: none, no key down or up
        char32_t Char;        // 0: types nothing
        unsigned Modifiers;
    };
    using namespace Messages;
    const Key keys[] = {
        {'a', 0, 'A', U'a', 0},
        {'a', XCB_MOD_MASK_SHIFT, 'A', U'A', Screens::ModShift},
        {'a', XCB_MOD_MASK_LOCK, 'A', U'A', 0},
        {'a', XCB_MOD_MASK_1, 'A', U'A', Screens::ModAlt},  // a shortcut names its upper-case letter
        {'7', XCB_MOD_MASK_1, '7', U'7', Screens::ModAlt},
        {'a', XCB_MOD_MASK_CONTROL, 'A', 0, Screens::ModCtrl},
        {' ', 0, VK_SPACE, U' ', 0},
        {0xFF0D, 0, VK_RETURN, 0, 0},  // Return
        {0xFF1B, 0, VK_ESCAPE, 0, 0},  // Escape
        {0xFF09, 0, VK_TAB, 0, 0},     // Tab
        {0xFF09, XCB_MOD_MASK_SHIFT, VK_TAB, 0, Screens::ModShift},
        {0xFFE1, 0, VK_SHIFT, 0, 0},   // Shift_L
        {0xFFBE, 0, VK_F1, 0, 0},      // F1
        {0xFF54, 0, VK_DOWN, 0, 0},    // Down
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.Keysym);
        const xcb_keycode_t code = server.KeyOf(key.Keysym);
        if (!code) continue;  // not on this server's keyboard
        server.SendKey(window, XCB_KEY_PRESS, code, key.State);
        ASSERT_TRUE(NextInput(screen, event));
        EXPECT_EQ(event.Kind, TInputKind::KeyDown);
        EXPECT_EQ(event.VirtualKey, key.VirtualKey);
        EXPECT_EQ(event.Modifiers, key.Modifiers);
        EXPECT_EQ(event.Window, id);
        if (key.Char) {
            ASSERT_TRUE(NextInput(screen, event));
            EXPECT_EQ(event.Kind, TInputKind::Key);
            EXPECT_EQ(event.Char, key.Char);
            EXPECT_EQ(event.Modifiers, key.Modifiers);
        }
        server.SendKey(window, XCB_KEY_RELEASE, code, key.State);
        ASSERT_TRUE(NextInput(screen, event));
        EXPECT_EQ(event.Kind, TInputKind::KeyUp);
        EXPECT_EQ(event.VirtualKey, key.VirtualKey);
        EXPECT_EQ(event.Modifiers, key.Modifiers);
    }

    // A second layout on the key of 'a': the mapping changes under the running screen, and the
    // layout the state names picks the column, while a shortcut keeps the first layout's letter.
    const xcb_keycode_t aKey = server.KeyOf('a');
    const xcb_keysym_t twoLayouts[] = {'a', 'A', 0x6C6, 0x6E6};  // Cyrillic ef, EF
    xcb_change_keyboard_mapping(server.Client(), 1, aKey, 4, twoLayouts);
    xcb_flush(server.Client());
    while (screen.NextEvent(event, 200)) {}
    struct LayoutKey {
        std::uint16_t State;
        char32_t Char;
    };
    const std::uint16_t secondLayout = 1 << 13;
    const LayoutKey layoutKeys[] = {
        {0, U'a'}, {secondLayout, U'\u0444'}, {secondLayout | XCB_MOD_MASK_SHIFT, U'\u0424'},
        {secondLayout | XCB_MOD_MASK_1, U'A'}};
    for (const LayoutKey& key : layoutKeys) {
        SCOPED_TRACE(key.State);
        server.SendKey(window, XCB_KEY_PRESS, aKey, key.State);
        ASSERT_TRUE(NextInput(screen, event));
        EXPECT_EQ(event.Kind, TInputKind::KeyDown);
        EXPECT_EQ(event.VirtualKey, 'A');  // the key, whichever layout types on it
        ASSERT_TRUE(NextInput(screen, event));
        EXPECT_EQ(event.Char, key.Char);
    }

    xcb_intern_atom_reply_t* protocols =
        xcb_intern_atom_reply(server.Client(), xcb_intern_atom(server.Client(), 0, 12, "WM_PROTOCOLS"), nullptr);
    xcb_intern_atom_reply_t* deleteWindow =
        xcb_intern_atom_reply(server.Client(), xcb_intern_atom(server.Client(), 0, 16, "WM_DELETE_WINDOW"), nullptr);
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = protocols->atom;
    close.data.data32[0] = deleteWindow->atom;
    std::free(protocols);
    std::free(deleteWindow);
    server.Send(window, &close, XCB_EVENT_MASK_NO_EVENT);
    ASSERT_TRUE(NextInput(screen, event));
    EXPECT_EQ(event.Kind, TInputKind::Close);
    EXPECT_EQ(event.Window, id);
}

// A drop-down list's window stands where it is placed, unframed by any window manager.
TEST(X11Screen, APopupWindowIsOverrideRedirectAndAPlainOneIsNot) {
    TVirtualServer server(true);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    Screens::TX11Screen screen(server.Display());
    for (const bool popup : {true, false}) {
        Screens::TWindowSettings settings = Settings(60, 40);
        settings.Popup = popup;
        const Screens::TWindowId id = screen.CreateWindow(settings);
        screen.ShowWindow(id);
        // The server answers each client in its own time: the window is there once it was shown.
        TInputEvent event;
        while (screen.NextEvent(event, 100)) {}
        xcb_generic_error_t* error = nullptr;
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            server.Client(), xcb_get_window_attributes(server.Client(), screen.NativeWindow(id)), &error);
        ASSERT_NE(attributes, nullptr) << "X error " << (error ? int(error->error_code) : 0);
        EXPECT_EQ(attributes->override_redirect != 0, popup);
        free(attributes);
        screen.DestroyWindow(id);
    }
}

TEST(X11Screen, AHeldKeyRepeatsItsKeyDownWithoutAKeyUp) {
    TVirtualServer server(true);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    Screens::TX11Screen screen(server.Display());
    Screens::TWindowId id = 0;
    const xcb_window_t window = ShownWindow(screen, id, 60, 40);
    TInputEvent event;
    const xcb_keycode_t space = server.KeyOf(' ');
    const xcb_keycode_t tab = server.KeyOf(0xFF09);
    ASSERT_TRUE(space && tab);
    // Each step: the events sent together, then what arrives.
    struct TSent {
        std::uint8_t Type;
        xcb_keycode_t Key;
        xcb_timestamp_t Time;
    };
    struct TStep {
        const char* What;
        std::vector<TSent> Sent;
        std::vector<std::pair<TInputKind, unsigned>> Arrives;
    };
    using Messages::VK_SPACE;
    using Messages::VK_TAB;
    const TStep steps[] = {
        {"press", {{XCB_KEY_PRESS, space, 100}}, {{TInputKind::KeyDown, VK_SPACE}, {TInputKind::Key, ' '}}},
        {"repeat", {{XCB_KEY_RELEASE, space, 200}, {XCB_KEY_PRESS, space, 200}},
         {{TInputKind::KeyDown, VK_SPACE}, {TInputKind::Key, ' '}}},
        {"another key at once", {{XCB_KEY_RELEASE, space, 300}, {XCB_KEY_PRESS, tab, 300}},
         {{TInputKind::KeyUp, VK_SPACE}, {TInputKind::KeyDown, VK_TAB}}},
        {"later press", {{XCB_KEY_RELEASE, tab, 400}, {XCB_KEY_PRESS, tab, 401}},
         {{TInputKind::KeyUp, VK_TAB}, {TInputKind::KeyDown, VK_TAB}}},
        {"release", {{XCB_KEY_RELEASE, tab, 500}}, {{TInputKind::KeyUp, VK_TAB}}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.What);
        for (const TSent& sent : step.Sent) server.SendKey(window, sent.Type, sent.Key, 0, sent.Time, false);
        // A round trip: the server has handled both and written them out together.
        std::free(xcb_get_input_focus_reply(server.Client(), xcb_get_input_focus(server.Client()), nullptr));
        for (const auto& [kind, code] : step.Arrives) {
            ASSERT_TRUE(NextInput(screen, event));
            EXPECT_EQ(event.Kind, kind);
            EXPECT_EQ(kind == TInputKind::Key ? static_cast<unsigned>(event.Char) : event.VirtualKey, code);
        }
        EXPECT_FALSE(screen.NextEvent(event, 50));
    }
}

TEST(X11Screen, TheKeysymsOfLatinLettersAndUnicodeAreTheirCharacters) {
    struct Case {
        xcb_keysym_t Keysym;
        char32_t Char;
    };
    const Case cases[] = {{'a', U'a'}, {'~', U'~'}, {0xE9, U'\u00E9'}, {0x0100AC00, U'\uAC00'}, {0x01000041, U'A'},
                          {0xFFE1, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Screens::KeysymCharacter(c.Keysym), c.Char) << std::hex << c.Keysym;
}

// How long the screen's Wait slept, given a limit far beyond what the test expects.
std::chrono::milliseconds TimedWait(Screens::TX11Screen& screen) {
    Screens::TWaitSet set;
    set.Limit(5000);
    const auto start = std::chrono::steady_clock::now();
    screen.Wait(set);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// An event that a reply brought along sits in the library's queue, not on the socket: the loop's
// sleep must not wait for the socket then.
TEST(X11Screen, TheWaitEndsForAnEventTheLibraryHasReadAlready) {
    TVirtualServer server(true);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    Screens::TX11Screen screen(server.Display());
    Screens::TWindowId id = 0;
    const xcb_window_t window = ShownWindow(screen, id, 60, 40);
    xcb_button_press_event_t press{};
    press.response_type = XCB_BUTTON_PRESS;
    press.detail = XCB_BUTTON_INDEX_1;
    press.event = window;
    server.Send(window, &press, XCB_EVENT_MASK_BUTTON_PRESS);
    std::free(xcb_get_input_focus_reply(server.Client(), xcb_get_input_focus(server.Client()), nullptr));
    Synced(screen);  // the round trip reads the press into the library's queue
    EXPECT_LT(TimedWait(screen).count(), 1000);
    TInputEvent event;
    ASSERT_TRUE(screen.NextEvent(event, 0));
    EXPECT_EQ(event.Kind, TInputKind::MouseDown);
}

// A window destroyed by another client closes as its close box would, and is not touched again;
// the server ending is a lost display, told once the wait wakes for it.
TEST(X11Screen, AWindowDestroyedFromOutsideClosesAndAnEndedServerIsALostDisplay) {
    TVirtualServer server(true);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    Screens::TX11Screen screen(server.Display());
    Screens::TWindowId id = 0;
    const xcb_window_t window = ShownWindow(screen, id, 60, 40);
    xcb_destroy_window(server.Client(), window);
    xcb_flush(server.Client());
    EXPECT_LT(TimedWait(screen).count(), 1000);
    TInputEvent event;
    ASSERT_TRUE(NextInput(screen, event));
    EXPECT_EQ(event.Kind, TInputKind::Close);
    EXPECT_EQ(event.Window, id);
    // Its image went with it: presenting to it draws nothing.
    screen.Present(id, Pattern(60, 40, 5), {{0, 0, 60, 40}});
    screen.DestroyWindow(id);

    server.End();
    EXPECT_LT(TimedWait(screen).count(), 1000);
    ASSERT_TRUE(screen.NextEvent(event, 0));
    EXPECT_EQ(event.Kind, TInputKind::DisplayLost);
    EXPECT_NE(event.Reason.find(server.Display()), std::string::npos) << event.Reason;
}

struct TReports : System::TObject {
    std::vector<std::string> Messages;
    void Report(System::TObject*, const std::exception& error) { Messages.push_back(error.what()); }
};

TEST(X11Screen, ADisplayThatDoesNotAnswerLeavesTheProgramHeadlessWithTheReasonReported) {
    TReports reports;
    Forms::Application->OnException = Forms::TExceptionEvent(&reports, &TReports::Report);
    const char* saved = std::getenv("DISPLAY");
    const std::string previous = saved ? saved : "";
    setenv("DISPLAY", ":239", 1);  // no server there
    Forms::Application->Initialize(std::vector<std::string>{"--screen=x11"});
    EXPECT_EQ(Forms::Application->Screen().Name(), "headless");
    saved ? setenv("DISPLAY", previous.c_str(), 1) : unsetenv("DISPLAY");
    Forms::Application->OnException = nullptr;
    ASSERT_EQ(reports.Messages.size(), 1u);
    EXPECT_NE(reports.Messages[0].find("Cannot open the display"), std::string::npos) << reports.Messages[0];
}

}  // namespace

namespace {
void SetResources(TVirtualServer& server, const std::string& text) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server.Client())).data->root;
    xcb_change_property(server.Client(), XCB_PROP_MODE_REPLACE, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
    xcb_flush(server.Client());
}

std::uint16_t WindowWidth(TVirtualServer& server, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(server.Client(), xcb_get_geometry(server.Client(), window), nullptr);
    const std::uint16_t width = geometry ? geometry->width : 0;
    std::free(geometry);
    return width;
}
}  // namespace

// The scale is the desktop's Xft.dpi, read as the screen opens; a change of it arrives as input,
// and a window takes a new size when asked.
TEST(X11Screen, TheDisplayScaleComesFromTheDesktopsSettingsAndFollowsThem) {
    TVirtualServer server(true);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    SetResources(server, "Xft.antialias:\t1\nXft.dpi:\t144\n");
    unsetenv("GDK_SCALE");  // the caller's desktop is not this server's
    Screens::TX11Screen screen(server.Display());
    EXPECT_DOUBLE_EQ(screen.DisplayScale(), 1.5);
    Screens::TWindowId id = 0;
    const xcb_window_t window = ShownWindow(screen, id, 60, 40);

    SetResources(server, "Xft.dpi:\t192\n");
    TInputEvent event;
    ASSERT_TRUE(NextInput(screen, event));
    EXPECT_EQ(event.Kind, TInputKind::ScaleChange);
    EXPECT_DOUBLE_EQ(event.Scale, 2.0);
    // Settings that leave the scale as it is tell nothing.
    SetResources(server, "Xft.dpi:\t192\nXft.hinting:\t1\n");
    EXPECT_FALSE(NextInput(screen, event));

    screen.ResizeWindow(id, 120, 80);
    EXPECT_EQ(WindowWidth(server, window), 120);
}

TEST(X11Resources, XftDpiAndGdkScaleNameTheScale) {
    const struct {
        const char* Resources;
        double Scale;
    } databases[] = {{"Xft.dpi:\t96\n", 1.0},
                     {"Xft.dpi:\t120", 1.25},
                     {"*background:\tgrey\nXft.dpi:  144\r\n", 1.5},
                     {"Xft.dpi:\t96\nXft.dpi:\t192\n", 2.0},
                     {"Xft.dpi:\t72\n", 0},
                     {"Xft.dpi:\tlarge\n", 0},
                     {"Xft.dpis:\t144\n", 0},
                     {"", 0}};
    for (const auto& d : databases) EXPECT_DOUBLE_EQ(Screens::ScaleFromResources(d.Resources), d.Scale) << d.Resources;
    const struct {
        const char* Value;
        double Scale;
    } variables[] = {{"2", 2}, {"1", 1}, {"4", 4}, {"5", 0}, {"1.5", 0}, {"", 0}, {nullptr, 0}, {"x", 0}};
    for (const auto& v : variables) EXPECT_DOUBLE_EQ(Screens::ScaleFromEnvironment(v.Value), v.Scale);
}
