// A PNG picture with real alpha: decoded when loaded, shared between copies, composited over the
// canvas when drawn, and saved as the original file until its pixels change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/formats/PngCodec.h"
#include "vcl/graphics/SharedGraphic.h"

namespace Pngimage {

/// A PNG picture with real alpha, blended where it is drawn.
class TPngImage : public Graphics::TSharedGraphic {
    ZAQ_DECLARE_CLASS(TPngImage)
public:
    // Adds the kind to the picture registry; the class library's start-up calls it (once).
    static void RegisterFileFormats();
    TPngImage();
    ~TPngImage() override;

    bool Empty() const override { return Pixels().Empty(); }
    int Width() const override { return Pixels().Width(); }
    int Height() const override { return Pixels().Height(); }
    // A new width keeps the left part (a new height the top part); new pixels are fully transparent.
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    void SetSize(int width, int height);

    // Composites the pixels' straight alpha over the canvas (source-over), scaled into rect. The
    // pixels' own alpha always applies; Transparent adds nothing to it.
    void Draw(Graphics::TCanvas& canvas, const Types::TRect& rect) override;
    bool Translucent() const override { return true; }

    // Reads and decodes the rest of the stream as one PNG file (EInvalidGraphic when it is bad); no
    // bytes at all make an empty image.
    bool RecognizesFile(std::span<const std::uint8_t> head) const override;
    void LoadFromStream(Classes::TStream& stream) override;
    // The loaded bytes while the pixels are unchanged, else a new RGBA PNG; nothing when empty.
    void SaveToStream(Classes::TStream& stream) const override;

    const Graphics::TPixelImage& Pixels() const;
    // New straight-alpha pixels; the image is saved encoded afresh from now on.
    void SetPixels(const Graphics::TPixelImage& pixels);
    // Whether SaveToStream writes the bytes that were loaded.
    bool HasOriginalBytes() const { return FData && !FData->Bytes.empty(); }

    std::shared_ptr<const Graphics::TGraphicState> LoadedState(std::span<const std::uint8_t> payload,
                                                     bool linked) override;
    void TakeLoadedState(const std::shared_ptr<const Graphics::TGraphicState>& state) override;

protected:
    // Another PNG image: shares its bytes and pixels.
    bool ShareState(const Classes::TPersistent* source) override;

private:
    struct TSharedPng : Graphics::TGraphicState {
        std::span<const std::uint8_t> Payload() const override { return Bytes; }
        std::vector<std::uint8_t> Bytes;  // empty once the pixels were changed
        TPixelImage Image;
    };

    std::shared_ptr<const TSharedPng> FData;
};

}  // namespace Pngimage
