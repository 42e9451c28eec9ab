// Smooth resampling: one pass per axis over premultiplied channels in float, each destination pixel
// a weighted sum of the source pixels it takes from.
#include "vcl/graphics/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Graphics {

namespace {

constexpr int Channels = 4;  // blue, green, red, alpha: premultiplied, 0..255 each

struct TTap {
    int Index;
    float Weight;
};

// For each destination index, the source indices it reads and their weights (summing to 1).
using TTaps = std::vector<std::vector<TTap>>;

// Shrinking: each destination pixel averages the source interval it covers, partial pixels by the
// part they cover.
TTaps AreaTaps(int sourceSize, int destSize) {
    TTaps taps(static_cast<std::size_t>(destSize));
    const double scale = static_cast<double>(sourceSize) / destSize;
    for (int d = 0; d < destSize; ++d) {
        const double from = d * scale;
        const double to = (d + 1) * scale;
        for (int s = static_cast<int>(from); s < sourceSize && s < to; ++s) {
            const double overlap = std::min<double>(s + 1, to) - std::max<double>(s, from);
            if (overlap > 0) taps[static_cast<std::size_t>(d)].push_back({s, static_cast<float>(overlap / scale)});
        }
    }
    return taps;
}

// Growing: pixel centres map onto the source, which is interpolated between its two nearest
// centres and held at its edges.
TTaps BilinearTaps(int sourceSize, int destSize) {
    TTaps taps(static_cast<std::size_t>(destSize));
    const double scale = static_cast<double>(sourceSize) / destSize;
    for (int d = 0; d < destSize; ++d) {
        const double at = std::clamp((d + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceSize - 1));
        const int left = static_cast<int>(at);
        const float right = static_cast<float>(at - left);
        auto& list = taps[static_cast<std::size_t>(d)];
        list.push_back({left, 1.0f - right});
        if (right > 0 && left + 1 < sourceSize) list.push_back({left + 1, right});
    }
    return taps;
}

TTaps TapsFor(int sourceSize, int destSize) {
    return destSize < sourceSize ? AreaTaps(sourceSize, destSize) : BilinearTaps(sourceSize, destSize);
}

std::vector<float> Premultiplied(const TPixelImage& source) {
    std::vector<float> out(static_cast<std::size_t>(source.Width()) * source.Height() * Channels);
    const TPixel* bits = source.Bits();
    for (std::size_t i = 0, n = out.size() / Channels; i < n; ++i) {
        const float alpha = static_cast<float>(bits[i] >> 24);
        for (int c = 0; c < 3; ++c)
            out[i * Channels + c] = static_cast<float>((bits[i] >> (8 * c)) & 0xFF) * alpha / 255.0f;
        out[i * Channels + 3] = alpha;
    }
    return out;
}

// One pass along an axis: `lines` lines of `taps.size()` pixels each from lines of sourceLength;
// `step` is the distance between neighbours along the axis and `lineStep` between lines, in pixels,
// the same in source and destination.
void ResampleAxis(const std::vector<float>& source, std::vector<float>& dest, const TTaps& taps, int lines,
                  std::size_t sourceStep, std::size_t sourceLineStep, std::size_t destStep, std::size_t destLineStep) {
    for (int line = 0; line < lines; ++line) {
        const float* src = source.data() + line * sourceLineStep * Channels;
        float* dst = dest.data() + line * destLineStep * Channels;
        for (std::size_t d = 0; d < taps.size(); ++d) {
            float sum[Channels] = {0, 0, 0, 0};
            for (const TTap& tap : taps[d])
                for (int c = 0; c < Channels; ++c) sum[c] += src[tap.Index * sourceStep * Channels + c] * tap.Weight;
            for (int c = 0; c < Channels; ++c) dst[d * destStep * Channels + c] = sum[c];
        }
    }
}

std::uint32_t ToByte(float value) { return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)); }

TPixelImage Straightened(const std::vector<float>& premultiplied, int width, int height) {
    TPixelImage out = TPixelImage::Unfilled(width, height);
    TPixel* bits = out.MutableBits();
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        const float* p = &premultiplied[i * Channels];
        const std::uint32_t alpha = ToByte(p[3]);
        TPixel pixel = alpha << 24;
        if (alpha != 0)
            for (int c = 0; c < 3; ++c) pixel |= ToByte(p[c] * 255.0f / p[3]) << (8 * c);
        bits[i] = pixel;
    }
    return out;
}

}  // namespace

TPixelImage ResampleStraightAlpha(const TPixelImage& source, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0) return TPixelImage();
    if (width == source.Width() && height == source.Height()) return source;
    const int w = source.Width();
    const int h = source.Height();
    const std::vector<float> premultiplied = Premultiplied(source);
    std::vector<float> across(static_cast<std::size_t>(width) * h * Channels);
    ResampleAxis(premultiplied, across, TapsFor(w, width), h, 1, static_cast<std::size_t>(w), 1,
                 static_cast<std::size_t>(width));
    std::vector<float> down(static_cast<std::size_t>(width) * height * Channels);
    ResampleAxis(across, down, TapsFor(h, height), width, static_cast<std::size_t>(width), 1,
                 static_cast<std::size_t>(width), 1);
    return Straightened(down, width, height);
}

TPixelImage KeyToAlpha(const TPixelImage& source, std::uint32_t keyRGB) {
    if (source.Empty()) return TPixelImage();
    const TPixel key = PixelFromRGB(keyRGB) & 0xFFFFFFu;
    TPixelImage out = TPixelImage::Unfilled(source.Width(), source.Height());
    const TPixel* src = source.Bits();
    TPixel* dst = out.MutableBits();
    for (std::size_t i = 0, n = static_cast<std::size_t>(source.Width()) * source.Height(); i < n; ++i)
        dst[i] = (src[i] & 0xFFFFFFu) == key ? 0 : src[i] | OpaqueAlpha;
    return out;
}

TPixelImage MadeOpaque(const TPixelImage& source) {
    if (IsOpaque(source)) return source;
    TPixelImage out = source;
    TPixel* bits = out.MutableBits();
    for (std::size_t i = 0, n = static_cast<std::size_t>(out.Width()) * out.Height(); i < n; ++i) bits[i] |= OpaqueAlpha;
    return out;
}

bool IsOpaque(const TPixelImage& image) {
    const TPixel* bits = image.Bits();
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.Width()) * image.Height(); i < n; ++i)
        if ((bits[i] >> 24) != 0xFF) return false;
    return true;
}

}  // namespace Graphics
