// An icon: the 32-pixel image of an .ico file (or the nearest size), drawn through its own mask and
// alpha, shared between copies; loaded from a file, a stream or a linked-in "ICON" resource.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/formats/IcoCodec.h"
#include "vcl/graphics/SharedGraphic.h"

namespace Graphics {

/// An icon: the 32-pixel image of an .ico file (or the nearest size), drawn through its mask and alpha.
class TIcon : public TSharedGraphic {
    ZAQ_DECLARE_CLASS(TIcon)
public:
    // Adds the kind to the picture registry; the class library's start-up calls it (once).
    static void RegisterFileFormats();
    // The icon size picked from files that hold several.
    static constexpr int PreferredSize = 32;

    TIcon();
    ~TIcon() override;

    bool Empty() const override { return FData == nullptr; }
    int Width() const override { return Image().Width(); }
    int Height() const override { return Image().Height(); }
    // The size comes from the file: both raise EInvalidGraphicOperation.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // Draws through the icon's mask: masked pixels (alpha 0) stay undrawn and partly transparent
    // ones blend. Icons keep their own transparency, so Transparent changes nothing here.
    void Draw(TCanvas& canvas, const Types::TRect& rect) override;

    // Reads the rest of the stream as one .ico file (EInvalidGraphic when it is bad); no bytes at all
    // make an empty icon.
    bool RecognizesFile(std::span<const std::uint8_t> head) const override;
    void LoadFromStream(Classes::TStream& stream) override;
    // The bytes that were loaded, unchanged.
    void SaveToStream(Classes::TStream& stream) const override;
    // A whole .ico file linked in as a resource of kind "ICON"; EResNotFound when there is none.
    void LoadFromResourceName(std::uintptr_t module, const std::string& name);

    // The picked image; alpha 0 where the mask hides it.
    const TPixelImage& Image() const;
    int BitCount() const { return FData ? FData->Picked.BitCount : 0; }

    std::shared_ptr<const TGraphicState> LoadedState(std::span<const std::uint8_t> payload,
                                                     bool linked) override;
    void TakeLoadedState(const std::shared_ptr<const TGraphicState>& state) override;

protected:
    // Another icon: shares its bytes and pixels.
    bool ShareState(const Classes::TPersistent* source) override;

private:
    struct TSharedIcon : TGraphicState {
        std::span<const std::uint8_t> Payload() const override { return Bytes; }
        std::vector<std::uint8_t> Bytes;
        TIconImage Picked;
    };

    std::shared_ptr<const TSharedIcon> FData;
};

}  // namespace Graphics
