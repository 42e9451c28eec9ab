// Pixel copies between images: clipping, the source index tables of a stretch, and the row loops.
#include "vcl/graphics/PixelBlit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "vcl/graphics/UncoveredRows.h"

namespace Graphics {

namespace {

constexpr TPixel RGBMask = 0x00FFFFFFu;
constexpr TPixel WhitePixel = 0xFFFFFFFFu;
constexpr TPixel BlackPixel = OpaqueAlpha;

// The rows below carry no branches in their loops so that the compiler vectorises them, in a wider
// version too for processors that have it.
#define ZAQ_VECTOR_LOOP __attribute__((target_clones("avx2", "default")))

void CopyRow(TPixel* dst, const TPixel* src, int count) {
    // The slivers a cover leaves at a picture's edges are copied without a library call.
    if (count <= 4) {
        for (int i = 0; i < count; ++i) dst[i] = src[i];
        return;
    }
    std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(TPixel));
}

ZAQ_VECTOR_LOOP void KeyRow(TPixel* __restrict dst, const TPixel* __restrict src, int count, TPixel key) {
    for (int i = 0; i < count; ++i) {
        const TPixel p = src[i];
        dst[i] = ((p ^ key) & RGBMask) == 0 ? dst[i] : p;
    }
}

ZAQ_VECTOR_LOOP void MonoRow(TPixel* __restrict dst, const TPixel* __restrict src, int count, TPixel key) {
    for (int i = 0; i < count; ++i) dst[i] = ((src[i] ^ key) & RGBMask) == 0 ? WhitePixel : BlackPixel;
}

ZAQ_VECTOR_LOOP void CopyRowIndexed(TPixel* __restrict dst, const TPixel* __restrict src, const int* xs, int count) {
    for (int i = 0; i < count; ++i) dst[i] = src[xs[i]];
}

ZAQ_VECTOR_LOOP void KeyRowIndexed(TPixel* __restrict dst, const TPixel* __restrict src, const int* xs, int count, TPixel key) {
    for (int i = 0; i < count; ++i) {
        const TPixel p = src[xs[i]];
        dst[i] = ((p ^ key) & RGBMask) == 0 ? dst[i] : p;
    }
}

ZAQ_VECTOR_LOOP void MonoRowIndexed(TPixel* __restrict dst, const TPixel* __restrict src, const int* xs, int count, TPixel key) {
    for (int i = 0; i < count; ++i) dst[i] = ((src[xs[i]] ^ key) & RGBMask) == 0 ? WhitePixel : BlackPixel;
}

}  // namespace

ZAQ_VECTOR_LOOP void AlphaMaskedRow(TPixel* __restrict dst, const TPixel* __restrict src, int count) {
    for (int i = 0; i < count; ++i) dst[i] = (src[i] >> 24) != 0 ? src[i] : dst[i];
}

ZAQ_VECTOR_LOOP void AlphaMaskedRowOnFace(TPixel* __restrict dst, const TPixel* __restrict src, int count, TPixel face) {
    for (int i = 0; i < count; ++i) dst[i] = (src[i] >> 24) != 0 ? src[i] : face;
}

namespace {

ZAQ_VECTOR_LOOP void DrawnFlags(std::uint8_t* __restrict drawn, const TPixel* __restrict row, int count, TPixel key) {
    for (int i = 0; i < count; ++i) drawn[i] = ((row[i] ^ key) & RGBMask) != 0;
}

// The source index of each destination index in [first, last) of a stretch from srcSize to dstSize,
// sampling at pixel centres, a centre on a border taking the lower pixel (so halving keeps the even
// pixels); dstStart/srcStart are the rectangles' starts. Only the indices inside [0, limit) are
// kept (the table is ascending, so they are contiguous); skipped says how many came before them.
// TWide is 64 bits for sizes that fit an int, 128 for the larger ones (up to 2^33) a wide
// rectangle may have.
template <class TWide>
std::vector<int> IndexTable(int first, int last, std::int64_t dstStart, std::int64_t dstSize, std::int64_t srcStart,
                            std::int64_t srcSize, int limit, int& skipped) {
    std::vector<int> table;
    table.reserve(static_cast<std::size_t>(last - first));
    skipped = 0;
    for (int d = first; d < last; ++d) {
        const TWide offset = ((2 * static_cast<TWide>(d - dstStart) + 1) * srcSize - 1) / (2 * static_cast<TWide>(dstSize));
        const TWide index = srcStart + offset;
        if (index < 0) {
            ++skipped;
            continue;
        }
        if (index >= limit) break;
        table.push_back(static_cast<int>(index));
    }
    return table;
}

std::vector<int> SourceIndexTable(int first, int last, std::int64_t dstStart, std::int64_t dstSize,
                                  std::int64_t srcStart, std::int64_t srcSize, int limit, int& skipped) {
    if (dstSize <= INT_MAX && srcSize <= INT_MAX)
        return IndexTable<std::int64_t>(first, last, dstStart, dstSize, srcStart, srcSize, limit, skipped);
    return IndexTable<__int128>(first, last, dstStart, dstSize, srcStart, srcSize, limit, skipped);
}

// A plain copy of the rows of `visible` from the source shifted by (dx, dy), leaving out what is covered.
void CoveredCopy(const TBlitTarget& target, const Types::TRect& visible, const TPixelImage& source, int dx, int dy) {
    TUncoveredRows rows(*target.Covers, visible);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        TPixel* dst = target.Bits + static_cast<std::size_t>(y) * target.Width;
        const TPixel* src = source.Row(y - dy);
        rows.ForEachSpan(y, [&](int from, int to) { CopyRow(dst + from, src + (from - dx), to - from); });
    }
}

void SameSizeBlit(const TBlitTarget& target, const Types::TWideRect& destRect, const TPixelImage& source,
                  const Types::TWideRect& sourceRect, TBlitMode mode, TPixel key) {
    const std::int64_t wideDx = destRect.Left - sourceRect.Left;
    const std::int64_t wideDy = destRect.Top - sourceRect.Top;
    const Types::TRect visible =
        destRect.Intersect(Types::TWideRect::Sized(wideDx, wideDy, source.Width(), source.Height())).Clipped(target.Clip);
    if (visible.IsEmpty()) return;
    // Some of the source shows inside the target, so the shift fits an int.
    const int dx = static_cast<int>(wideDx);
    const int dy = static_cast<int>(wideDy);
    if (mode == TBlitMode::Copy && target.Covers && !target.Covers->empty())
        return CoveredCopy(target, visible, source, dx, dy);
    const int count = visible.Width();
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        TPixel* dst = target.Bits + static_cast<std::size_t>(y) * target.Width + visible.Left;
        const TPixel* src = source.Row(y - dy) + (visible.Left - dx);
        switch (mode) {
            case TBlitMode::Copy: CopyRow(dst, src, count); break;
            case TBlitMode::SkipKey: KeyRow(dst, src, count, key); break;
            case TBlitMode::KeyToMono: MonoRow(dst, src, count, key); break;
        }
    }
}

void StretchedBlit(const TBlitTarget& target, const Types::TWideRect& destRect, const TPixelImage& source,
                   const Types::TWideRect& sourceRect, TBlitMode mode, TPixel key) {
    const Types::TRect visible = destRect.Clipped(target.Clip);
    if (visible.IsEmpty()) return;
    int skippedX = 0, skippedY = 0;
    const std::vector<int> xs = SourceIndexTable(visible.Left, visible.Right, destRect.Left, destRect.Width(),
                                                 sourceRect.Left, sourceRect.Width(), source.Width(), skippedX);
    const int x0 = visible.Left + skippedX;
    const std::vector<int> ys = SourceIndexTable(visible.Top, visible.Bottom, destRect.Top, destRect.Height(),
                                                 sourceRect.Top, sourceRect.Height(), source.Height(), skippedY);
    const int y0 = visible.Top + skippedY;
    const int count = static_cast<int>(xs.size());
    if (count == 0) return;
    for (std::size_t row = 0; row < ys.size(); ++row) {
        TPixel* dst = target.Bits + (static_cast<std::size_t>(y0) + row) * target.Width + x0;
        const TPixel* src = source.Row(ys[row]);
        switch (mode) {
            case TBlitMode::Copy: CopyRowIndexed(dst, src, xs.data(), count); break;
            case TBlitMode::SkipKey: KeyRowIndexed(dst, src, xs.data(), count, key); break;
            case TBlitMode::KeyToMono: MonoRowIndexed(dst, src, xs.data(), count, key); break;
        }
    }
}

// Runs shorter than this on average are copied slower than they are tested pixel by pixel.
constexpr std::size_t ShortestWorthwhileRun = 16;
// Leaving a run out of a copy underneath costs about as much as copying this many pixels.
constexpr std::size_t ShortestRunWorthCovering = 128;

}  // namespace

bool TKeyRuns::Fragmented() const { return DrawnPixels < Runs.size() * ShortestWorthwhileRun; }

bool TKeyRuns::WorthCovering() const { return DrawnPixels >= Runs.size() * ShortestRunWorthCovering; }

bool TKeyRuns::Matches(const TPixelImage& image, std::uint32_t keyRGB) const {
    return Bits == image.Bits() && Width == image.Width() && Height == image.Height() && Key == PixelFromRGB(keyRGB);
}

TKeyRuns FindKeyRuns(const TPixelImage& image, std::uint32_t keyRGB) {
    TKeyRuns runs;
    runs.Bits = image.Bits();
    runs.Width = image.Width();
    runs.Height = image.Height();
    runs.Key = PixelFromRGB(keyRGB);
    runs.RowStarts.reserve(static_cast<std::size_t>(runs.Height) + 1);
    // One byte per pixel of a row, 1 where it is drawn: the runs are then found by byte searches.
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(runs.Width));
    const std::uint8_t* const begin = drawn.data();
    const std::uint8_t* const end = begin + drawn.size();
    for (int y = 0; y < runs.Height; ++y) {
        runs.RowStarts.push_back(static_cast<std::uint32_t>(runs.Runs.size()));
        DrawnFlags(drawn.data(), image.Row(y), runs.Width, runs.Key);
        const std::uint8_t* at = begin;
        while (at != end) {
            const auto* start = static_cast<const std::uint8_t*>(std::memchr(at, 1, static_cast<std::size_t>(end - at)));
            if (!start) break;
            const auto* stop = static_cast<const std::uint8_t*>(std::memchr(start, 0, static_cast<std::size_t>(end - start)));
            at = stop ? stop : end;
            runs.Runs.emplace_back(static_cast<int>(start - begin), static_cast<int>(at - begin));
            runs.DrawnPixels += static_cast<std::size_t>(at - start);
        }
    }
    runs.RowStarts.push_back(static_cast<std::uint32_t>(runs.Runs.size()));
    return runs;
}

void KeyRunsBlit(const TBlitTarget& target, std::int64_t destLeft, std::int64_t destTop, const TPixelImage& source,
                 const TKeyRuns& runs) {
    if (!target.Bits || source.Empty()) return;
    const Types::TRect visible =
        Types::TWideRect::Sized(destLeft, destTop, source.Width(), source.Height()).Clipped(target.Clip);
    if (visible.IsEmpty()) return;
    // Some of the source shows inside the target, so its corner fits an int.
    const Types::TPoint destTopLeft{static_cast<int>(destLeft), static_cast<int>(destTop)};
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const int sourceY = y - destTopLeft.Y;
        const TPixel* src = source.Row(sourceY);
        TPixel* dst = target.Bits + static_cast<std::size_t>(y) * target.Width;
        const std::uint32_t end = runs.RowStarts[static_cast<std::size_t>(sourceY) + 1];
        for (std::uint32_t r = runs.RowStarts[static_cast<std::size_t>(sourceY)]; r < end; ++r) {
            const int left = std::max(runs.Runs[r].first + destTopLeft.X, visible.Left);
            const int right = std::min(runs.Runs[r].second + destTopLeft.X, visible.Right);
            if (left < right) CopyRow(dst + left, src + (left - destTopLeft.X), right - left);
        }
    }
}

TBlitTarget BlitTargetOf(TPixelImage& image, const Types::TRect& clip) {
    TBlitTarget target;
    target.Width = image.Width();
    target.Height = image.Height();
    target.Clip = clip.Intersect(Types::Rect(0, 0, target.Width, target.Height));
    if (!target.Clip.IsEmpty()) target.Bits = image.MutableBits();
    return target;
}

void StretchBlit(const TBlitTarget& target, const Types::TWideRect& destRect, const TPixelImage& source,
                 const Types::TWideRect& sourceRect, TBlitMode mode, std::uint32_t keyRGB) {
    if (!target.Bits || source.Empty() || destRect.IsEmpty() || sourceRect.IsEmpty()) return;
    const TPixel key = PixelFromRGB(keyRGB);
    if (destRect.Width() == sourceRect.Width() && destRect.Height() == sourceRect.Height())
        SameSizeBlit(target, destRect, source, sourceRect, mode, key);
    else
        StretchedBlit(target, destRect, source, sourceRect, mode, key);
}

}  // namespace Graphics
