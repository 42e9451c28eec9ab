// Speed of JPEG decoding on the demo's 1000 x 736 photograph, as a ratio to a memcpy of one
// 1000 x 736 frame measured in the same run (counter x_memcpy; lower is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "rtl/Stream.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/JpegCodec.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace {

using Graphics::TPixel;

constexpr int FrameWidth = 1000;
constexpr int FrameHeight = 736;
constexpr std::size_t FramePixels = static_cast<std::size_t>(FrameWidth) * FrameHeight;

const std::string PhotoPath = std::string(ZAQ_SOURCE_DIR) + "/demo/pictures/P1.jpg";

// The reference: one frame of pixels copied with memcpy.
struct TFrameCopy {
    std::vector<TPixel> Source = std::vector<TPixel>(FramePixels, 0xFF336699u);
    std::vector<TPixel> Target = std::vector<TPixel>(FramePixels);
    void operator()() {
        std::memcpy(Target.data(), Source.data(), FramePixels * sizeof(TPixel));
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
double SecondsFor(TOperation& operation, int calls) {
    const double start = ThreadSeconds();
    for (int i = 0; i < calls; ++i) operation();
    return ThreadSeconds() - start;
}

// Best time per call of the operation over the memcpy's, in batches that take turns so that other
// work on a shared machine slows both alike.
template <class TOperation>
double RatioToMemcpy(TOperation& operation, int calls, int batches) {
    TFrameCopy reference;
    double best = std::numeric_limits<double>::max();
    double bestReference = std::numeric_limits<double>::max();
    for (int b = 0; b < batches; ++b) {
        best = std::min(best, SecondsFor(operation, calls));
        bestReference = std::min(bestReference, SecondsFor(reference, calls));
    }
    return best / bestReference;
}

void JpegDecodePhoto(benchmark::State& state) {
    const std::vector<std::uint8_t> file = Classes::ReadWholeFile(PhotoPath);
    auto decode = [&] {
        const Graphics::TPixelImage image = Jpeg::DecodeJpeg(file.data(), file.size());
        benchmark::DoNotOptimize(image.Bits());
    };
    for (auto _ : state) decode();
    state.counters["x_memcpy"] = RatioToMemcpy(decode, 3, 10);
}

// Loading a TJPEGImage and drawing it once: the header read, the decode and the copy to the canvas.
void JPEGImageLoadAndFirstDraw(benchmark::State& state) {
    const std::vector<std::uint8_t> file = Classes::ReadWholeFile(PhotoPath);
    Graphics::TBitmap target;
    target.SetSize(FrameWidth, FrameHeight);
    auto loadAndDraw = [&] {
        Jpeg::TJPEGImage jpeg;
        Classes::TBytesStream stream(file.data(), file.size());
        jpeg.LoadFromStream(stream);
        target.Canvas().Draw(0, 0, &jpeg);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) loadAndDraw();
    state.counters["x_memcpy"] = RatioToMemcpy(loadAndDraw, 3, 10);
}

}  // namespace

BENCHMARK(JpegDecodePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(JPEGImageLoadAndFirstDraw)->Unit(benchmark::kMillisecond);
