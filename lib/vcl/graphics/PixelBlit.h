// Pixel copies between images shared by bitmap drawing and the canvas: same-size and
// nearest-neighbour stretched copies, with a colour key or a conversion to black and white.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "rtl/Rect.h"
#include "rtl/WideRect.h"
#include "vcl/graphics/Cover.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics {

enum class TBlitMode {
    Copy,       // every source pixel is written
    SkipKey,    // source pixels whose RGB equals the key leave the target pixel as it was
    KeyToMono,  // source pixels whose RGB equals the key become white, all others black
};

/// Writable pixels of a target and where drawing may go (target coordinates, inside the image).
struct TBlitTarget {
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    Types::TRect Clip;
    // Pixels a later drawing paints over: plain same-size copies leave them out.
    const TCovers* Covers = nullptr;
};

// Detaches the image's pixels for writing and limits clip to the image.
TBlitTarget BlitTargetOf(TPixelImage& image, const Types::TRect& clip);

// Copies sourceRect of source into destRect of the target, nearest neighbour when the sizes differ.
// Both rectangles may reach outside their images, as far as 64 bits reach: what falls outside is
// left undrawn. Mirrored (negative) sizes draw nothing.
void StretchBlit(const TBlitTarget& target, const Types::TWideRect& destRect, const TPixelImage& source,
                 const Types::TWideRect& sourceRect, TBlitMode mode, std::uint32_t keyRGB);

// A masked row: where src's alpha is zero, dst keeps its pixel, or takes `face`; elsewhere src.
void AlphaMaskedRow(TPixel* dst, const TPixel* src, int count);
void AlphaMaskedRowOnFace(TPixel* dst, const TPixel* src, int count, TPixel face);

/// Where an image differs from a colour key: per row, the runs of pixels to draw. A transparent
/// bitmap keeps them between draws, so drawing it copies whole runs instead of testing every pixel.
struct TKeyRuns {
    const TPixel* Bits = nullptr;  // the pixels the runs were found in
    int Width = 0;
    int Height = 0;
    TPixel Key = 0;
    std::vector<std::uint32_t> RowStarts;  // Height + 1 indices into Runs
    std::vector<std::pair<int, int>> Runs;  // [start, end) of each run
    std::size_t DrawnPixels = 0;             // in all runs together

    // Runs so short that testing every pixel is quicker than copying them one by one.
    bool Fragmented() const;
    // Runs long enough that leaving them out of a plain copy underneath saves more than it costs.
    bool WorthCovering() const;

    bool Matches(const TPixelImage& image, std::uint32_t keyRGB) const;
};

TKeyRuns FindKeyRuns(const TPixelImage& image, std::uint32_t keyRGB);

// The same as StretchBlit with TBlitMode::SkipKey at the source's own size, from the runs; the
// top-left corner may lie anywhere 64 bits reach.
void KeyRunsBlit(const TBlitTarget& target, std::int64_t destLeft, std::int64_t destTop, const TPixelImage& source,
                 const TKeyRuns& runs);

}  // namespace Graphics
