// The demo's window drawn at scale 2 (2000 x 1472 device pixels), as ratios to a memcpy of that
// device frame in the same run (counter x_memcpy): the whole window composed again after its first
// paint, and the two hovers the scale-1 benchmarks measure.
#include <benchmark/benchmark.h>

#include "DemoWindow.h"
#include "FrameRatio.h"

namespace {

std::size_t DevicePixels(const TForm1& form) {
    return static_cast<std::size_t>(form.BackBuffer().Width()) * form.BackBuffer().Height();
}

void BM_ScaledDemoFullComposition(benchmark::State& state) {
    TForm1& form = Bench::ScaledDemoWindow();
    Graphics::TPixelImage frame(form.BackBuffer().Width(), form.BackBuffer().Height());
    auto compose = [&form, &frame] {
        form.PaintTo(frame, {0, 0}, {0, 0, frame.Width(), frame.Height()}, form.DeviceScale());
    };
    for (auto _ : state) compose();
    state.counters["x_memcpy"] = Bench::RatioToMemcpyOf(DevicePixels(form), compose, 5);
}
BENCHMARK(BM_ScaledDemoFullComposition)->Unit(benchmark::kMillisecond);

void BM_ScaledDemoHoverRepaintButton2(benchmark::State& state) {
    TForm1& form = Bench::ScaledDemoWindow();
    form.ZAQButton2->Perform(Messages::CM_MOUSEENTER, 0, 0);
    auto repaint = [&form] { form.ZAQButton2->Repaint(); };
    for (auto _ : state) repaint();
    state.counters["x_memcpy"] = Bench::RatioToMemcpyOf(DevicePixels(form), repaint, 100);
    form.ZAQButton2->Perform(Messages::CM_MOUSELEAVE, 0, 0);
}
BENCHMARK(BM_ScaledDemoHoverRepaintButton2)->Unit(benchmark::kMicrosecond);

void BM_ScaledDemoHoverButton5(benchmark::State& state) {
    TForm1& form = Bench::ScaledDemoWindow();
    auto hover = [&form] {
        form.ZAQButton5->Perform(Messages::CM_MOUSEENTER, 0, 0);
        form.ZAQButton5->Perform(Messages::CM_MOUSELEAVE, 0, 0);
        Forms::Application->PaintPendingForms();
    };
    for (auto _ : state) hover();
    state.counters["x_memcpy"] = Bench::RatioToMemcpyOf(DevicePixels(form), hover, 10) / 2;
}
BENCHMARK(BM_ScaledDemoHoverButton5)->Unit(benchmark::kMillisecond);

}  // namespace
