// An icon: picks one image of an .ico file, shares it between copies and draws it through its mask;
// registered as the "ico" picture kind from the start, as bitmaps are.
#include "vcl/graphics/Icon.h"

#include <string>

#include "rtl/Exception.h"
#include "rtl/Resources.h"
#include "rtl/Stream.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/graphics/Picture.h"

namespace Graphics {

namespace {

// Keeps a loaded icon as one shared block, holding the file's bytes and the image picked from
// them. LoadFromStream makes the block, copies and the registry of decoded pictures pass its
// pointer on, drawing and sizes go through Image, and saving writes the bytes back. A null block
// is the empty icon, and Image then returns this constant.
const TPixelImage NoPixels;

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TIcon, TSharedGraphic, "Graphics", nullptr)

TIcon::TIcon() = default;
TIcon::~TIcon() = default;

bool TIcon::ShareState(const Classes::TPersistent* source) { return ShareMember(source, FData, &TIcon::FData); }

// Both arguments can be ignored because the block owns a copy of its bytes, however long the
// payload lasts.
std::shared_ptr<const TGraphicState> TIcon::LoadedState(std::span<const std::uint8_t>, bool) { return FData; }

void TIcon::TakeLoadedState(const std::shared_ptr<const TGraphicState>& state) { TakeMember(state, FData); }

void TIcon::SetWidth(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the width of an icon to " + std::to_string(value) +
                                             ": its size comes from the file");
}

void TIcon::SetHeight(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the height of an icon to " + std::to_string(value) +
                                             ": its size comes from the file");
}

void TIcon::Draw(TCanvas& canvas, const Types::TRect& rect) {
    DrawPicturePixels(canvas, rect, Image(), TPictureDrawMode::Alpha);
}

// An icon directory: a reserved zero, type 1 and at least one image.
bool TIcon::RecognizesFile(std::span<const std::uint8_t> head) const {
    // The length test comes first so that the six reads stay in bounds. Bytes 4 and 5 hold the
    // image count, low byte first: 0 0 1 0 2 0 is an icon file with two images.
    return head.size() >= 6 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0 &&
           (head[4] != 0 || head[5] != 0);
}

void TIcon::LoadFromStream(Classes::TStream& stream) {
    std::vector<std::uint8_t> bytes = stream.ReadBytes(stream.Remaining());
    std::shared_ptr<TSharedIcon> data;
    if (!bytes.empty()) {
        data = std::make_shared<TSharedIcon>();
        // Parsed before the move below empties the vector. If this throws, FData is still the old
        // block and the icon keeps its picture.
        data->Picked = ReadPickedIcon(bytes.data(), bytes.size(), PreferredSize);
        data->Bytes = std::move(bytes);
    }
    // Replaces the pointer and never edits the old block, so copies that share it keep their
    // image.
    FData = std::move(data);
    Changed();
}

void TIcon::SaveToStream(Classes::TStream& stream) const {
    // An empty icon writes nothing, which LoadFromStream reads back as empty.
    if (FData) stream.WriteBuffer(FData->Bytes.data(), static_cast<std::int64_t>(FData->Bytes.size()));
}

void TIcon::LoadFromResourceName(std::uintptr_t module, const std::string& name) {
    Classes::TResourceStream stream(module, name, "ICON");
    LoadFromStream(stream);
}

const TPixelImage& TIcon::Image() const { return FData ? FData->Picked.Image : NoPixels; }

void TIcon::RegisterFileFormats() {
    TPicture::RegisterFileFormat("ico", "Icons", &TIcon::StaticClass());
}

}  // namespace Graphics
