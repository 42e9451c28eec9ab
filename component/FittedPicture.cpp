// Fitting a picture into a rectangle: its pixels taken as opaque, keyed or with alpha, cut into
// three parts along each axis (corners kept, edges and centre stretched or tiled), nearest
// neighbour or resampled in premultiplied alpha, and kept per picture and size.
#include "FittedPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "PicturePixels.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/graphics/Resample.h"

namespace Zaqbutton {

using Graphics::TBitmap;
using Graphics::TPixel;
using Graphics::TPixelImage;

namespace {

bool CacheEnabled = true;

// One of the three parts of an axis: the source span and the destination span it fills.
struct TAxisPart {
    int SourceStart = 0, SourceEnd = 0;
    int DestStart = 0, DestEnd = 0;
    bool Tiled = false;
    double TileScale = 1;  // destination pixels per source pixel of a tile

    int SourceSize() const { return SourceEnd - SourceStart; }
    int DestSize() const { return DestEnd - DestStart; }
};

using TAxis = std::array<TAxisPart, 3>;

// The margins are kept inside the picture (leaving its middle at least a pixel) and shrunk in
// proportion when the destination is narrower than both together. Corners and tiles keep their
// size times cornerScale: a picture made for one display scale, fitted for another.
TAxis AxisParts(int sourceSize, int first, int last, int destSize, TSliceMode mode, double cornerScale = 1) {
    first = std::clamp(first, 0, std::max(0, sourceSize - 1));
    last = std::clamp(last, 0, std::max(0, sourceSize - first - 1));
    int destFirst = first, destLast = last;
    if (cornerScale != 1) {
        destFirst = static_cast<int>(std::lround(first * cornerScale));
        destLast = static_cast<int>(std::lround(last * cornerScale));
    }
    if (destFirst + destLast > destSize) {
        destFirst = static_cast<int>(static_cast<std::int64_t>(destFirst) * destSize / (destFirst + destLast));
        destLast = destSize - destFirst;
    }
    const bool tiled = mode == smTile;
    return {TAxisPart{0, first, 0, destFirst, false},
            TAxisPart{first, sourceSize - last, destFirst, destSize - destLast, tiled, cornerScale},
            TAxisPart{sourceSize - last, sourceSize, destSize - destLast, destSize, false}};
}

// The source index of each destination index, sampling pixel centres as the bitmap blitter does.
std::vector<int> NearestIndices(const TAxis& axis, int destSize) {
    std::vector<int> indices(static_cast<std::size_t>(destSize));
    for (const TAxisPart& part : axis) {
        const std::int64_t source = part.SourceSize();
        const std::int64_t dest = part.DestSize();
        for (int d = part.DestStart; d < part.DestEnd; ++d) {
            const std::int64_t at = d - part.DestStart;
            const std::int64_t tiled =
                part.TileScale == 1 ? at % source : static_cast<std::int64_t>(static_cast<double>(at) / part.TileScale) % source;
            indices[static_cast<std::size_t>(d)] =
                part.SourceStart + static_cast<int>(part.Tiled ? tiled : ((2 * at + 1) * source - 1) / (2 * dest));
        }
    }
    return indices;
}

TPixelImage NearestFit(const TPixelImage& source, const TAxis& across, const TAxis& down, int width, int height) {
    const std::vector<int> xs = NearestIndices(across, width);
    const std::vector<int> ys = NearestIndices(down, height);
    TPixelImage out = TPixelImage::Unfilled(width, height);
    for (int y = 0; y < height; ++y) {
        const TPixel* src = source.Row(ys[static_cast<std::size_t>(y)]);
        TPixel* dst = out.MutableRow(y);
        for (int x = 0; x < width; ++x) dst[x] = src[xs[static_cast<std::size_t>(x)]];
    }
    return out;
}

TPixelImage Cropped(const TPixelImage& source, const TAxisPart& across, const TAxisPart& down) {
    TPixelImage out = TPixelImage::Unfilled(across.SourceSize(), down.SourceSize());
    for (int y = 0; y < down.SourceSize(); ++y)
        std::copy_n(source.Row(down.SourceStart + y) + across.SourceStart, across.SourceSize(), out.MutableRow(y));
    return out;
}

// A piece resampled along its stretched axes, then repeated along its tiled ones.
void SmoothPiece(const TPixelImage& source, const TAxisPart& across, const TAxisPart& down, TPixelImage& out) {
    if (across.SourceSize() <= 0 || down.SourceSize() <= 0 || across.DestSize() <= 0 || down.DestSize() <= 0) return;
    const auto tile = [](const TAxisPart& part) {
        return std::max(1, static_cast<int>(std::lround(part.SourceSize() * part.TileScale)));
    };
    const TPixelImage piece = Graphics::ResampleStraightAlpha(Cropped(source, across, down),
                                                              across.Tiled ? tile(across) : across.DestSize(),
                                                              down.Tiled ? tile(down) : down.DestSize());
    for (int y = 0; y < down.DestSize(); ++y) {
        const TPixel* src = piece.Row(y % piece.Height());
        TPixel* dst = out.MutableRow(down.DestStart + y) + across.DestStart;
        for (int x = 0; x < across.DestSize(); ++x) dst[x] = src[x % piece.Width()];
    }
}

TPixelImage SmoothFit(const TPixelImage& source, const TAxis& across, const TAxis& down, int width, int height) {
    TPixelImage out(width, height, 0);
    for (const TAxisPart& row : down)
        for (const TAxisPart& column : across) SmoothPiece(source, column, row, out);
    return out;
}

// sourceScale: the source's pixels per pixel of the picture (a variant for a display scale);
// deviceScale: the destination's.
std::unique_ptr<TBitmap> Fitted(const TPicturePixels& source, int width, int height, const TPictureFit& fit,
                                double sourceScale = 1, double deviceScale = 1) {
    const int w = source.Pixels.Width();
    const int h = source.Pixels.Height();
    const TPictureFit none;
    Types::TRect slices = fit.Sliced() ? fit.Slices : none.Slices;
    if (sourceScale != 1) {
        const auto scaled = [&](int v) { return static_cast<int>(std::lround(v * sourceScale)); };
        slices = {scaled(slices.Left), scaled(slices.Top), scaled(slices.Right), scaled(slices.Bottom)};
    }
    const double cornerScale = deviceScale / sourceScale;
    const TAxis across = AxisParts(w, slices.Left, slices.Right, width, fit.SliceMode, cornerScale);
    const TAxis down = AxisParts(h, slices.Top, slices.Bottom, height, fit.SliceMode, cornerScale);
    auto bitmap = std::make_unique<TBitmap>();
    if (!fit.Smooth) {
        // Nearest neighbour mixes no pixels: a key stays a key and alpha stays as it was.
        bitmap->MutableImage() = NearestFit(source.Pixels, across, down, width, height);
        if (source.Kind == TPixelsKind::Keyed) {
            bitmap->SetTransparentColor(static_cast<Graphics::TColor>(source.Key));
            bitmap->SetTransparent(true);
        } else if (source.Kind == TPixelsKind::Alpha) {
            bitmap->SetAlphaFormat(Graphics::TAlphaFormat::afDefined);
        }
        return bitmap;
    }
    bitmap->MutableImage() = SmoothFit(source.StraightAlpha(), across, down, width, height);
    if (!Graphics::IsOpaque(bitmap->Image())) bitmap->SetAlphaFormat(Graphics::TAlphaFormat::afDefined);
    return bitmap;
}

bool NeedsFitting(const Graphics::TGraphic& graphic, int width, int height, const TPictureFit& fit) {
    if (!fit.Smooth && !fit.Sliced()) return false;
    // A rectangle beyond what any picture may hold is drawn the plain way, as it always was.
    if (width <= 0 || height <= 0 || graphic.Empty() || !Graphics::WithinPixelBudget(width, height)) return false;
    // At its own size every fit is the picture itself.
    return width != graphic.Width() || height != graphic.Height();
}

}  // namespace

const TBitmap* TFittedPicture::For(Graphics::TGraphic& graphic, int width, int height, const TPictureFit& fit) {
    if (!NeedsFitting(graphic, width, height, fit)) return nullptr;
    return Kept(graphic, width, height, fit, {});
}

const TBitmap* TFittedPicture::ForDevice(Graphics::TGraphic& graphic, int width, int height, int deviceWidth,
                                         int deviceHeight, const TPictureFit& fit, Graphics::TDeviceScale scale) {
    if (scale.IsOne()) return For(graphic, width, height, fit);
    if (!NeedsFitting(graphic, width, height, fit) || !Graphics::WithinPixelBudget(deviceWidth, deviceHeight)) return nullptr;
    return Kept(graphic, deviceWidth, deviceHeight, fit, scale);
}

namespace {
// The pixels a fit at a scale starts from: a picture made for several scales gives its variant for
// that scale, any other its own pixels.
TPicturePixels SourceFor(Graphics::TGraphic& graphic, Graphics::TDeviceScale scale) {
    const auto* variants = dynamic_cast<const Graphics::TMultiScaleImage*>(&graphic);
    if (!variants || scale.IsOne()) return TPicturePixels::Of(graphic);
    TPicturePixels source;
    source.Pixels = variants->PixelsFor(scale);
    source.Kind = TPixelsKind::Alpha;
    source.Identity = source.Pixels.Bits();
    return source;
}
}  // namespace

const TBitmap* TFittedPicture::Kept(Graphics::TGraphic& graphic, int width, int height, const TPictureFit& fit,
                                    Graphics::TDeviceScale scale) {
    if (!CacheEnabled) FEntries.clear();
    auto findEntry = [&](const void* identity, bool byGraphic, std::uint32_t key) {
        return std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) {
            return e.Identity == identity && e.ByGraphic == byGraphic && e.Key == key && e.Width == width &&
                   e.Height == height && e.Fit == fit && e.Scale == scale;
        });
    };
    auto used = [this](std::vector<TEntry>::iterator entry) {
        std::rotate(FEntries.begin(), entry, entry + 1);
        return FEntries.front().Result.get();
    };
    // A kind read by drawing it is found by its graphic before it is drawn again.
    if (!TPicturePixels::HeldDirectly(graphic))
        if (auto kept = findEntry(&graphic, true, 0); kept != FEntries.end()) return used(kept);
    const TPicturePixels source = SourceFor(graphic, scale);
    if (source.Pixels.Empty()) return nullptr;
    if (auto kept = findEntry(source.Identity, source.ByGraphic, source.Key); kept != FEntries.end()) return used(kept);
    // A variant for a larger scale holds more pixels per pixel of the picture.
    const double sourceScale = static_cast<double>(source.Pixels.Width()) / graphic.Width();
    TEntry entry{source.Identity, source.Pixels, source.ByGraphic, source.Key, width, height, fit, scale,
                 Fitted(source, width, height, fit, sourceScale, scale.Factor())};
    FEntries.insert(FEntries.begin(), std::move(entry));
    if (FEntries.size() > Capacity) FEntries.pop_back();
    return FEntries.front().Result.get();
}

void TFittedPicture::ForgetGraphics() {
    std::erase_if(FEntries, [](const TEntry& e) { return e.ByGraphic; });
}

void TFittedPicture::SetEnabled(bool value) { CacheEnabled = value; }

bool TFittedPicture::Enabled() { return CacheEnabled; }

}  // namespace Zaqbutton
