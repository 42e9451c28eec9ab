// Bilinear enlargement: one pass across each source row a destination row needs, one pass down.
#include "vcl/graphics/LinearUpscale.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "vcl/graphics/Resample.h"

namespace Graphics {

namespace {

constexpr std::uint32_t EvenLanes = 0x00FF00FFu;
constexpr int WeightBits = 8;
constexpr std::uint32_t WeightOne = 1u << WeightBits;

// Where each destination index samples the source: its two neighbours and the right one's weight
// (0..256), one array each, so that the loops over them vectorise.
struct TTaps {
    std::vector<int> Left, Right;
    std::vector<std::uint32_t> Weight;
};

// The taps of destination indices [first, last) of destSize.
TTaps TapsFor(int sourceSize, std::int64_t destSize, std::int64_t first, std::int64_t last) {
    TTaps taps;
    const auto n = static_cast<std::size_t>(last - first);
    taps.Left.resize(n);
    taps.Right.resize(n);
    taps.Weight.resize(n);
    const double scale = static_cast<double>(sourceSize) / static_cast<double>(destSize);
    for (std::size_t i = 0; i < n; ++i) {
        const double d = static_cast<double>(first + static_cast<std::int64_t>(i));
        const double at = std::clamp((d + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceSize - 1));
        const int left = std::min(static_cast<int>(at), sourceSize - 1);
        taps.Left[i] = left;
        taps.Right[i] = std::min(left + 1, sourceSize - 1);
        taps.Weight[i] = static_cast<std::uint32_t>((at - left) * WeightOne + 0.5);
    }
    return taps;
}

// a weighed against b, all four channels: the even ones and the odd ones in one product each.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = WeightOne - weight;
    const std::uint32_t even = (((a & EvenLanes) * keep + (b & EvenLanes) * weight + 0x00800080u) >> WeightBits) & EvenLanes;
    const std::uint32_t odd = ((((a >> 8) & EvenLanes) * keep + ((b >> 8) & EvenLanes) * weight + 0x00800080u) >> WeightBits) &
                              EvenLanes;
    return even | (odd << 8);
}

std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    const std::uint32_t even = ((p & EvenLanes) * a + 0x00800080u);
    const std::uint32_t odd = (((p >> 8) & 0xFFu) * a + 0x80u);
    // Dividing by 255 as (x + (x >> 8)) >> 8, lane by lane.
    const std::uint32_t e = ((even + ((even >> 8) & EvenLanes)) >> 8) & EvenLanes;
    const std::uint32_t g = ((odd + (odd >> 8)) >> 8) & 0xFFu;
    return (a << 24) | e | (g << 8);
}

std::uint32_t Straighten(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    const auto channel = [&](int shift) { return std::min(255u, (((p >> shift) & 0xFFu) * 255u + a / 2) / a) << shift; };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

// The loops carry no branches, so that the compiler vectorises them, in a wider version too for
// processors that have it.
#define ZAQ_VECTOR_LOOP __attribute__((target_clones("avx2", "default")))

ZAQ_VECTOR_LOOP void Across(const TPixel* __restrict source, const int* __restrict left, const int* __restrict right,
                            const std::uint32_t* __restrict weight, std::uint32_t* __restrict row, int count) {
    for (int x = 0; x < count; ++x) row[x] = Mix(source[left[x]], source[right[x]], weight[x]);
}

// `alpha` is ORed into every pixel: OpaqueAlpha makes the row opaque on the way.
ZAQ_VECTOR_LOOP void Down(const std::uint32_t* __restrict upper, const std::uint32_t* __restrict lower,
                          std::uint32_t weight, std::uint32_t alpha, TPixel* __restrict row, int count) {
    for (int x = 0; x < count; ++x) row[x] = Mix(upper[x], lower[x], weight) | alpha;
}

void Across(const TPixel* source, const TTaps& taps, std::uint32_t* row) {
    Across(source, taps.Left.data(), taps.Right.data(), taps.Weight.data(), row, static_cast<int>(taps.Left.size()));
}

}  // namespace

namespace {

// A window of an enlargement: its taps across and down, where its rows go, and what to do to each.
struct TUpscaleWindow {
    const TPixelImage* Premultiplied;
    TTaps Across;
    TTaps Down;
    TPixel* Bits;       // the window's top-left pixel
    std::size_t Stride; // pixels from one row of the window to the next
    bool Opaque;
    bool ForceAlpha = false;  // an opaque source whose alpha bytes are not all 255 reads as opaque
};

// Rows [first, last) of the window.
void UpscaleRows(const TUpscaleWindow& window, int first, int last) {
    const int width = static_cast<int>(window.Across.Left.size());
    // The two source rows the current destination row lies between, interpolated across.
    std::vector<std::uint32_t> upper(static_cast<std::size_t>(width)), lower(static_cast<std::size_t>(width));
    int upperRow = -1, lowerRow = -1;
    for (int y = first; y < last; ++y) {
        const auto at = static_cast<std::size_t>(y);
        const int top = window.Down.Left[at], bottom = window.Down.Right[at];
        if (upperRow != top) {
            if (lowerRow == top) std::swap(upper, lower);
            else Across(window.Premultiplied->Row(top), window.Across, upper.data());
            upperRow = top;
            lowerRow = -1;
        }
        if (lowerRow != bottom && bottom != top) {
            Across(window.Premultiplied->Row(bottom), window.Across, lower.data());
            lowerRow = bottom;
        }
        TPixel* row = window.Bits + at * window.Stride;
        const bool between = window.Down.Weight[at] != 0 && bottom != top;
        Down(upper.data(), between ? lower.data() : upper.data(), between ? window.Down.Weight[at] : 0,
             window.ForceAlpha ? OpaqueAlpha : 0, row, width);
        if (!window.Opaque)
            for (int x = 0; x < width; ++x) row[x] = Straighten(row[x]);
    }
}

// Above this many pixels the lower half of the rows is made on a second thread: a photograph filling
// a window at scale 2 takes milliseconds, on the way to the first frame.
constexpr std::size_t ParallelPixels = 1u << 20;

void Upscale(const TUpscaleWindow& window) {
    const int height = static_cast<int>(window.Down.Left.size());
    if (window.Across.Left.size() * window.Down.Left.size() < ParallelPixels) {
        UpscaleRows(window, 0, height);
        return;
    }
    const int half = height / 2;
    std::thread lower([&] { UpscaleRows(window, half, height); });
    UpscaleRows(window, 0, half);
    lower.join();
}

TPixelImage PremultipliedOf(const TPixelImage& source, bool opaque) {
    TPixelImage premultiplied = source;
    if (opaque) return premultiplied;
    TPixel* bits = premultiplied.MutableBits();
    for (std::size_t i = 0, n = static_cast<std::size_t>(source.Width()) * source.Height(); i < n; ++i)
        bits[i] = Premultiply(bits[i]);
    return premultiplied;
}

}  // namespace

TPixelImage LinearUpscale(const TPixelImage& source, int width, int height, bool opaque) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    if (width == source.Width() && height == source.Height()) return source;
    const TPixelImage premultiplied = PremultipliedOf(source, opaque);
    TPixelImage out = TPixelImage::Unfilled(width, height);
    Upscale({&premultiplied, TapsFor(source.Width(), width, 0, width), TapsFor(source.Height(), height, 0, height),
             out.MutableBits(), static_cast<std::size_t>(width), opaque});
    return out;
}

TPixelImage LinearUpscale(const TPixelImage& source, int width, int height) {
    return LinearUpscale(source, width, height, IsOpaque(source));
}

void LinearUpscaleOpaqueInto(const TPixelImage& source, const Types::TWideRect& dest, TPixel* bits, int stride,
                             const Types::TRect& clip) {
    const Types::TRect visible = dest.Clipped(clip);
    if (source.Empty() || visible.IsEmpty()) return;
    const TUpscaleWindow window{&source,
                                TapsFor(source.Width(), dest.Width(), visible.Left - dest.Left, visible.Right - dest.Left),
                                TapsFor(source.Height(), dest.Height(), visible.Top - dest.Top, visible.Bottom - dest.Top),
                                bits + static_cast<std::size_t>(visible.Top) * stride + visible.Left,
                                static_cast<std::size_t>(stride), true, true};
    Upscale(window);
}

}  // namespace Graphics
