// Speed of the button's picture fits, as ratios to a memcpy of one frame (x_memcpy) and to the
// plain picture they stand beside (x_plain), each repaint painted in full: a 300 x 40 frame cut into nine slices against a keyed
// picture of that size, and a picture resampled smoothly against one stretched nearest neighbour.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameRatio.h"
#include "NullScreen.h"
#include "ZAQButton.h"
#include "vcl/controls/Compositor.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

namespace {

// A keyed picture: a rounded panel with a bevel on a white key, the key in its bottom-left pixel.
std::unique_ptr<Graphics::TPicture> PanelPicture(int width, int height) {
    Graphics::TBitmap bitmap;
    bitmap.SetSize(width, height);
    Graphics::TPixelImage& pixels = bitmap.MutableImage();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            const bool corner = (x < 3 || x >= width - 3) && (y < 3 || y >= height - 3) && edge == 0;
            pixels.SetPixel(x, y, corner ? Graphics::MakePixel(255, 255, 255)
                                         : Graphics::MakePixel(60 + 20 * std::min(edge, 5), 90, 160 + (x + y) % 40));
        }
    pixels.SetPixel(0, height - 1, Graphics::MakePixel(255, 255, 255));
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(&bitmap);
    return picture;
}

// Two 300 x 40 buttons without borders on a shown form: the one measured and the one it is measured against.
struct TTwoButtonForm {
    std::unique_ptr<Forms::TForm> Form;
    Zaqbutton::TZAQButton* Plain = nullptr;
    Zaqbutton::TZAQButton* Fitted = nullptr;

    TTwoButtonForm() {
        Forms::Application->SetScreenBackend(std::make_unique<Bench::TNullScreen>());
        Form = std::make_unique<Forms::TForm>(nullptr);
        Form->SetBounds(0, 0, Bench::FrameWidth, Bench::FrameHeight);
        Plain = NewButton(100);
        Fitted = NewButton(200);
    }
    Zaqbutton::TZAQButton* NewButton(int top) {
        auto* button = new Zaqbutton::TZAQButton(Form.get());
        button->SetBounds(100, top, 300, 40);
        button->SetDefaultBorder(false);
        button->SetParent(Form.get());
        return button;
    }
    void Show() {
        Form->Show();
        Form->Update();
    }
    static void Repaint(Zaqbutton::TZAQButton* button) {
        button->Repaint();
        benchmark::ClobberMemory();
    }
};

void SlicedFrameRepaint(benchmark::State& state) {
    TTwoButtonForm form;
    form.Plain->SetPictureNormal(PanelPicture(300, 40).get());
    form.Fitted->SetPictureNormal(PanelPicture(64, 24).get());
    for (auto set : {&Zaqbutton::TSliceMargins::SetLeft, &Zaqbutton::TSliceMargins::SetTop,
                     &Zaqbutton::TSliceMargins::SetRight, &Zaqbutton::TSliceMargins::SetBottom})
        (form.Fitted->SliceMargins()->*set)(6);
    form.Show();
    // Every repaint paints: kept looks would show both buttons without painting either.
    Controls::TCompositor::TFreshComposition fresh;
    auto repaintPlain = [&] { form.Repaint(form.Plain); };
    auto repaintSliced = [&] { form.Repaint(form.Fitted); };
    for (auto _ : state) repaintSliced();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(repaintSliced, 2000, 25, 40);
    state.counters["x_plain"] = Bench::BestRatio(repaintSliced, repaintPlain, 2000, 25);
}

void SmoothStretchRepaint(benchmark::State& state) {
    TTwoButtonForm form;
    for (auto* button : {form.Plain, form.Fitted}) {
        button->SetStretch(true);
        button->SetPictureNormal(PanelPicture(64, 24).get());
    }
    form.Fitted->SetSmooth(true);
    form.Show();
    Controls::TCompositor::TFreshComposition fresh;
    auto repaintNearest = [&] { form.Repaint(form.Plain); };
    auto repaintSmooth = [&] { form.Repaint(form.Fitted); };
    // Each resampling from scratch, as every paint would cost without the kept fit.
    auto resample = [&] {
        Zaqbutton::TFittedPicture fits;
        benchmark::DoNotOptimize(fits.For(*form.Fitted->ShownPicture()->Graphic(), 300, 40, Zaqbutton::TPictureFit{.Smooth = true}));
    };
    for (auto _ : state) repaintSmooth();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(repaintSmooth, 2000, 25, 40);
    state.counters["x_plain"] = Bench::BestRatio(repaintSmooth, repaintNearest, 2000, 25);
    state.counters["resample_x_memcpy"] = Bench::RatioToMemcpy(resample, 40, 10, 40);
}

}  // namespace

BENCHMARK(SlicedFrameRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmoothStretchRepaint)->Unit(benchmark::kMicrosecond);
