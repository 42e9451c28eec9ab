// Speed of JPEG decoding on the demo's 1000 x 736 photograph, as a ratio to a memcpy of one
// 1000 x 736 frame measured in the same run (counter x_memcpy; lower is faster).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FrameRatio.h"
#include "rtl/Stream.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/JpegCodec.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace {

const std::string PhotoPath = std::string(ZAQ_SOURCE_DIR) + "/demo/pictures/P1.jpg";

void JpegDecodePhoto(benchmark::State& state) {
    const std::vector<std::uint8_t> file = Classes::ReadWholeFile(PhotoPath);
    auto decode = [&] {
        const Graphics::TPixelImage image = Jpeg::DecodeJpeg(file.data(), file.size());
        benchmark::DoNotOptimize(image.Bits());
    };
    for (auto _ : state) decode();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(decode, 3, 10);
}

// Loading a TJPEGImage and drawing it once: the header read, the decode and the copy to the canvas.
void JPEGImageLoadAndFirstDraw(benchmark::State& state) {
    const std::vector<std::uint8_t> file = Classes::ReadWholeFile(PhotoPath);
    Graphics::TBitmap target;
    target.SetSize(Bench::FrameWidth, Bench::FrameHeight);
    auto loadAndDraw = [&] {
        Jpeg::TJPEGImage jpeg;
        Classes::TBytesStream stream(file.data(), file.size());
        jpeg.LoadFromStream(stream);
        target.Canvas().Draw(0, 0, &jpeg);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) loadAndDraw();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(loadAndDraw, 3, 10);
}

}  // namespace

BENCHMARK(JpegDecodePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(JPEGImageLoadAndFirstDraw)->Unit(benchmark::kMillisecond);
