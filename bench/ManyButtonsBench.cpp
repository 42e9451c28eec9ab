// A 1000 x 736 window of N picture buttons read from a text form (12 columns, rows below the client
// area clipped), as ratios to a memcpy of one frame measured in the same run: reading and destroying
// the form (per button), composing the window, one hover, and the pointer crossing 100 buttons
// through the application's input path; and the resident memory a button costs a program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "ButtonGridForm.h"
#include "FrameRatio.h"
#include "rtl/Reader.h"
#include "vcl/controls/Messages.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

using Bench::TButtonGrid;

const std::string& GridText(int buttons) {
    static std::map<int, std::string> texts;
    auto [it, added] = texts.try_emplace(buttons);
    if (added) it->second = Bench::ButtonGridFormText(buttons);
    return it->second;
}

std::unique_ptr<Forms::TForm> ReadGridForm(int buttons) {
    const std::string& text = GridText(buttons);
    auto form = std::make_unique<Forms::TForm>(nullptr);
    Classes::ReadComponentResFromBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), form.get());
    return form;
}

void UseHeadlessScreen() {
    if (Forms::Application->HasScreen() && Forms::Application->Screen().Name() == "headless") return;
    Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
}

// Large grids read slowly while some of the library is quadratic: fewer rounds keep them bearable.
int RoundsFor(int buttons) { return std::clamp(20000 / buttons, 2, 20); }

void BM_ManyButtonsReadAndDestroy(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    GridText(buttons);
    UseHeadlessScreen();
    Bench::TFrameCopy copy;
    constexpr double none = std::numeric_limits<double>::max();
    double bestRead = none, bestDestroy = none, bestCopy = none;
    for (auto _ : state) {
        for (int round = 0; round < RoundsFor(buttons); ++round) {
            const double start = Bench::ProcessSeconds();
            auto form = ReadGridForm(buttons);
            const double read = Bench::ProcessSeconds();
            form.reset();
            const double destroyed = Bench::ProcessSeconds();
            bestRead = std::min(bestRead, read - start);
            bestDestroy = std::min(bestDestroy, destroyed - read);
            bestCopy = std::min(bestCopy, Bench::SecondsPerCall(copy, 20));
        }
    }
    state.counters["read_x_memcpy_per_button"] = bestRead / bestCopy / buttons;
    state.counters["destroy_x_memcpy_per_button"] = bestDestroy / bestCopy / buttons;
}
BENCHMARK(BM_ManyButtonsReadAndDestroy)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The resident memory of a fresh program with the grid's window up (read from its text form, shown,
// painted and composed once), in kB; -1 when the probe failed.
double ProbeResidentKilobytes(int buttons) {
    const std::string command = std::string(ZAQ_RESIDENT_PROBE) + " " + std::to_string(buttons);
    FILE* probe = popen(command.c_str(), "r");
    if (!probe) return -1;
    long kilobytes = -1;
    if (std::fscanf(probe, "resident_kB %ld", &kilobytes) != 1) kilobytes = -1;
    return pclose(probe) == 0 ? static_cast<double>(kilobytes) : -1;
}

// The fewest kB of a few runs: another process's work may add pages to one, never take them away.
double LeastResidentKilobytes(int buttons) {
    double least = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) least = std::min(least, ProbeResidentKilobytes(buttons));
    return least;
}

// A button's share of what the system counts against the program: the same window with no buttons
// is taken away, so the class library, its fonts and the back buffer are not counted.
void BM_ManyButtonsResident(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    double empty = -1, full = -1;
    for (auto _ : state) {
        empty = LeastResidentKilobytes(0);
        full = LeastResidentKilobytes(buttons);
    }
    if (empty < 0 || full < 0) return state.SkipWithError("the resident-memory probe failed");
    state.counters["kB_per_button"] = (full - empty) / buttons;
    state.counters["resident_MB"] = full / 1024;
}
BENCHMARK(BM_ManyButtonsResident)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The grid read, shown on the headless screen and painted once.
std::unique_ptr<Forms::TForm> ShownGridForm(int buttons) {
    UseHeadlessScreen();
    auto form = ReadGridForm(buttons);
    form->Show();
    Forms::Application->PaintPendingForms();
    return form;
}

void BM_ManyButtonsFullComposition(benchmark::State& state) {
    const auto form = ShownGridForm(static_cast<int>(state.range(0)));
    Graphics::TPixelImage frame(form->ClientWidth(), form->ClientHeight());
    auto compose = [&form, &frame] { form->PaintTo(frame, {0, 0}, form->ClientRect()); };
    for (auto _ : state) compose();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(compose, 5, 10);
}
BENCHMARK(BM_ManyButtonsFullComposition)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ManyButtonsHover(benchmark::State& state) {
    const auto form = ShownGridForm(static_cast<int>(state.range(0)));
    // A button of the second row, away from the window's edges.
    Controls::TControl* button = form->Controls(TButtonGrid::Columns + 1);
    auto hover = [button] {
        button->Perform(Messages::CM_MOUSEENTER, 0, 0);
        button->Perform(Messages::CM_MOUSELEAVE, 0, 0);
        Forms::Application->PaintPendingForms();
    };
    for (auto _ : state) hover();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(hover, 20, 10) / 2;
}
BENCHMARK(BM_ManyButtonsHover)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMicrosecond);

constexpr int CrossedButtons = 100;

void BM_ManyButtonsPointerAcross100(benchmark::State& state) {
    const auto form = ShownGridForm(static_cast<int>(state.range(0)));
    std::uint32_t clockMs = 1000;
    // Moves from the middle of one button to the next, each followed by the paint the loop does when idle.
    auto sweep = [&form, &clockMs] {
        for (int i = 0; i < CrossedButtons; ++i) {
            Screens::TInputEvent event;
            event.Kind = Screens::TInputKind::MouseMove;
            event.Window = form->WindowId();
            event.Pos = Bench::ButtonCentre(i);
            event.TimeMs = clockMs += 16;
            Forms::Application->DispatchInput(event);
            Forms::Application->PaintPendingForms();
        }
    };
    for (auto _ : state) sweep();
    const double ratio = Bench::RatioToMemcpy(sweep, 2, 10, 20);
    state.counters["x_memcpy"] = ratio;
    state.counters["x_memcpy_per_move"] = ratio / CrossedButtons;
}
BENCHMARK(BM_ManyButtonsPointerAcross100)
    ->Arg(100)->Arg(1000)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
