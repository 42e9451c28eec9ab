// Image lists.
#include "vcl/controls/ImageList.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/windows/Windows.h"

namespace Imglist {

namespace {
// Stores images as pixel buffers of one size, with the mask held in each pixel's alpha, and draws
// them through ImageList_DrawEx. Add and AddMasked append a blank entry and let ReplaceMasked fill
// it, which builds a complete new buffer before putting it in place. Changing the width or height
// clears the list, since its images must match the list's size. Adding, replacing, deleting and
// clearing end in Changed, which calls OnChange if it is set.
void PublishImageList(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TCustomImageList> p(meta);
    p.Ordinal("Height", Typinfo::IntegerType(), &TCustomImageList::Height, &TCustomImageList::SetHeight).WithDefault(16);
    p.Ordinal("Width", Typinfo::IntegerType(), &TCustomImageList::Width, &TCustomImageList::SetWidth).WithDefault(16);
}

// Cuts off the alpha byte, so that colours are compared by red, green and blue alone.
constexpr Graphics::TPixel RGBMask = 0x00FFFFFF;
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TCustomImageList, Classes::TComponent, "ImgList", nullptr)
ZAQ_IMPLEMENT_CREATABLE(TImageList, TCustomImageList, "Controls", PublishImageList)

TCustomImageList::TCustomImageList(Classes::TComponent* owner) : Classes::TComponent(owner) {}

TCustomImageList::TCustomImageList(int width, int height) : Classes::TComponent(nullptr), FWidth(width), FHeight(height) {}

void TCustomImageList::SetWidth(int value) {
    if (value == FWidth) return;
    FWidth = value;
    Clear();
}

void TCustomImageList::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Clear();
}

// Valid indexes run from 0 to Count() - 1, so an empty list rejects every index.
void TCustomImageList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw Sysutils::EInvalidOperation("Image list index " + std::to_string(index) + " out of bounds (" +
                                          std::to_string(Count()) + " images)");
}

void TCustomImageList::Changed() {
    if (OnChange) OnChange(this);
}

const Graphics::TPixelImage& TCustomImageList::Image(int index) const {
    CheckIndex(index);
    return FImages[static_cast<std::size_t>(index)];
}

// With an image, OnChange is called twice: by ReplaceMasked before the mask is applied, and again
// at the end.
int TCustomImageList::Add(Graphics::TBitmap* image, Graphics::TBitmap* mask) {
    FImages.emplace_back(FWidth, FHeight, 0);  // blank and fully masked
    const int index = Count() - 1;
    if (image) {
        // clNone turns the colour key off, so the copied pixels are all opaque and only the mask
        // makes some transparent.
        ReplaceMasked(index, image, Graphics::clNone);
        if (mask) {
            // Mask bitmaps are white where the image is transparent.
            Graphics::TPixelImage& target = FImages.back();
            // Only the area common to list and mask is visited; pixels beyond the mask stay as
            // ReplaceMasked left them. A masked pixel loses its alpha but keeps its colour.
            for (int y = 0; y < std::min(FHeight, mask->Height()); ++y)
                for (int x = 0; x < std::min(FWidth, mask->Width()); ++x)
                    if ((mask->Image().Pixel(x, y) & RGBMask) == RGBMask) target.SetPixel(x, y, target.Pixel(x, y) & RGBMask);
        }
    }
    Changed();
    return index;
}

// The blank entry is announced first and the filled one second. A null image leaves the entry
// blank.
int TCustomImageList::AddMasked(Graphics::TBitmap* image, Graphics::TColor maskColor) {
    const int index = Add(nullptr, nullptr);
    ReplaceMasked(index, image, maskColor);
    return index;
}

void TCustomImageList::ReplaceMasked(int index, Graphics::TBitmap* image, Graphics::TColor maskColor) {
    CheckIndex(index);
    // Starting from all zeros leaves the part a small bitmap does not reach transparent: a 10 x 12
    // bitmap in a 16 x 16 list leaves columns 10 to 15 and rows 12 to 15 masked. A larger bitmap
    // is cut at the right and bottom.
    Graphics::TPixelImage stored(FWidth, FHeight, 0);
    if (image && !image->Empty()) {
        const Graphics::TPixelImage& source = image->Image();
        bool keyed = FMasked && maskColor != Graphics::clNone;
        Graphics::TPixel key = 0;
        // With clDefault a monochrome bitmap takes white as its key, and other bitmaps their
        // bottom-left pixel.
        if (maskColor == Graphics::clDefault)
            key = image->Monochrome() ? Graphics::TPixel{0xFFFFFF} : source.Pixel(0, source.Height() - 1) & RGBMask;
        else if (keyed)
            key = Graphics::PixelFromRGB(Graphics::ColorToRGB(maskColor)) & RGBMask;
        const int w = std::min(FWidth, source.Width());
        const int h = std::min(FHeight, source.Height());
        for (int y = 0; y < h; ++y) {
            const Graphics::TPixel* src = source.Row(y);
            Graphics::TPixel* dst = stored.MutableRow(y);
            for (int x = 0; x < w; ++x) {
                const Graphics::TPixel rgb = src[x] & RGBMask;
                // The source's own alpha is ignored. With key 0xFF00FF, a pixel of that colour is
                // stored with alpha 0, while 0x112233 gets OpaqueAlpha added.
                dst[x] = keyed && rgb == key ? rgb : rgb | Graphics::OpaqueAlpha;
            }
        }
    }
    FImages[static_cast<std::size_t>(index)] = std::move(stored);
    Changed();
}

void TCustomImageList::ShareImage(int index, const Graphics::TPixelImage& image) {
    CheckIndex(index);
    if (image.Width() != FWidth || image.Height() != FHeight)
        throw Sysutils::EInvalidOperation("Image of " + std::to_string(image.Width()) + " x " +
                                          std::to_string(image.Height()) + " pixels for a list of " +
                                          std::to_string(FWidth) + " x " + std::to_string(FHeight));
    FImages[static_cast<std::size_t>(index)] = image;
    Changed();
}

void TCustomImageList::Delete(int index) {
    CheckIndex(index);
    // Later images move down by one: after deleting index 1 of four, the former 2 and 3 are found
    // at 1 and 2.
    FImages.erase(FImages.begin() + index);
    Changed();
}

void TCustomImageList::Clear() {
    FImages.clear();
    Changed();
}

void TCustomImageList::Draw(Graphics::TCanvas* canvas, int x, int y, int index, bool enabled) {
    // Unlike Image, an index out of range is no error here: -1 simply draws nothing.
    if (index < 0 || index >= Count() || !canvas) return;
    if (enabled) {
        Windows::ImageList_DrawEx(GetHandle(), index, canvas->Handle(), x, y, 0, 0, Windows::CLR_NONE,
                                  Windows::CLR_NONE, Windows::ILD_TRANSPARENT);
        return;
    }
    // The disabled look: the image's unmasked pixels in grey, by their brightness.
    Graphics::TPixelImage grey = Image(index);
    for (int row = 0; row < grey.Height(); ++row) {
        Graphics::TPixel* p = grey.MutableRow(row);
        for (int i = 0; i < grey.Width(); ++i) {
            if ((p[i] >> 24) == 0) continue;
            // The weights 77, 150 and 29 add up to 256, so the shift by 8 brings the sum back to 0
            // to 255.
            const std::uint32_t level = (((p[i] >> 16) & 0xFF) * 77 + ((p[i] >> 8) & 0xFF) * 150 + (p[i] & 0xFF) * 29) >> 8;
            // Black gives 96 and white 96 + 159 = 255; pure red has level 76 and gives 96 + 47 =
            // 143.
            const std::uint32_t soft = 96 + level * 5 / 8;  // lighter and flatter than the original
            p[i] = Graphics::OpaqueAlpha | (soft << 16) | (soft << 8) | soft;
        }
    }
    // ImageList_DrawEx takes a list and an index, so the grey copy is wrapped in a temporary list
    // of one image.
    TCustomImageList single(FWidth, FHeight);
    single.FImages.push_back(std::move(grey));
    Windows::ImageList_DrawEx(single.GetHandle(), 0, canvas->Handle(), x, y, 0, 0, Windows::CLR_NONE,
                              Windows::CLR_NONE, Windows::ILD_TRANSPARENT);
}

}  // namespace Imglist
