// Speed of the gallery's window: composing its whole 680 x 420 client area again once it has been
// painted, as a ratio to a memcpy of one 1000 x 736 frame (x_memcpy), and its first composition.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameRatio.h"
#include "NullScreen.h"
#include "GalleryForm.h"
#include "vcl/controls/Compositor.h"
#include "vcl/forms/Application.h"

namespace {

struct TShownGallery {
    TShownGallery() {
        Forms::Application->SetScreenBackend(std::make_unique<Bench::TNullScreen>());
        Forms::Application->CreateForm(GalleryForm);
        GalleryForm->Show();
        GalleryForm->Update();
    }
    ~TShownGallery() {
        delete GalleryForm;
        GalleryForm = nullptr;
    }
    // Background, photograph and buttons into a frame of the window's size.
    void Compose() {
        GalleryForm->PaintTo(Frame, {0, 0}, GalleryForm->ClientRect());
        benchmark::ClobberMemory();
    }
    Graphics::TPixelImage Frame{680, 420};
};

void GalleryFullComposition(benchmark::State& state) {
    TShownGallery gallery;
    auto compose = [&] { gallery.Compose(); };
    for (auto _ : state) compose();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(compose, 20, 25, 40);
}

// Each composition painted in full, as the first one is.
void GalleryFirstComposition(benchmark::State& state) {
    TShownGallery gallery;
    Controls::TCompositor::TFreshComposition fresh;
    auto compose = [&] { gallery.Compose(); };
    for (auto _ : state) compose();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(compose, 10, 15, 40);
}

}  // namespace

BENCHMARK(GalleryFullComposition)->Unit(benchmark::kMicrosecond);
BENCHMARK(GalleryFirstComposition)->Unit(benchmark::kMicrosecond);
