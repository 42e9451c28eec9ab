// A PNG picture: decoded when loaded, shared between copies, alpha-composited when drawn, saved as
// loaded or encoded anew; registered as the "png" picture kind.
#include "vcl/formats/PngImage.h"

#include <algorithm>

#include "rtl/Stream.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/graphics/Picture.h"

namespace Pngimage {

namespace {

const TPixelImage NoPixels;

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TPngImage, Graphics::TSharedGraphic, "Pngimage", nullptr)

TPngImage::TPngImage() = default;
TPngImage::~TPngImage() = default;

bool TPngImage::ShareState(const Classes::TPersistent* source) { return ShareMember(source, FData, &TPngImage::FData); }

std::shared_ptr<const Graphics::TGraphicState> TPngImage::LoadedState(std::span<const std::uint8_t>, bool) { return FData; }

void TPngImage::TakeLoadedState(const std::shared_ptr<const Graphics::TGraphicState>& state) { TakeMember(state, FData); }

void TPngImage::SetWidth(int value) { SetSize(value, Height()); }

void TPngImage::SetHeight(int value) { SetSize(Width(), value); }

void TPngImage::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    TPixelImage resized = Pixels();
    resized.Resize(width, height, 0);
    SetPixels(resized);
}

void TPngImage::Draw(Graphics::TCanvas& canvas, const Types::TRect& rect) {
    Graphics::DrawPicturePixels(canvas, rect, Pixels(), Graphics::TPictureDrawMode::Alpha);
}

bool TPngImage::RecognizesFile(std::span<const std::uint8_t> head) const {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return head.size() >= 8 && std::equal(Signature, Signature + 8, head.begin());
}

void TPngImage::LoadFromStream(Classes::TStream& stream) {
    std::vector<std::uint8_t> bytes = stream.ReadBytes(stream.Remaining());
    std::shared_ptr<TSharedPng> data;
    if (!bytes.empty()) {
        data = std::make_shared<TSharedPng>();
        data->Image = DecodePng(bytes.data(), bytes.size());
        data->Bytes = std::move(bytes);
    }
    FData = std::move(data);
    Changed();
}

void TPngImage::SaveToStream(Classes::TStream& stream) const {
    if (!FData) return;
    if (!FData->Bytes.empty()) {
        stream.WriteBuffer(FData->Bytes.data(), static_cast<std::int64_t>(FData->Bytes.size()));
        return;
    }
    // An image with no pixels is stored as no bytes, which reads back as an empty image.
    if (FData->Image.Empty()) return;
    const std::vector<std::uint8_t> bytes = EncodePng(FData->Image, true);
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

const TPixelImage& TPngImage::Pixels() const { return FData ? FData->Image : NoPixels; }

void TPngImage::SetPixels(const TPixelImage& pixels) {
    // A new state: copies made before keep the old pixels and bytes.
    auto data = std::make_shared<TSharedPng>();
    data->Image = pixels;
    FData = std::move(data);
    Changed();
}

void TPngImage::RegisterFileFormats() {
    Graphics::TPicture::RegisterFileFormat("png", "Portable Network Graphics", &TPngImage::StaticClass());
}

}  // namespace Pngimage
