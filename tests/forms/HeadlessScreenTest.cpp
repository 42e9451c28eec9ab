// The in-memory screen: a presented frame is kept as it was given, input comes out in the order
// it went in, and time moves only when the clock is advanced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "rtl/Exception.h"
#include "vcl/screen/HeadlessScreen.h"

using Graphics::MakePixel;
using Graphics::TPixel;
using Graphics::TPixelImage;
using Screens::TInputEvent;
using Screens::TInputKind;
using Types::TRect;

namespace {

// Drives the in-memory screen directly, without forms: a test creates windows, presents back
// buffers or queues events, then reads back what the screen kept. Presenting shares the pixels of
// the back buffer, and events change the cursor when they are taken out, not when they are queued.
// The last two tests cover choosing a back end, by name and from the environment variables that
// name a display.
const TPixel Red = MakePixel(255, 0, 0);
const TPixel Blue = MakePixel(0, 0, 255);

Screens::TWindowSettings WindowAt(int left, int top, int width, int height) {
    Screens::TWindowSettings settings;
    settings.Title = "Test";
    // Bounds takes a width and a height, while the TRect literals in these tests give right and
    // bottom edges.
    settings.Bounds = Types::Bounds(left, top, width, height);
    return settings;
}

// A time of 0 leaves the stamping to PushEvent, which uses the screen's clock; another value is
// kept.
TInputEvent Event(TInputKind kind, Screens::TWindowId window, int x = 0, int y = 0, std::uint32_t time = 0) {
    TInputEvent event;
    event.Kind = kind;
    event.Window = window;
    event.Pos = {x, y};
    event.TimeMs = time;
    return event;
}

}  // namespace

TEST(HeadlessScreen, APresentedFrameIsKeptAndLaterDrawingDoesNotShowUntilPresented) {
    Screens::THeadlessScreen screen;
    const auto id = screen.CreateWindow(WindowAt(0, 0, 20, 10));
    // The pixel equals the bare alpha value, so its colour parts are zero and it is opaque.
    EXPECT_EQ(screen.WindowImage(id)->Pixel(3, 3), Graphics::OpaqueAlpha) << "black before anything is presented";
    TPixelImage backBuffer(20, 10, Red);
    screen.Present(id, backBuffer, {{1, 1, 4, 3}});
    EXPECT_TRUE(screen.WindowImage(id)->SharesPixelsWith(backBuffer)) << "kept, not copied";
    EXPECT_EQ(screen.LastPresented(id), (std::vector<TRect>{{1, 1, 4, 3}}));

    backBuffer.SetPixel(3, 3, Blue);  // drawing on: the back buffer takes its own copy
    EXPECT_EQ(screen.WindowImage(id)->Pixel(3, 3), Red);
    // Right and bottom are exclusive, so this rectangle covers just the pixel that was changed.
    screen.Present(id, backBuffer, {{3, 3, 4, 4}});
    EXPECT_EQ(screen.WindowImage(id)->Pixel(3, 3), Blue);
    EXPECT_EQ(screen.PresentCount(id), 2);
}

TEST(HeadlessScreen, PresentClipsToTheBackBufferAndDropsEmptyRectangles) {
    Screens::THeadlessScreen screen;
    const auto id = screen.CreateWindow(WindowAt(0, 0, 8, 8));
    // On the 8 x 8 buffer the first rectangle is cut to {0, 0, 2, 3} and the second to {6, 6, 8,
    // 7}. The third has no width and the fourth lies outside, so both are dropped.
    screen.Present(id, TPixelImage(8, 8, Red), {{-5, -5, 2, 3}, {6, 6, 50, 7}, {3, 3, 3, 9}, {20, 20, 30, 30}});
    EXPECT_EQ(screen.LastPresented(id), (std::vector<TRect>{{0, 0, 2, 3}, {6, 6, 8, 7}}));
    // An empty back buffer leaves the window as it was.
    screen.Present(id, TPixelImage(), {{0, 0, 8, 8}});
    EXPECT_EQ(screen.WindowImage(id)->Pixel(7, 7), Red);
    // The list describes the latest call, even one that showed nothing, so the two rectangles from
    // before are gone.
    EXPECT_TRUE(screen.LastPresented(id).empty());
}

TEST(HeadlessScreen, WindowImageFollowsTheBackBufferSize) {
    Screens::THeadlessScreen screen;
    const auto id = screen.CreateWindow(WindowAt(0, 0, 4, 4));
    EXPECT_EQ(screen.WindowImage(id)->Width(), 4);
    // The buffer is wider and lower than the 4 x 4 window, and the window image takes its size
    // rather than being cut or stretched.
    screen.Present(id, TPixelImage(6, 3, Red), {{0, 0, 6, 3}});
    const TPixelImage& image = *screen.WindowImage(id);
    ASSERT_EQ(image.Width(), 6);
    ASSERT_EQ(image.Height(), 3);
    EXPECT_EQ(image.Pixel(5, 2), Red);
}

TEST(HeadlessScreen, WindowKeepsItsOwnSettingsAndIcon) {
    Screens::THeadlessScreen screen;
    auto settings = WindowAt(100, 50, 30, 20);
    settings.FixedFrame = true;
    // Held in an optional so that the icon can be destroyed before the window's settings are read.
    std::optional<TPixelImage> icon(std::in_place, 2, 2, Blue);
    settings.Icon = &*icon;
    const auto id = screen.CreateWindow(settings);
    icon.reset();  // the caller's icon may go away

    screen.SetTitle(id, "Renamed");
    const Screens::TWindowSettings* kept = screen.Settings(id);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Title, "Renamed");
    EXPECT_EQ(kept->Bounds, Types::Bounds(100, 50, 30, 20));
    EXPECT_TRUE(kept->FixedFrame);
    // The settings carry only a pointer, so after the reset it has to point at an image the screen
    // keeps itself.
    ASSERT_NE(kept->Icon, nullptr);
    EXPECT_EQ(kept->Icon->Pixel(1, 1), Blue);

    EXPECT_FALSE(screen.IsVisible(id));
    screen.ShowWindow(id);
    EXPECT_TRUE(screen.IsVisible(id));
}

TEST(HeadlessScreen, DestroyedWindowsAreGoneAndRefuseWork) {
    Screens::THeadlessScreen screen;
    const auto first = screen.CreateWindow(WindowAt(0, 0, 4, 4));
    const auto second = screen.CreateWindow(WindowAt(0, 0, 4, 4));
    EXPECT_NE(first, second);
    screen.DestroyWindow(first);
    // Questions about a destroyed window answer null, while requests to act on it throw, as the
    // checks further down show.
    EXPECT_EQ(screen.WindowImage(first), nullptr);
    EXPECT_EQ(screen.Settings(first), nullptr);
    EXPECT_EQ(screen.Windows(), std::vector<Screens::TWindowId>{second});
    EXPECT_THROW(screen.Present(first, TPixelImage(4, 4), {{0, 0, 4, 4}}), Sysutils::EInvalidOperation);
    EXPECT_THROW(screen.ShowWindow(first), Sysutils::EInvalidOperation);
    EXPECT_NE(screen.CreateWindow(WindowAt(0, 0, 1, 1)), first);  // ids are not reused
}

TEST(HeadlessScreen, EventsComeOutInOrderWithoutWaiting) {
    Screens::THeadlessScreen screen;
    const auto id = screen.CreateWindow(WindowAt(0, 0, 10, 10));
    screen.PushEvent(Event(TInputKind::MouseMove, id, 1, 2));
    screen.PushEvent(Event(TInputKind::MouseDown, id, 3, 4));
    // Quit belongs to no window, so it carries the id 0.
    screen.PushEvent(Event(TInputKind::Quit, 0));
    EXPECT_EQ(screen.PendingEvents(), 3u);

    const TInputKind expected[] = {TInputKind::MouseMove, TInputKind::MouseDown, TInputKind::Quit};
    for (TInputKind kind : expected) {
        TInputEvent event;
        ASSERT_TRUE(screen.NextEvent(event, 0));
        EXPECT_EQ(event.Kind, kind);
    }
    TInputEvent none;
    EXPECT_FALSE(screen.NextEvent(none, 5000));  // a long timeout must not wait or move the clock
    EXPECT_EQ(screen.NowMs(), 0u);
}

TEST(HeadlessScreen, VirtualClockStampsEventsWhenQueued) {
    Screens::THeadlessScreen screen;
    const auto id = screen.CreateWindow(WindowAt(0, 0, 10, 10));
    screen.AdvanceClock(100);
    screen.PushEvent(Event(TInputKind::MouseDown, id));
    screen.AdvanceClock(250);
    screen.PushEvent(Event(TInputKind::MouseUp, id));
    screen.PushEvent(Event(TInputKind::MouseMove, id, 0, 0, 7));  // an explicit time is kept
    EXPECT_EQ(screen.NowMs(), 350u);

    std::vector<std::uint32_t> times;
    for (TInputEvent event; screen.NextEvent(event, 0);) times.push_back(event.TimeMs);
    // The clock stood at 100 and then at 100 + 250 = 350. The 7 comes last because events leave in
    // queue order, not sorted by time.
    EXPECT_EQ(times, (std::vector<std::uint32_t>{100, 350, 7}));
    EXPECT_THROW(screen.AdvanceClock(-1), Sysutils::EInvalidOperation);
    // The refused step back must leave the clock where it was.
    EXPECT_EQ(screen.NowMs(), 350u);
}

TEST(HeadlessScreen, CursorFollowsDeliveredPointerEventsInScreenCoordinates) {
    Screens::THeadlessScreen screen;
    const auto id = screen.CreateWindow(WindowAt(100, 200, 50, 50));
    screen.SetCursorPos({5, 6});
    EXPECT_EQ(screen.CursorPos(), Types::Point(5, 6));

    screen.PushEvent(Event(TInputKind::MouseMove, id, 10, 20));
    screen.PushEvent(Event(TInputKind::MouseLeave, id));
    EXPECT_EQ(screen.CursorPos(), Types::Point(5, 6));  // not yet delivered
    TInputEvent event;
    screen.NextEvent(event, 0);
    // The event's position is relative to the window, so its corner is added: 100 + 10 and 200 +
    // 20.
    EXPECT_EQ(screen.CursorPos(), Types::Point(110, 220));
    // The leave event carries the position (0, 0); using it would put the cursor at (100, 200).
    screen.NextEvent(event, 0);
    EXPECT_EQ(screen.CursorPos(), Types::Point(110, 220));  // leaving does not move the pointer
}

TEST(ScreenBackendChoice, CreatesByNameAndRejectsUnknownNames) {
    EXPECT_EQ(Screens::CreateScreenBackend("headless")->Name(), "headless");
    try {
        Screens::CreateScreenBackend("vnc");
        ADD_FAILURE() << "an unknown back end was made";
    } catch (const Sysutils::Exception& error) {
        EXPECT_EQ(error.Message(), "Unknown screen back end 'vnc': use 'headless', 'wayland', 'x11' or 'sdl'");
    }
}

TEST(ScreenBackendChoice, DefaultIsARealScreenOnlyWhenADisplayIsNamed) {
    // Copies the text, because the pointer from getenv may not survive the setenv calls below, and
    // keeps an unset variable apart from a set one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto display = saved("DISPLAY"), wayland = saved("WAYLAND_DISPLAY");
    struct Case {
        const char* Display;
        const char* Wayland;
        const char* Expected;
    };
    // A null stands for an unset variable. When both displays are named, the Wayland one is
    // chosen.
    const Case cases[] = {
        {nullptr, nullptr, "headless"}, {"", "", "headless"}, {":0", nullptr, "x11"}, {nullptr, "wayland-0", "wayland"}, {":0", "wayland-0", "wayland"},
        {":0", "", "x11"},
    };
    for (const Case& c : cases) {
        c.Display ? setenv("DISPLAY", c.Display, 1) : unsetenv("DISPLAY");
        c.Wayland ? setenv("WAYLAND_DISPLAY", c.Wayland, 1) : unsetenv("WAYLAND_DISPLAY");
        // An EXPECT rather than an ASSERT, so a failing case does not return early and skip
        // restoring the environment.
        EXPECT_EQ(Screens::DefaultScreenBackendName(), c.Expected)
            << (c.Display ? c.Display : "-") << " " << (c.Wayland ? c.Wayland : "-");
    }
    // The environment is shared by the process, so later tests must find it as it was, including
    // variables that were unset.
    display ? setenv("DISPLAY", display->c_str(), 1) : unsetenv("DISPLAY");
    wayland ? setenv("WAYLAND_DISPLAY", wayland->c_str(), 1) : unsetenv("WAYLAND_DISPLAY");
}
