// Resampling for a display scale, kept with the source pixels.
#include "vcl/graphics/DeviceSizedPixels.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "vcl/graphics/LinearUpscale.h"
#include "vcl/graphics/Resample.h"

namespace Graphics {

namespace {
// A hover shows two sizes at most (pressed pictures may be offset, not resized); a few more cover a
// picture shared by buttons of other sizes.
constexpr std::size_t SizesKept = 4;

bool Caching = true;

struct TDeviceSize {
    int Width = 0;
    int Height = 0;
    TSourceAlpha Alpha = TSourceAlpha::Straight;
    std::uint32_t Key = 0;
    TPixelImage Pixels;
};

// Immutable once kept: a new size makes a new list, so images that share the source never see a
// list change under them.
using TDeviceSizes = std::vector<TDeviceSize>;

// Growing both ways, as a scaled window mostly does, takes the fixed-point path.
TPixelImage Resized(const TPixelImage& source, int width, int height, bool opaque) {
    if (width >= source.Width() && height >= source.Height()) return LinearUpscale(source, width, height, opaque);
    return ResampleStraightAlpha(source, width, height);
}

TPixelImage Resampled(const TPixelImage& source, int width, int height, TSourceAlpha alpha, std::uint32_t keyRGB) {
    switch (alpha) {
        case TSourceAlpha::Straight: return Resized(source, width, height, IsOpaque(source));
        case TSourceAlpha::Ignored: return Resized(MadeOpaque(source), width, height, true);
        case TSourceAlpha::Keyed: return Resized(KeyToAlpha(source, keyRGB), width, height, false);
    }
    return {};
}
}  // namespace

namespace {
const TDeviceSize* Find(const TDeviceSizes* kept, int width, int height, TSourceAlpha alpha, std::uint32_t keyRGB) {
    if (kept)
        for (const TDeviceSize& size : *kept)
            if (size.Width == width && size.Height == height && size.Alpha == alpha && size.Key == keyRGB) return &size;
    return nullptr;
}

// A new list with the entry for this size set to pixels (empty: a whole draw noted).
void Keep(const TPixelImage& source, const TDeviceSizes* kept, TDeviceSize entry) {
    auto sizes = std::make_shared<TDeviceSizes>();
    if (kept)
        for (const TDeviceSize& size : *kept)
            if (!(size.Width == entry.Width && size.Height == entry.Height && size.Alpha == entry.Alpha &&
                  size.Key == entry.Key))
                sizes->push_back(size);
    if (sizes->size() >= SizesKept) sizes->erase(sizes->begin());
    sizes->push_back(std::move(entry));
    source.SetDerivedData(TPixelImage::TDerived::DeviceSizes, std::move(sizes));
}

const TDeviceSizes* KeptSizes(const TPixelImage& source) {
    return static_cast<const TDeviceSizes*>(source.DerivedData(TPixelImage::TDerived::DeviceSizes).get());
}
}  // namespace

TPixelImage DeviceSizedPixels(const TPixelImage& source, int width, int height, TSourceAlpha alpha,
                              std::uint32_t keyRGB) {
    if (source.Empty() || width <= 0 || height <= 0) return {};
    if (alpha != TSourceAlpha::Keyed) keyRGB = 0;
    if (!Caching) return Resampled(source, width, height, alpha, keyRGB);
    const TDeviceSizes* kept = KeptSizes(source);
    if (const TDeviceSize* size = Find(kept, width, height, alpha, keyRGB); size && !size->Pixels.Empty())
        return size->Pixels;
    TPixelImage pixels = Resampled(source, width, height, alpha, keyRGB);
    Keep(source, kept, {width, height, alpha, keyRGB, pixels});
    return pixels;
}

TPixelImage KeptOnSecondDraw(const TPixelImage& source, int width, int height) {
    if (source.Empty() || width <= 0 || height <= 0 || !Caching) return {};
    const TDeviceSizes* kept = KeptSizes(source);
    const TDeviceSize* size = Find(kept, width, height, TSourceAlpha::Ignored, 0);
    if (size && !size->Pixels.Empty()) return size->Pixels;
    if (!size) {
        Keep(source, kept, {width, height, TSourceAlpha::Ignored, 0, {}});
        return {};
    }
    return DeviceSizedPixels(source, width, height, TSourceAlpha::Ignored);
}

void SetDeviceSizeCaching(bool enabled) { Caching = enabled; }

}  // namespace Graphics
