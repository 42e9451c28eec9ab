// Speed of bitmap drawing and picture copies, each reported as a ratio to a memcpy of one
// 1000 x 736 frame measured in the same run (counter x_memcpy; lower is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <limits>
#include <vector>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

using namespace Graphics;

namespace {

constexpr int FrameWidth = 1000;
constexpr int FrameHeight = 736;
constexpr std::size_t FramePixels = static_cast<std::size_t>(FrameWidth) * FrameHeight;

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

// The best time per call of each operation over batches that take turns, so that other work on a
// shared machine slows both alike and the best batches compare fairly.
template <class TFirst, class TSecond>
double BestRatio(TFirst& first, TSecond& second, int calls = 40, int batches = 25) {
    double bestFirst = std::numeric_limits<double>::max();
    double bestSecond = std::numeric_limits<double>::max();
    for (int b = 0; b < batches; ++b) {
        bestFirst = std::min(bestFirst, SecondsFor(first, calls));
        bestSecond = std::min(bestSecond, SecondsFor(second, calls));
    }
    return bestFirst / bestSecond;
}

template <class TOperation>
double RatioToMemcpy(TOperation& operation) {
    TFrameCopy reference;
    return BestRatio(operation, reference);
}

// A glyph-like picture: the fuchsia background is the transparent colour (bottom-left pixel).
void PaintGlyph(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    TPixelImage& image = bitmap.MutableImage();
    const TPixel key = PixelFromRGB(0xFF00FF);
    for (int y = 0; y < height; ++y) {
        TPixel* row = image.MutableRow(y);
        for (int x = 0; x < width; ++x) {
            // Inside an ellipse that covers about 60 % of the picture.
            const double dx = (x + 0.5) / width - 0.5;
            const double dy = (y + 0.5) / height - 0.5;
            const bool inside = dx * dx + dy * dy < 0.19;
            row[x] = inside ? MakePixel(x & 0xFF, y & 0xFF, 0x80) : key;
        }
    }
    bitmap.Modified();
}

void MemcpyFrame(benchmark::State& state) {
    TFrameCopy copy;
    for (auto _ : state) copy();
    state.counters["x_memcpy"] = RatioToMemcpy(copy);
}

void FullBitmapDraw(benchmark::State& state) {
    TBitmap source;
    PaintGlyph(source, FrameWidth, FrameHeight);
    TBitmap target;
    target.SetSize(FrameWidth, FrameHeight);
    TCanvas& canvas = target.Canvas();
    auto draw = [&] {
        canvas.Draw(0, 0, &source);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) draw();
    state.counters["x_memcpy"] = RatioToMemcpy(draw);
}

void TransparentGlyphDraw(benchmark::State& state) {
    TBitmap glyph;
    PaintGlyph(glyph, 356, 499);
    glyph.SetTransparent(true);
    TBitmap target;
    target.SetSize(FrameWidth, FrameHeight);
    TCanvas& canvas = target.Canvas();
    auto draw = [&] {
        canvas.StretchDraw(Types::Bounds(100, 100, 356, 499), &glyph);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) draw();
    state.counters["x_memcpy"] = RatioToMemcpy(draw);
}

// Assigning pictures of two sizes: pixels are shared, so the large one costs what the small one does.
void PictureAssign(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    TPicture source;
    PaintGlyph(*source.Bitmap(), width, height);
    TPicture target;
    auto assign = [&] {
        target.Assign(&source);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) assign();
    state.counters["x_memcpy"] = RatioToMemcpy(assign);

    TPicture smallSource;
    PaintGlyph(*smallSource.Bitmap(), 55, 36);
    TPicture smallTarget;
    auto assignSmall = [&] {
        smallTarget.Assign(&smallSource);
        benchmark::ClobberMemory();
    };
    state.counters["x_55x36"] = BestRatio(assign, assignSmall, 2000, 25);
}

}  // namespace

BENCHMARK(MemcpyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullBitmapDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransparentGlyphDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(PictureAssign)->Args({356, 499})->Args({55, 36})->Unit(benchmark::kMicrosecond);
