// Speed of painting a form: composing a whole 1000 x 736 frame (a full-size picture and five small
// controls) into the back buffer, and repainting one 57 x 33 control, each reported as a ratio to a
// memcpy of one frame measured in the same run (counter x_memcpy; lower is faster).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameRatio.h"
#include "NullScreen.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"
#include "vcl/graphics/Bitmap.h"

namespace {

// A shown form with a full-size picture under five small controls, as the demo's window has.
struct TDemoLikeForm {
    std::unique_ptr<Forms::TForm> Form;
    Extctrls::TShape* Ellipse = nullptr;    // drawn over the picture
    Extctrls::TShape* Rectangle = nullptr;  // opaque: hides the picture beneath it

    TDemoLikeForm() {
        Forms::Application->SetScreenBackend(std::make_unique<Bench::TNullScreen>());
        Form = std::make_unique<Forms::TForm>(nullptr);
        Form->SetBounds(0, 0, Bench::FrameWidth, Bench::FrameHeight);
        auto* image = new Extctrls::TImage(Form.get());
        image->SetParent(Form.get());
        image->SetAlign(Controls::alClient);
        Graphics::TBitmap picture;
        picture.SetSize(Bench::FrameWidth, Bench::FrameHeight);
        Graphics::TPixelImage& pixels = picture.MutableImage();
        for (int y = 0; y < Bench::FrameHeight; ++y) {
            Graphics::TPixel* row = pixels.MutableRow(y);
            for (int x = 0; x < Bench::FrameWidth; ++x) row[x] = Graphics::MakePixel(x & 0xFF, y & 0xFF, 0x60);
        }
        image->Picture()->SetGraphic(&picture);
        for (int i = 0; i < 5; ++i) {
            auto* shape = new Extctrls::TShape(Form.get());
            shape->SetParent(Form.get());
            shape->SetBounds(8 + i * 120, 624, 57, 33);
            shape->SetShape(i % 2 ? Extctrls::stEllipse : Extctrls::stRectangle);
            shape->Brush()->SetColor(Graphics::clBtnFace);
            (i % 2 ? Ellipse : Rectangle) = shape;
        }
        Form->Show();
        Form->Update();
    }
};

void ComposeFullFrame(benchmark::State& state) {
    TDemoLikeForm demo;
    auto compose = [&] {
        demo.Form->Invalidate();
        demo.Form->Update();
        benchmark::ClobberMemory();
    };
    for (auto _ : state) compose();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(compose, 20, 25, 40);
}

// Argument 0: an ellipse, painted over the picture; 1: a filled rectangle, which is opaque.
void RepaintSmallControl(benchmark::State& state) {
    TDemoLikeForm demo;
    Extctrls::TShape* small = state.range(0) == 0 ? demo.Ellipse : demo.Rectangle;
    auto repaint = [&] {
        small->Repaint();
        benchmark::ClobberMemory();
    };
    for (auto _ : state) repaint();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(repaint, 2000, 25, 40);
}

}  // namespace

BENCHMARK(ComposeFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintSmallControl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
