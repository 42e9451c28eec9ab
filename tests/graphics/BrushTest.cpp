// The brush after text: a colour makes a clear brush solid again, and a pattern paints whatever the style.
#include <gtest/gtest.h>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

using namespace Graphics;

TEST(Brush, ColourGivenToAClearBrushMakesItSolid) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(clRed);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Brush().SetColor(clRed);  // the same colour still counts
    EXPECT_EQ(canvas.Brush().Style(), TBrushStyle::bsSolid);
    canvas.FillRect({0, 0, 4, 4});
    EXPECT_EQ(bitmap.Image().Pixel(2, 2), PixelFromRGB(clRed));
}

TEST(Brush, PatternPaintsWhateverTheStyle) {
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Brush().SetBitmap(AllocPatternBitmap(clBlack, clWhite));
    canvas.FillRect({0, 0, 8, 8});
    EXPECT_EQ(bitmap.Image().Pixel(0, 0), PixelFromRGB(clWhite));
    EXPECT_EQ(bitmap.Image().Pixel(1, 0), PixelFromRGB(clBlack));
    canvas.Brush().SetBitmap(nullptr);
}
