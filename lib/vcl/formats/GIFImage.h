// A GIF picture: the first frame, decoded when loaded and shared between copies, drawn with its
// transparent pixels left undrawn. (Its clipboard format would be named "GIF Image".)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/formats/GifCodec.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/SharedGraphic.h"

namespace Gifimg {

/// A GIF picture ("GIF Image"): its first frame shown, its transparent colour kept.
class TGIFImage : public Graphics::TSharedGraphic {
    ZAQ_DECLARE_CLASS(TGIFImage)
public:
    // Adds the kind to the picture registry; the class library's start-up calls it (once).
    static void RegisterFileFormats();
    TGIFImage();
    ~TGIFImage() override;

    bool Empty() const override { return FData == nullptr; }
    int Width() const override { return Pixels().Width(); }
    int Height() const override { return Pixels().Height(); }
    // The size comes from the file: both raise EInvalidGraphicOperation.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // Pixels the file marks transparent (alpha 0) are never drawn; when Transparent is set, pixels of
    // TransparentColor are left undrawn as well.
    void Draw(Graphics::TCanvas& canvas, const Types::TRect& rect) override;

    // Reads and decodes the rest of the stream as one GIF file (EInvalidGraphic when it is bad); no
    // bytes at all make an empty image.
    bool RecognizesFile(std::span<const std::uint8_t> head) const override;
    void LoadFromStream(Classes::TStream& stream) override;
    // The bytes that were loaded, unchanged.
    void SaveToStream(Classes::TStream& stream) const override;

    const Graphics::TPixelImage& Pixels() const;
    // Whether the file names a transparent palette index.
    bool HasTransparency() const;
    // The colour of the file's transparent index, else the bottom-left pixel's colour, as a bitmap
    // picks its own; clDefault for an empty image.
    Graphics::TColor TransparentColor() const;

    std::shared_ptr<const Graphics::TGraphicState> LoadedState(std::span<const std::uint8_t> payload,
                                                     bool linked) override;
    void TakeLoadedState(const std::shared_ptr<const Graphics::TGraphicState>& state) override;

protected:
    // Another GIF image: shares its bytes and pixels.
    bool ShareState(const Classes::TPersistent* source) override;

private:
    struct TSharedGif : Graphics::TGraphicState {
        std::span<const std::uint8_t> Payload() const override { return Bytes; }
        std::vector<std::uint8_t> Bytes;
        TGifFrame Frame;
    };

    std::shared_ptr<const TSharedGif> FData;
};

}  // namespace Gifimg
