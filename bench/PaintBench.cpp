// Speed of painting a form: composing a whole 1000 x 736 frame (a full-size picture and five small
// controls) into the back buffer, and repainting one 57 x 33 control, each reported as a ratio to a
// memcpy of one frame measured in the same run (counter x_memcpy; lower is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"
#include "vcl/graphics/Bitmap.h"

namespace {

constexpr int FrameWidth = 1000;
constexpr int FrameHeight = 736;
constexpr std::size_t FramePixels = static_cast<std::size_t>(FrameWidth) * FrameHeight;

// The reference: one frame of pixels copied with memcpy.
struct TFrameCopy {
    std::vector<Graphics::TPixel> Source = std::vector<Graphics::TPixel>(FramePixels, 0xFF336699u);
    std::vector<Graphics::TPixel> Target = std::vector<Graphics::TPixel>(FramePixels);
    void operator()() {
        std::memcpy(Target.data(), Source.data(), FramePixels * sizeof(Graphics::TPixel));
        benchmark::ClobberMemory();
    }
};

// This thread's processor time, which other processes on a shared machine do not inflate.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class TOperation>
double SecondsPerCall(TOperation& operation, int calls) {
    const double start = ThreadSeconds();
    for (int i = 0; i < calls; ++i) operation();
    return (ThreadSeconds() - start) / calls;
}

// The best time per call of the operation and of the frame copy over batches that take turns, so
// that other work on a shared machine slows both alike.
template <class TOperation>
double RatioToMemcpy(TOperation& operation, int calls) {
    TFrameCopy reference;
    double best = std::numeric_limits<double>::max();
    double bestCopy = std::numeric_limits<double>::max();
    for (int batch = 0; batch < 25; ++batch) {
        best = std::min(best, SecondsPerCall(operation, calls));
        bestCopy = std::min(bestCopy, SecondsPerCall(reference, 40));
    }
    return best / bestCopy;
}

// A screen that only counts: the measurement is the composition, not the showing.
class TNullScreen : public Screen::TScreenBackend {
public:
    std::string Name() const override { return "null"; }
    Screen::TWindowId CreateWindow(const Screen::TWindowSettings&) override { return ++FLastWindow; }
    void DestroyWindow(Screen::TWindowId) override {}
    void ShowWindow(Screen::TWindowId) override {}
    void SetTitle(Screen::TWindowId, const std::string&) override {}
    void Present(Screen::TWindowId, const Graphics::TPixelImage&, const std::vector<Types::TRect>&) override {}
    bool NextEvent(Screen::TInputEvent&, int) override { return false; }
    Types::TPoint CursorPos() const override { return {}; }
    std::uint32_t NowMs() const override { return 0; }

private:
    Screen::TWindowId FLastWindow = 0;
};

// A shown form with a full-size picture under five small controls, as the demo's window has.
struct TDemoLikeForm {
    std::unique_ptr<Forms::TForm> Form;
    Extctrls::TShape* Ellipse = nullptr;    // drawn over the picture
    Extctrls::TShape* Rectangle = nullptr;  // opaque: hides the picture beneath it

    TDemoLikeForm() {
        Forms::Application->SetScreenBackend(std::make_unique<TNullScreen>());
        Form = std::make_unique<Forms::TForm>(nullptr);
        Form->SetBounds(0, 0, FrameWidth, FrameHeight);
        auto* image = new Extctrls::TImage(Form.get());
        image->SetParent(Form.get());
        image->SetAlign(Controls::alClient);
        Graphics::TBitmap picture;
        picture.SetSize(FrameWidth, FrameHeight);
        Graphics::TPixelImage& pixels = picture.MutableImage();
        for (int y = 0; y < FrameHeight; ++y) {
            Graphics::TPixel* row = pixels.MutableRow(y);
            for (int x = 0; x < FrameWidth; ++x) row[x] = Graphics::MakePixel(x & 0xFF, y & 0xFF, 0x60);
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
    state.counters["x_memcpy"] = RatioToMemcpy(compose, 20);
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
    state.counters["x_memcpy"] = RatioToMemcpy(repaint, 2000);
}

}  // namespace

BENCHMARK(ComposeFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintSmallControl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
