// A hover of the demo's ZAQButton2 and ZAQButton5 as a user gets it, on the headless screen and in
// a real window on the X server named by DISPLAY, side by side and as ratios to a memcpy of one
// 1000 x 736 frame timed in the same run. One measure is one pointer move onto or off the button:
// from the moment the pointer event is in the program's hands to the moment the changed pixels
// have been handed to the screen (for a real window: sent to the X server).
//
// In a real window the pointer is moved by the X server itself (a pointer warp from a second
// connection, which the server reports as it reports a user's move); the time to the event's
// arrival is not counted.
//
// Then what a user pays: the demo in a process of its own, asleep between moves as it is between a
// user's, and the processor time of that whole process per move (its wake-up in the kernel, reading
// the event, routing, painting and presenting).
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "../FrameRatio.h"
#include "DemoProcess.h"
#include "Unit1.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/screen/X11Screen.h"

namespace {

constexpr int MovesPerBatch = 20;
constexpr int Batches = 25;
// Over the photograph, away from every button.
constexpr Types::TPoint Away{40, 40};
// A user's moves come a few milliseconds apart; each finds the demo asleep.
constexpr int ProcessMoves = 100;
constexpr auto PauseBetweenMoves = std::chrono::milliseconds(4);
constexpr int ProcessRounds = 5;

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Types::TPoint CentreOf(const Controls::TControl& control) {
    return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

// Brings pointer events to the program: queued on the headless screen, warped by the X server.
class TPointer {
public:
    virtual ~TPointer() = default;
    virtual void MoveTo(Types::TPoint client) = 0;
};

class THeadlessPointer : public TPointer {
public:
    THeadlessPointer(Screens::THeadlessScreen& screen, Screens::TWindowId window) : FScreen(screen), FWindow(window) {}
    void MoveTo(Types::TPoint client) override {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::MouseMove;
        event.Window = FWindow;
        event.Pos = client;
        FScreen.PushEvent(event);
    }

private:
    Screens::THeadlessScreen& FScreen;
    Screens::TWindowId FWindow;
};

class TX11Pointer : public TPointer {
public:
    explicit TX11Pointer(std::uint32_t window) : FWindow(window), FConnection(xcb_connect(nullptr, nullptr)) {}
    ~TX11Pointer() override { xcb_disconnect(FConnection); }
    void MoveTo(Types::TPoint client) override {
        xcb_warp_pointer(FConnection, XCB_NONE, FWindow, 0, 0, 0, 0, static_cast<std::int16_t>(client.X),
                         static_cast<std::int16_t>(client.Y));
        xcb_flush(FConnection);
    }

private:
    xcb_window_t FWindow;
    xcb_connection_t* FConnection;
};

// Seconds per move, best batch: each move waits untimed for its event, then is timed from there.
double BestSecondsPerMove(TPointer& pointer, Types::TPoint onto) {
    Screens::TScreenBackend& screen = Forms::Application->Screen();
    double best = std::numeric_limits<double>::max();
    for (int batch = -1; batch < Batches; ++batch) {  // batch -1 warms up: looks are kept from the second paint
        double timed = 0;
        for (int move = 0; move < MovesPerBatch; ++move) {
            pointer.MoveTo(move % 2 == 0 ? onto : Away);
            Screens::TInputEvent event;
            do {
                if (!screen.NextEvent(event, 2000)) {
                    std::fputs("no pointer event arrived\n", stderr);
                    std::exit(1);
                }
            } while (event.Kind != Screens::TInputKind::MouseMove);
            const double start = MonotonicSeconds();
            Forms::Application->DispatchInput(event);
            Forms::Application->PaintPendingForms();
            timed += MonotonicSeconds() - start;
        }
        if (batch >= 0) best = std::min(best, timed / MovesPerBatch);
    }
    return best;
}

// The least a real window's frame can cost: one small request handed to an X server that sleeps,
// as it does between a user's moves (here the server has a millisecond to fall asleep).
double BestHandoverSeconds() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    double best = std::numeric_limits<double>::max();
    for (int batch = 0; batch < Batches; ++batch) {
        double timed = 0;
        for (int i = 0; i < 10; ++i) {
            timespec pause{0, 1000000};
            nanosleep(&pause, nullptr);
            const double start = MonotonicSeconds();
            xcb_no_operation(c);
            xcb_flush(c);
            timed += MonotonicSeconds() - start;
        }
        best = std::min(best, timed / 10);
    }
    xcb_disconnect(c);
    return best;
}

double BestFrameCopySeconds() {
    Bench::TFrameCopy copy;
    double best = std::numeric_limits<double>::max();
    for (int batch = 0; batch < Batches; ++batch) {
        const double start = MonotonicSeconds();
        for (int i = 0; i < 10; ++i) copy();
        best = std::min(best, (MonotonicSeconds() - start) / 10);
    }
    return best;
}

// Processor seconds of the demo's process per move onto or off `onto`, best round; its use over an
// equally long span without moves is taken off (an idle window sleeps: about nothing).
double ProcessSecondsPerMove(const Bench::TDemoProcess& demo, Types::TPoint onto, double idleSeconds) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const auto moveTo = [&](Types::TPoint client) {
        xcb_warp_pointer(c, XCB_NONE, demo.Window(), 0, 0, 0, 0, static_cast<std::int16_t>(client.X),
                         static_cast<std::int16_t>(client.Y));
        xcb_flush(c);
    };
    double best = std::numeric_limits<double>::max();
    for (int round = -1; round < ProcessRounds; ++round) {  // round -1 warms up, as above
        const double before = demo.ProcessorSeconds();
        for (int move = 0; move < ProcessMoves; ++move) {
            moveTo(move % 2 == 0 ? onto : Away);
            std::this_thread::sleep_for(PauseBetweenMoves);
        }
        std::this_thread::sleep_for(PauseBetweenMoves * 5);  // the last move is handled
        const double used = demo.ProcessorSeconds() - before - idleSeconds;
        if (round >= 0) best = std::min(best, used / ProcessMoves);
    }
    xcb_disconnect(c);
    return best;
}

// The demo's processor seconds over as long as a round of moves takes, with nothing happening.
double IdleSecondsOfARound(const Bench::TDemoProcess& demo) {
    const double before = demo.ProcessorSeconds();
    std::this_thread::sleep_for(PauseBetweenMoves * (ProcessMoves + 5));
    return demo.ProcessorSeconds() - before;
}

void ReportProcess(const char* program, double frame) {
    const Bench::TDemoProcess demo(program);
    const double idle = IdleSecondsOfARound(demo);
    std::printf("the demo's own process, idle over a round of %d moves: %.1f us\n", ProcessMoves, idle * 1e6);
    const struct {
        const char* What;
        Types::TPoint Onto;
    } buttons[] = {{"ZAQButton2", CentreOf(*Form1->ZAQButton2)}, {"ZAQButton5", CentreOf(*Form1->ZAQButton5)}};
    for (const auto& button : buttons) {
        const double perMove = ProcessSecondsPerMove(demo, button.Onto, idle);
        std::printf("hover of %s in the demo's own process, its whole processor time per move: %.1f us, %.2f x memcpy\n",
                    button.What, perMove * 1e6, perMove / frame);
    }
}

struct TFigures {
    double Button2 = std::numeric_limits<double>::max();
    double Button5 = std::numeric_limits<double>::max();
};

void Measure(TPointer& pointer, TFigures& figures) {
    figures.Button2 = std::min(figures.Button2, BestSecondsPerMove(pointer, CentreOf(*Form1->ZAQButton2)));
    figures.Button5 = std::min(figures.Button5, BestSecondsPerMove(pointer, CentreOf(*Form1->ZAQButton5)));
}

void ShowOn(std::unique_ptr<Screens::TScreenBackend> screen) {
    Forms::Application->SetScreenBackend(std::move(screen));
    Form1->Show();
    Forms::Application->PaintPendingForms();
}

void MeasureHeadless(TFigures& figures) {
    auto screen = std::make_unique<Screens::THeadlessScreen>();
    Screens::THeadlessScreen& headless = *screen;
    ShowOn(std::move(screen));
    THeadlessPointer pointer(headless, Form1->WindowId());
    Measure(pointer, figures);
}

void MeasureRealWindow(TFigures& figures) {
    auto screen = std::make_unique<Screens::TX11Screen>();
    Screens::TX11Screen& x11 = *screen;
    ShowOn(std::move(screen));
    TX11Pointer pointer(x11.NativeWindow(Form1->WindowId()));
    // The window is mapped and its first frame shown before the pointer is moved over it.
    pointer.MoveTo(Away);
    Screens::TInputEvent event;
    while (x11.NextEvent(event, 200)) Forms::Application->DispatchInput(event);
    Measure(pointer, figures);
}

void Report(const char* what, double headless, double real, double frame) {
    std::printf("%-44s headless %.4f, real window %.4f x memcpy; real / headless %.2f (target <= 3)\n", what,
                headless / frame, real / frame, real / headless);
}

}  // namespace

// The demo program whose process is measured may be named, to compare builds; the build's by default.
int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fputs("zaq_window_bench needs an X display (DISPLAY)\n", stderr);
        return 2;
    }
    Forms::Application->CreateForm(Form1);
    TFigures headless, real;
    // Two rounds each, taking turns, so that a busy spell of the machine hits both screens.
    for (int round = 0; round < 2; ++round) {
        MeasureHeadless(headless);
        MeasureRealWindow(real);
    }
    const double frame = BestFrameCopySeconds();
    const double handover = BestHandoverSeconds();
    std::printf("a frame memcpy: %.1f us; one request handed to an idle X server: %.1f us, %.4f x memcpy\n",
                frame * 1e6, handover * 1e6, handover / frame);
    Report("hover of ZAQButton2, one move onto or off", headless.Button2, real.Button2, frame);
    Report("hover of ZAQButton5, one move onto or off", headless.Button5, real.Button5, frame);
    ReportProcess(argc > 1 ? argv[1] : ZAQ_DEMO_PROGRAM, frame);
    return 0;
}
