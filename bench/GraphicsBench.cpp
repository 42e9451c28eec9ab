// Speed of bitmap drawing and picture copies, each reported as a ratio to a memcpy of one
// 1000 x 736 frame measured in the same run (counter x_memcpy; lower is faster).
#include <benchmark/benchmark.h>

#include "FrameRatio.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

using namespace Graphics;

namespace {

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
    Bench::TFrameCopy copy;
    for (auto _ : state) copy();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(copy);
}

void FullBitmapDraw(benchmark::State& state) {
    TBitmap source;
    PaintGlyph(source, Bench::FrameWidth, Bench::FrameHeight);
    TBitmap target;
    target.SetSize(Bench::FrameWidth, Bench::FrameHeight);
    TCanvas& canvas = target.Canvas();
    auto draw = [&] {
        canvas.Draw(0, 0, &source);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) draw();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(draw);
}

void TransparentGlyphDraw(benchmark::State& state) {
    TBitmap glyph;
    PaintGlyph(glyph, 356, 499);
    glyph.SetTransparent(true);
    TBitmap target;
    target.SetSize(Bench::FrameWidth, Bench::FrameHeight);
    TCanvas& canvas = target.Canvas();
    auto draw = [&] {
        canvas.StretchDraw(Types::Bounds(100, 100, 356, 499), &glyph);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) draw();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(draw);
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
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(assign);

    TPicture smallSource;
    PaintGlyph(*smallSource.Bitmap(), 55, 36);
    TPicture smallTarget;
    auto assignSmall = [&] {
        smallTarget.Assign(&smallSource);
        benchmark::ClobberMemory();
    };
    state.counters["x_55x36"] = Bench::BestRatio(assign, assignSmall, 2000, 25);
}

}  // namespace

BENCHMARK(MemcpyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullBitmapDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransparentGlyphDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(PictureAssign)->Args({356, 499})->Args({55, 36})->Unit(benchmark::kMicrosecond);
