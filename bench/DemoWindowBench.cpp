// Speed of the demo's window, as ratios to a memcpy of its 1000 x 736 frame measured in the same
// run (counter x_memcpy): composing the whole window, the hover repaint of ZAQButton2, and the hover
// of ZAQButton5, which switches its 356 x 499 picture and repaints; then the same at scale 2.
#include <benchmark/benchmark.h>

#include <memory>

#include "DemoWindow.h"
#include "FrameRatio.h"

namespace {

using Bench::DemoWindow;

void BM_DemoFullComposition(benchmark::State& state) {
    TForm1& form = DemoWindow();
    // Background, photograph, buttons and ellipse into a frame of the window's size.
    Graphics::TPixelImage frame(form.ClientWidth(), form.ClientHeight());
    auto compose = [&form, &frame] { form.PaintTo(frame, {0, 0}, form.ClientRect()); };
    for (auto _ : state) compose();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(compose, 10);
}
BENCHMARK(BM_DemoFullComposition)->Unit(benchmark::kMillisecond);

void BM_DemoHoverRepaintButton2(benchmark::State& state) {
    TForm1& form = DemoWindow();
    form.ZAQButton2->Perform(Messages::CM_MOUSEENTER, 0, 0);
    auto repaint = [&form] { form.ZAQButton2->Repaint(); };
    for (auto _ : state) repaint();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(repaint, 200);
    form.ZAQButton2->Perform(Messages::CM_MOUSELEAVE, 0, 0);
}
BENCHMARK(BM_DemoHoverRepaintButton2)->Unit(benchmark::kMicrosecond);

void BM_DemoHoverButton5(benchmark::State& state) {
    TForm1& form = DemoWindow();
    // One enter and one leave: each selects a picture and repaints the button.
    auto hover = [&form] {
        form.ZAQButton5->Perform(Messages::CM_MOUSEENTER, 0, 0);
        form.ZAQButton5->Perform(Messages::CM_MOUSELEAVE, 0, 0);
        Forms::Application->PaintPendingForms();
    };
    for (auto _ : state) hover();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(hover, 10) / 2;
}
BENCHMARK(BM_DemoHoverButton5)->Unit(benchmark::kMillisecond);

// The same window drawn at scale 2 (2000 x 1472 device pixels), as ratios to a memcpy of that device
// frame: right after the scale-1 ones, before other benchmarks fill the kept looks' budget.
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
