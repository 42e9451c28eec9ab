// Shared, copy-on-write pixel storage: copies of a bitmap or a decoded picture share one block of
// pixels, and only a write makes a private copy (in MutableBits, the one place that detaches).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rtl/Rect.h"
#include "vcl/graphics/ImageAllocator.h"
#include "vcl/graphics/PixelBudget.h"

namespace Graphics {

// A pixel is 0xAARRGGBB (bytes blue, green, red, alpha in memory); opaque pixels carry alpha 0xFF.
using TPixel = std::uint32_t;

constexpr TPixel OpaqueAlpha = 0xFF000000u;

// 0x00BBGGRR (a plain colour value) to an opaque pixel.
constexpr TPixel PixelFromRGB(std::uint32_t bgr) {
    return OpaqueAlpha | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
// An opaque pixel back to 0x00BBGGRR.
constexpr std::uint32_t RGBFromPixel(TPixel p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
constexpr TPixel MakePixel(int r, int g, int b) {
    return OpaqueAlpha | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

/// Shared, copy-on-write 32-bit pixel storage; only a write makes a private copy.
class TPixelImage {
public:
    TPixelImage() = default;
    TPixelImage(int width, int height, TPixel fill = OpaqueAlpha);
    // For a decoder that writes every pixel before the image is used: the pixels start undefined.
    static TPixelImage Unfilled(int width, int height);

    int Width() const { return FData ? FData->Width : 0; }
    int Height() const { return FData ? FData->Height : 0; }
    bool Empty() const { return Width() == 0 || Height() == 0; }

    const TPixel* Bits() const { return FData ? FData->Pixels.data() : nullptr; }
    const TPixel* Row(int y) const { return Bits() + static_cast<std::size_t>(y) * Width(); }
    TPixel Pixel(int x, int y) const { return Row(y)[x]; }

    // Makes the pixels private to this image first when they are shared.
    TPixel* MutableBits();
    TPixel* MutableRow(int y) { return MutableBits() + static_cast<std::size_t>(y) * Width(); }
    void SetPixel(int x, int y, TPixel p) { MutableRow(y)[x] = p; }

    // A new size; the overlapping top-left part is kept and new pixels take `fill`.
    void Resize(int width, int height, TPixel fill = OpaqueAlpha);
    void Fill(TPixel p);

    bool SharesPixelsWith(const TPixelImage& other) const { return FData && FData == other.FData; }

    // Data worked out from the pixels (the runs a colour key leaves, the pixels resampled for a
    // display scale), kept with them: every image that shares these pixels shares it, and any write
    // drops it. Each kind has a slot of its own.
    enum class TDerived { KeyRuns, DeviceSizes, Count };
    const std::shared_ptr<const void>& DerivedData(TDerived kind) const;
    void SetDerivedData(TDerived kind, std::shared_ptr<const void> data) const;
    long UseCount() const { return FData.use_count(); }

    // A number that changes with every write to these pixels and is never used for other pixels:
    // whoever remembers what it put into an image can tell whether that is still there.
    std::uint64_t WriteStamp() const { return FData ? FData->Stamp : 0; }

private:
    struct Buffer {
        int Width = 0;
        int Height = 0;
        std::vector<TPixel, TImageAllocator<TPixel>> Pixels;
        std::shared_ptr<const void> Derived[static_cast<int>(TDerived::Count)];
        std::uint64_t Stamp = NextStamp();
    };
    // Unique across all images; decoders on worker threads make images too.
    static std::uint64_t NextStamp();
    std::shared_ptr<Buffer> FData;
};

}  // namespace Graphics
