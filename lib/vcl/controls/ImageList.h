// Image lists: images of one fixed size, each with a mask, drawn transparently or on a colour.
#pragma once

#include <vector>

#include "rtl/Closure.h"
#include "rtl/Component.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics { class TBitmap; class TCanvas; }

namespace Imglist {

class TCustomImageList;
using HIMAGELIST = TCustomImageList*;

/// Images of one fixed size, each with a mask, drawn transparently or on a colour.
class TCustomImageList : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TCustomImageList)
public:
    explicit TCustomImageList(Classes::TComponent* owner);
    // A list of images of the given size (the classic CreateSize).
    TCustomImageList(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A new size empties the list.
    void SetWidth(int value);
    void SetHeight(int value);
    bool Masked() const { return FMasked; }
    void SetMasked(bool value) { FMasked = value; }

    int Count() const { return static_cast<int>(FImages.size()); }
    int GetCount() const { return Count(); }

    // Appends an image (nullptr: a blank one) and returns its index, the previous count.
    int Add(Graphics::TBitmap* image, Graphics::TBitmap* mask);
    int AddMasked(Graphics::TBitmap* image, Graphics::TColor maskColor);
    // The image at index becomes the bitmap (cut or padded to the list's size); every pixel of the
    // mask colour becomes transparent; clDefault stands for the bitmap's own bottom-left pixel.
    void ReplaceMasked(int index, Graphics::TBitmap* image, Graphics::TColor maskColor);
    // The image at index becomes `image`, of the list's size, sharing its pixels (images in a list
    // are only ever replaced whole, never written in place).
    void ShareImage(int index, const Graphics::TPixelImage& image);
    void Delete(int index);
    void Clear();

    // Draws the image through its mask; disabled, its unmasked pixels are drawn in grey.
    void Draw(Graphics::TCanvas* canvas, int x, int y, int index, bool enabled = true);
    HIMAGELIST GetHandle() { return this; }

    // The image's pixels: alpha 0 marks the masked (transparent) ones.
    const Graphics::TPixelImage& Image(int index) const;

    System::TNotifyEvent OnChange;

private:
    void CheckIndex(int index) const;
    void Changed();

    int FWidth = 16;
    int FHeight = 16;
    bool FMasked = true;
    std::vector<Graphics::TPixelImage> FImages;
};

/// The image list that form files create: a custom image list with its properties published.
class TImageList : public TCustomImageList {
    ZAQ_DECLARE_CLASS(TImageList)
public:
    using TCustomImageList::TCustomImageList;
};

}  // namespace Imglist
