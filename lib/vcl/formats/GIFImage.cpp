// A GIF picture: decoded when loaded, shared between copies, drawn without its transparent pixels;
// registered as the "gif" picture kind.
#include "vcl/formats/GIFImage.h"

#include <string>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/graphics/Picture.h"

namespace Gifimg {

namespace {

// Gives Pixels() something to refer to while there is no state, so Width() and Height() of an
// empty image need no null check.
const TPixelImage NoPixels;

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TGIFImage, Graphics::TSharedGraphic, "Gifimg", nullptr)

TGIFImage::TGIFImage() = default;
TGIFImage::~TGIFImage() = default;

bool TGIFImage::ShareState(const Classes::TPersistent* source) { return ShareMember(source, FData, &TGIFImage::FData); }

std::shared_ptr<const Graphics::TGraphicState> TGIFImage::LoadedState(std::span<const std::uint8_t>, bool) { return FData; }

void TGIFImage::TakeLoadedState(const std::shared_ptr<const Graphics::TGraphicState>& state) { TakeMember(state, FData); }

void TGIFImage::SetWidth(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the width of a GIF image to " + std::to_string(value) +
                                             ": its size comes from the file; assign it to a bitmap to resize it");
}

void TGIFImage::SetHeight(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the height of a GIF image to " + std::to_string(value) +
                                             ": its size comes from the file; assign it to a bitmap to resize it");
}

void TGIFImage::Draw(Graphics::TCanvas& canvas, const Types::TRect& rect) {
    if (Empty()) return;
    // The key colour comes on top of the alpha test: for a file without a transparent index it is
    // the bottom-left pixel's colour, so an opaque GIF can still lose its background.
    if (Transparent())
        Graphics::DrawPicturePixels(canvas, rect, Pixels(), Graphics::TPictureDrawMode::AlphaSkipKey,
                                    Graphics::ColorToRGB(TransparentColor()));
    else
        Graphics::DrawPicturePixels(canvas, rect, Pixels(), Graphics::TPictureDrawMode::Alpha);
}

bool TGIFImage::RecognizesFile(std::span<const std::uint8_t> head) const {
    if (head.size() < 6) return false;
    const std::string version(head.begin(), head.begin() + 6);
    return version == "GIF87a" || version == "GIF89a";
}

void TGIFImage::LoadFromStream(Classes::TStream& stream) {
    std::vector<std::uint8_t> bytes = stream.ReadBytes(stream.Remaining());
    std::shared_ptr<TSharedGif> data;
    if (!bytes.empty()) {
        data = std::make_shared<TSharedGif>();
        data->Frame = DecodeGif(bytes.data(), bytes.size());
        data->Bytes = std::move(bytes);
    }
    // Reached only once decoding has succeeded; if DecodeGif throws, the previous picture stays in
    // place and Changed() is not called.
    FData = std::move(data);
    Changed();
}

void TGIFImage::SaveToStream(Classes::TStream& stream) const {
    if (FData) stream.WriteBuffer(FData->Bytes.data(), static_cast<std::int64_t>(FData->Bytes.size()));
}

const TPixelImage& TGIFImage::Pixels() const { return FData ? FData->Frame.Image : NoPixels; }

bool TGIFImage::HasTransparency() const { return FData && FData->Frame.HasTransparency; }

Graphics::TColor TGIFImage::TransparentColor() const {
    // The check keeps Height() - 1 below from becoming row -1.
    if (Empty() || Pixels().Empty()) return Graphics::clDefault;
    const TPixel colour = HasTransparency() ? FData->Frame.TransparentColor : Pixels().Pixel(0, Height() - 1);
    return static_cast<Graphics::TColor>(Graphics::RGBFromPixel(colour));
}

void TGIFImage::RegisterFileFormats() {
    Graphics::TPicture::RegisterFileFormat("GIF", "GIF Image", &TGIFImage::StaticClass());
}

}  // namespace Gifimg
