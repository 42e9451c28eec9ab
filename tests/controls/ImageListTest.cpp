// Image lists: masks from the bottom-left colour, drawing through the mask, the disabled look.
#include <gtest/gtest.h>

#include "vcl/controls/ImageList.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

using namespace Graphics;

namespace {
// A 4 x 4 image: fuchsia ground (its bottom-left pixel) with one red pixel at (1, 1).
std::unique_ptr<TBitmap> RedDotOnFuchsia() {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(4, 4);
    b->MutableImage().Fill(PixelFromRGB(clFuchsia));
    b->MutableImage().SetPixel(1, 1, PixelFromRGB(clRed));
    b->Modified();
    return b;
}
}  // namespace

TEST(ImageList, DrawsThroughTheDefaultMaskAndGreysWhenDisabled) {
    Imglist::TImageList list(4, 4);
    auto image = RedDotOnFuchsia();
    list.AddMasked(image.get(), clDefault);
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        TBitmap target;
        target.SetSize(6, 6);
        target.MutableImage().Fill(PixelFromRGB(clBlue));
        list.Draw(&target.Canvas(), 1, 1, 0, enabled);
        EXPECT_EQ(target.Image().Pixel(1, 1), PixelFromRGB(clBlue)) << "the masked ground stays";
        const TPixel dot = target.Image().Pixel(2, 2);
        if (enabled) {
            EXPECT_EQ(dot, PixelFromRGB(clRed));
        } else {
            EXPECT_EQ((dot >> 16) & 0xFF, dot & 0xFF) << "grey: red, green and blue alike";
            EXPECT_EQ((dot >> 8) & 0xFF, dot & 0xFF);
        }
    }
}
