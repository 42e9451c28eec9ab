// Drawing decoded pictures onto a canvas: plain copies go through the bitmap blitter, alpha
// compositing through the row loop here.
#include "vcl/formats/PictureDraw.h"

#include <cstdint>
#include <vector>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/DeviceSizedPixels.h"
#include "vcl/graphics/LinearUpscale.h"
#include "vcl/graphics/PixelBlit.h"

namespace Graphics {

namespace {

constexpr TPixel RGBMask = 0x00FFFFFFu;

// The source index for destination index d of a stretch from srcSize to dstSize, sampling at pixel
// centres as the bitmap blitter does, so that pictures and bitmaps scale alike. The destination
// reaches 2^33 at most and a picture's side 2^15, so the product fits 64 bits.
int SourceIndex(int d, std::int64_t dstStart, std::int64_t dstSize, int srcSize) {
    const std::int64_t twice = 2 * (d - dstStart) + 1;
    return static_cast<int>((twice * srcSize - 1) / (2 * static_cast<std::int64_t>(dstSize)));
}

void AlphaBlit(const TBlitTarget& target, const Types::TWideRect& dest, const TPixelImage& source, bool skipKey,
               TPixel key) {
    const Types::TRect visible = dest.Clipped(target.Clip);
    if (visible.IsEmpty()) return;
    std::vector<int> xs(static_cast<std::size_t>(visible.Width()));
    for (int x = visible.Left; x < visible.Right; ++x)
        xs[static_cast<std::size_t>(x - visible.Left)] = SourceIndex(x, dest.Left, dest.Width(), source.Width());
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const TPixel* src = source.Row(SourceIndex(y, dest.Top, dest.Height(), source.Height()));
        TPixel* dst = target.Bits + static_cast<std::size_t>(y) * target.Width + visible.Left;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const TPixel p = src[xs[i]];
            if (skipKey && ((p ^ key) & RGBMask) == 0) continue;
            dst[i] = BlendPixel(p, dst[i]);
        }
    }
}

// A large opaque picture grown for a scaled window (a photograph behind the form) is enlarged
// straight into the target where it shows: that costs no more than copying a kept enlargement,
// which would hold as many bytes as the window.
constexpr std::int64_t DirectPixels = 1 << 18;

bool DrawnDirectly(TPictureDrawMode mode, const TPixelImage& source, const Types::TWideRect& dest) {
    return mode == TPictureDrawMode::Opaque && dest.Width() >= source.Width() && dest.Height() >= source.Height() &&
           dest.Width() * dest.Height() >= DirectPixels;
}

}  // namespace

TPixel BlendPixel(TPixel source, TPixel target) {
    const std::uint32_t sa = source >> 24;
    if (sa == 0xFF) return source;
    if (sa == 0) return target;
    // With straight alpha each colour is weighted by its own alpha; the sum is divided by the
    // resulting alpha. All weights carry a factor 255 so that the sums stay integers.
    const std::uint32_t targetWeight = (target >> 24) * (0xFF - sa);
    const std::uint32_t sourceWeight = sa * 0xFF;
    const std::uint32_t total = sourceWeight + targetWeight;
    TPixel result = ((total + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF;
        const std::uint32_t t = (target >> shift) & 0xFF;
        result |= ((s * sourceWeight + t * targetWeight + total / 2) / total) << shift;
    }
    return result;
}

void DrawPicturePixels(TCanvas& canvas, const Types::TRect& rect, const TPixelImage& image, TPictureDrawMode mode,
                       std::uint32_t keyRGB, std::optional<Types::TSize> logicalSize) {
    if (image.Empty() || rect.IsEmpty()) return;
    // A second reference keeps the source unchanged should the canvas draw into the same pixels.
    TPixelImage source = image;
    TPixelImage* targetImage = canvas.TargetImage();
    if (!targetImage || targetImage->Empty()) return;
    // Wide: the rectangle may reach anywhere an int does.
    const Types::TWideRect dest = canvas.DeviceRect(rect);
    TBlitTarget target = BlitTargetOf(*targetImage, canvas.Clip());
    if (!target.Bits) return;
    target.Covers = canvas.Covers();
    const Types::TSize natural = logicalSize.value_or(Types::TSize{source.Width(), source.Height()});
    // Drawn at its natural size into a device rectangle of another size: resampled to that size.
    const bool toDeviceSize = (dest.Width() != source.Width() || dest.Height() != source.Height()) &&
                              rect.Width() == natural.cx && rect.Height() == natural.cy &&
                              dest.Width() <= MaxImageSide && dest.Height() <= MaxImageSide;
    if (toDeviceSize && DrawnDirectly(mode, source, dest)) {
        const TPixelImage kept = KeptOnSecondDraw(source, static_cast<int>(dest.Width()), static_cast<int>(dest.Height()));
        if (kept.Empty()) return LinearUpscaleOpaqueInto(source, dest, target.Bits, target.Width, target.Clip);
        source = kept;
    } else if (toDeviceSize) {
        const bool keyed = mode == TPictureDrawMode::AlphaSkipKey;
        source = DeviceSizedPixels(source, static_cast<int>(dest.Width()), static_cast<int>(dest.Height()),
                                   keyed ? TSourceAlpha::Keyed
                                         : mode == TPictureDrawMode::Opaque ? TSourceAlpha::Ignored : TSourceAlpha::Straight,
                                   keyRGB);
        if (keyed) mode = TPictureDrawMode::Alpha;
    }
    if (mode == TPictureDrawMode::Opaque)
        StretchBlit(target, dest, source, Types::Rect(0, 0, source.Width(), source.Height()), TBlitMode::Copy, 0);
    else
        AlphaBlit(target, dest, source, mode == TPictureDrawMode::AlphaSkipKey, PixelFromRGB(keyRGB));
}

}  // namespace Graphics
