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

TTaps TapsFor(int sourceSize, int destSize) {
    TTaps taps;
    const auto n = static_cast<std::size_t>(destSize);
    taps.Left.resize(n);
    taps.Right.resize(n);
    taps.Weight.resize(n);
    const double scale = static_cast<double>(sourceSize) / destSize;
    for (std::size_t d = 0; d < n; ++d) {
        const double at = std::clamp((static_cast<double>(d) + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceSize - 1));
        const int left = std::min(static_cast<int>(at), sourceSize - 1);
        taps.Left[d] = left;
        taps.Right[d] = std::min(left + 1, sourceSize - 1);
        taps.Weight[d] = static_cast<std::uint32_t>((at - left) * WeightOne + 0.5);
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

ZAQ_VECTOR_LOOP void Down(const std::uint32_t* __restrict upper, const std::uint32_t* __restrict lower,
                          std::uint32_t weight, TPixel* __restrict row, int count) {
    for (int x = 0; x < count; ++x) row[x] = Mix(upper[x], lower[x], weight);
}

void Across(const TPixel* source, const TTaps& taps, std::uint32_t* row) {
    Across(source, taps.Left.data(), taps.Right.data(), taps.Weight.data(), row, static_cast<int>(taps.Left.size()));
}

}  // namespace

namespace {

// Destination rows [first, last) of the enlargement, from premultiplied source pixels.
void UpscaleRows(const TPixelImage& premultiplied, const TTaps& across, const TTaps& down, bool opaque, TPixel* bits,
                 int width, int first, int last) {
    // The two source rows the current destination row lies between, interpolated across.
    std::vector<std::uint32_t> upper(static_cast<std::size_t>(width)), lower(static_cast<std::size_t>(width));
    int upperRow = -1, lowerRow = -1;
    for (int y = first; y < last; ++y) {
        const auto at = static_cast<std::size_t>(y);
        const int top = down.Left[at], bottom = down.Right[at];
        if (upperRow != top) {
            if (lowerRow == top) std::swap(upper, lower);
            else Across(premultiplied.Row(top), across, upper.data());
            upperRow = top;
            lowerRow = -1;
        }
        if (lowerRow != bottom && bottom != top) {
            Across(premultiplied.Row(bottom), across, lower.data());
            lowerRow = bottom;
        }
        TPixel* row = bits + at * static_cast<std::size_t>(width);
        if (down.Weight[at] == 0 || bottom == top) std::copy(upper.begin(), upper.end(), row);
        else Down(upper.data(), lower.data(), down.Weight[at], row, width);
        if (!opaque)
            for (int x = 0; x < width; ++x) row[x] = Straighten(row[x]);
    }
}

// Above this many pixels the lower half of the rows is made on a second thread: a photograph filling
// a window at scale 2 takes milliseconds, on the way to the first frame.
constexpr std::size_t ParallelPixels = 1u << 20;

}  // namespace

TPixelImage LinearUpscale(const TPixelImage& source, int width, int height, bool opaque) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    if (width == source.Width() && height == source.Height()) return source;
    TPixelImage premultiplied = source;
    if (!opaque) {
        TPixel* bits = premultiplied.MutableBits();
        for (std::size_t i = 0, n = static_cast<std::size_t>(source.Width()) * source.Height(); i < n; ++i)
            bits[i] = Premultiply(bits[i]);
    }
    const TTaps across = TapsFor(source.Width(), width);
    const TTaps down = TapsFor(source.Height(), height);
    TPixelImage out = TPixelImage::Unfilled(width, height);
    TPixel* bits = out.MutableBits();
    if (static_cast<std::size_t>(width) * height < ParallelPixels) {
        UpscaleRows(premultiplied, across, down, opaque, bits, width, 0, height);
        return out;
    }
    const int half = height / 2;
    std::thread lower([&] { UpscaleRows(premultiplied, across, down, opaque, bits, width, half, height); });
    UpscaleRows(premultiplied, across, down, opaque, bits, width, 0, half);
    lower.join();
    return out;
}

TPixelImage LinearUpscale(const TPixelImage& source, int width, int height) {
    return LinearUpscale(source, width, height, IsOpaque(source));
}

}  // namespace Graphics
