// The shared drawing of the standard controls' look, on a bitmap: bevel frames take the corners
// as the platform's do and nest inwards, a sunken field's two borders, and the focus frame.
#include <gtest/gtest.h>

#include "vcl/graphics/Bitmap.h"
#include "vcl/stdctrls/ControlDrawing.h"

namespace {

// Draws frames on small bitmaps and checks single pixels of the result. Both helpers mask away the
// top byte, so that the comparisons see red, green and blue only. This one reads a drawn pixel,
// the other turns a colour into the pixel expected for it.
Graphics::TPixel At(Graphics::TBitmap& bitmap, int x, int y) { return bitmap.Image().Pixel(x, y) & 0x00FFFFFF; }
// A system colour is resolved at the time of the call, so the scheme must be set before this is
// used.
Graphics::TPixel Of(Graphics::TColor color) { return Graphics::PixelFromRGB(Graphics::ColorToRGB(color)) & 0x00FFFFFF; }

TEST(ControlDrawing, Frame3DNestsItsFramesAndGivesTheSharedCornersToTheBottomColour) {
    Graphics::TBitmap bitmap;
    bitmap.SetSize(10, 8);
    Types::TRect rect{0, 0, 10, 8};
    Stdctrls::Frame3D(bitmap.Canvas(), rect, Graphics::clRed, Graphics::clBlue, 2);
    // The rectangle is passed in and out: a width of 2 takes two pixels off each side.
    EXPECT_EQ(rect, Types::TRect(2, 2, 8, 6));
    struct Case {
        int X, Y;
        Graphics::TColor Color;
    };
    // The top right and bottom left corners, (9, 0) and (0, 7), get the bottom colour, and so do
    // those of the inner frame, (8, 1) and (1, 6).
    const Case cases[] = {
        {0, 0, Graphics::clRed},  {1, 1, Graphics::clRed},  {5, 0, Graphics::clRed},   {0, 4, Graphics::clRed},
        {9, 0, Graphics::clBlue}, {0, 7, Graphics::clBlue}, {8, 6, Graphics::clBlue}, {9, 7, Graphics::clBlue},
        {8, 1, Graphics::clBlue}, {1, 6, Graphics::clBlue},
    };
    for (const Case& c : cases) EXPECT_EQ(At(bitmap, c.X, c.Y), Of(c.Color)) << c.X << "," << c.Y;
    EXPECT_NE(At(bitmap, 2, 2), Of(Graphics::clRed)) << "inside stays as it was";
}

TEST(ControlDrawing, ASunkenFieldHasTwoBordersInTheSchemesColours) {
    for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
        Graphics::SetColorScheme(scheme);
        Graphics::TBitmap bitmap;
        bitmap.SetSize(8, 8);
        Types::TRect rect{0, 0, 8, 8};
        Stdctrls::DrawSunkenField(bitmap.Canvas(), rect);
        EXPECT_EQ(rect, Types::TRect(2, 2, 6, 6));
        // Row 3 is clear of the corners; columns 0 and 7 are the outer border, 1 and 6 the inner.
        EXPECT_EQ(At(bitmap, 0, 3), Of(Graphics::clBtnShadow));
        EXPECT_EQ(At(bitmap, 1, 3), Of(Graphics::cl3DDkShadow));
        EXPECT_EQ(At(bitmap, 7, 3), Of(Graphics::clBtnHighlight));
        EXPECT_EQ(At(bitmap, 6, 3), Of(Graphics::cl3DLight));
    }
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST(ControlDrawing, TheFocusFrameInvertsEveryOtherPixelOfItsEdgeAndTwiceIsNothing) {
    Graphics::TBitmap bitmap;
    bitmap.SetSize(8, 6);
    bitmap.Canvas().Brush().SetColor(Graphics::clWhite);
    bitmap.Canvas().FillRect({0, 0, 8, 6});
    Stdctrls::DrawFocusFrame(bitmap.Canvas(), {1, 1, 7, 5});
    EXPECT_EQ(At(bitmap, 1, 1), Of(Graphics::clBlack));
    EXPECT_EQ(At(bitmap, 2, 1), Of(Graphics::clWhite));
    EXPECT_EQ(At(bitmap, 3, 1), Of(Graphics::clBlack));
    // (3, 3) has the same parity as the inverted (1, 1) and (3, 1), so a pattern spilling inwards
    // would show here.
    EXPECT_EQ(At(bitmap, 3, 3), Of(Graphics::clWhite)) << "inside";
    Stdctrls::DrawFocusFrame(bitmap.Canvas(), {1, 1, 7, 5});
    // Inverting the same pixels again restores them; the loop covers the ground outside the frame
    // too.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(bitmap, x, y), Of(Graphics::clWhite)) << x << "," << y;
}

}  // namespace
