// Cost of changing a state picture in place, as ratios to a memcpy of one frame (x_memcpy) and to the
// same change made to a state picture the button does not show (x_unshown), which is not selected
// again: one pixel drawn on the picture's bitmap, and the bitmap assigned anew, on 300 x 40 pictures.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameRatio.h"
#include "NullScreen.h"
#include "ZAQButton.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

namespace {

constexpr int PictureWidth = 300, PictureHeight = 40;

std::unique_ptr<Graphics::TBitmap> Picture(Graphics::TPixel fill) {
    auto bitmap = std::make_unique<Graphics::TBitmap>();
    bitmap->SetSize(PictureWidth, PictureHeight);
    bitmap->MutableImage().Fill(fill);
    bitmap->Modified();
    return bitmap;
}

// A shown button with a normal and an over picture, the pointer elsewhere: its normal picture is
// shown, its over picture is not.
struct TShownButton {
    std::unique_ptr<Forms::TForm> Form;
    Zaqbutton::TZAQButton* Button = nullptr;

    TShownButton() {
        Forms::Application->SetScreenBackend(std::make_unique<Bench::TNullScreen>());
        Form = std::make_unique<Forms::TForm>(nullptr);
        Form->SetBounds(0, 0, Bench::FrameWidth, Bench::FrameHeight);
        Button = new Zaqbutton::TZAQButton(Form.get());
        Button->SetBounds(100, 100, PictureWidth, PictureHeight);
        Button->SetParent(Form.get());
        Button->PictureNormal()->Bitmap()->Assign(Picture(Graphics::MakePixel(60, 90, 160)).get());
        Button->PictureOver()->Bitmap()->Assign(Picture(Graphics::MakePixel(90, 120, 190)).get());
        Form->Show();
        Form->Update();
    }
};

void DrawOnAStatePicture(benchmark::State& state) {
    TShownButton shown;
    Graphics::TCanvas& normal = shown.Button->PictureNormal()->Bitmap()->Canvas();
    Graphics::TCanvas& over = shown.Button->PictureOver()->Bitmap()->Canvas();
    int at = 0;
    auto drawOnShown = [&] { normal.Pixel(++at % PictureWidth, 5, Graphics::clBlack); };
    auto drawOnUnshown = [&] { over.Pixel(++at % PictureWidth, 5, Graphics::clBlack); };
    for (auto _ : state) drawOnShown();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(drawOnShown, 2000, 25, 40);
    state.counters["x_unshown"] = Bench::BestRatio(drawOnShown, drawOnUnshown, 2000, 25);
}

void AssignAStatePicturesBitmap(benchmark::State& state) {
    TShownButton shown;
    const std::unique_ptr<Graphics::TBitmap> next = Picture(Graphics::MakePixel(200, 40, 40));
    auto assignShown = [&] { shown.Button->PictureNormal()->Bitmap()->Assign(next.get()); };
    auto assignUnshown = [&] { shown.Button->PictureOver()->Bitmap()->Assign(next.get()); };
    for (auto _ : state) assignShown();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(assignShown, 2000, 25, 40);
    state.counters["x_unshown"] = Bench::BestRatio(assignShown, assignUnshown, 2000, 25);
}

}  // namespace

BENCHMARK(DrawOnAStatePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(AssignAStatePicturesBitmap)->Unit(benchmark::kMicrosecond);
