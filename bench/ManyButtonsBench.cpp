// A 1000 x 736 window of N picture buttons read from a text form (12 columns, rows below the client
// area clipped), as ratios to a memcpy of one frame measured in the same run: reading and destroying
// the form (per button, with the memory each button takes), composing the window, one hover, and
// the pointer crossing 100 buttons through the application's input path.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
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

// What the heap holds now, small blocks and mapped ones alike.
std::size_t AllocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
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
    std::size_t bytesPerForm = 0;
    for (auto _ : state) {
        for (int round = 0; round < RoundsFor(buttons); ++round) {
            const std::size_t before = AllocatedBytes();
            const double start = Bench::ProcessSeconds();
            auto form = ReadGridForm(buttons);
            const double read = Bench::ProcessSeconds();
            bytesPerForm = AllocatedBytes() - before;
            form.reset();
            const double destroyed = Bench::ProcessSeconds();
            bestRead = std::min(bestRead, read - start);
            bestDestroy = std::min(bestDestroy, destroyed - read);
            bestCopy = std::min(bestCopy, Bench::SecondsPerCall(copy, 20));
        }
    }
    state.counters["read_x_memcpy_per_button"] = bestRead / bestCopy / buttons;
    state.counters["destroy_x_memcpy_per_button"] = bestDestroy / bestCopy / buttons;
    state.counters["kB_per_button"] = static_cast<double>(bytesPerForm) / 1024.0 / buttons;
}
BENCHMARK(BM_ManyButtonsReadAndDestroy)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
