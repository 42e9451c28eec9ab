// A picture made for several display scales: one PNG or BMP variant per scale (1x, 1.5x, 2x ...),
// all of one logical size. A window draws the variant made for its scale, or the nearest larger
// one scaled down, so that a sharp picture is never blown up where a sharper one exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/PixelImage.h"
#include "vcl/graphics/SharedGraphic.h"

namespace Graphics {

/// A picture made for several display scales: each window draws the variant for its own.
class TMultiScaleImage : public TSharedGraphic {
    ZAQ_DECLARE_CLASS(TMultiScaleImage)
public:
    // Adds the kind to the picture registry; the class library's start-up calls it (once).
    static void RegisterFileFormats();
    TMultiScaleImage();
    ~TMultiScaleImage() override;

    bool Empty() const override { return !FData; }
    // The logical size: a variant for scale s is s times it, rounded (a half either way).
    int Width() const override;
    int Height() const override;
    // Raise EInvalidGraphicOperation: the size is the variants'.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // Draws the variant PixelsFor picks for the canvas's scale through its alpha; at the logical
    // size it is resampled to the device size when its own differs.
    void Draw(TCanvas& canvas, const Types::TRect& rect) override;
    bool Translucent() const override { return true; }

    bool RecognizesFile(std::span<const std::uint8_t> head) const override;
    // The rest of the stream as one multi-scale file (no bytes: empty). EInvalidGraphic says which
    // variant is bad and why; the image is then unchanged.
    void LoadFromStream(Classes::TStream& stream) override;
    void SaveToStream(Classes::TStream& stream) const override;

    int VariantCount() const;
    // By rising scale.
    TDeviceScale VariantScale(int index) const;
    const TPixelImage& VariantPixels(int index) const;
    // The variant drawn at `scale`: the smallest made for that scale or a larger one, else the
    // largest there is.
    const TPixelImage& PixelsFor(TDeviceScale scale) const;

    // Adds a variant, from straight-alpha pixels (stored as a PNG) or from a PNG or BMP file's
    // bytes (stored as they are). EInvalidGraphic when the file does not decode, the scale has a
    // variant already, or the size does not fit the others'; the image is then unchanged. Copies
    // made before keep what they had.
    void AddVariant(TDeviceScale scale, const TPixelImage& pixels);
    void AddVariantFile(TDeviceScale scale, std::span<const std::uint8_t> file);

    std::shared_ptr<const TGraphicState> LoadedState(std::span<const std::uint8_t> payload, bool linked) override;
    void TakeLoadedState(const std::shared_ptr<const TGraphicState>& state) override;

protected:
    bool ShareState(const Classes::TPersistent* source) override;

private:
    struct TVariant {
        int ScaleNumerator = 0;
        std::size_t FileOffset = 0, FileSize = 0;  // the embedded file, within the whole
        TPixelImage Pixels;
    };
    struct TVariants : TGraphicState {
        std::span<const std::uint8_t> Payload() const override { return Bytes; }
        std::vector<std::uint8_t> Bytes;  // the whole file, as SaveToStream writes it
        std::vector<TVariant> Variants;   // by rising scale
        Types::TSize Logical{};
    };

    // The variants of a whole file, decoded and checked.
    static std::shared_ptr<const TVariants> Decoded(std::vector<std::uint8_t> bytes);
    // This image's variants and one more, of that file and pixels; nothing changes when it is refused.
    void Add(int scaleNumerator, std::span<const std::uint8_t> file, const TPixelImage& pixels);
    const TVariant& VariantAt(int index) const;

    std::shared_ptr<const TVariants> FData;
};

}  // namespace Graphics
