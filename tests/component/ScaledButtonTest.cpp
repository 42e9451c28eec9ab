// Buttons in windows drawn at a display scale: presses are exact to the device pixel, what is
// composed with kept looks and covers is what composing afresh gives, and a new scale re-renders
// everything, showing nothing painted at the old one.
#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "forms/FreshComposition.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/graphics/DeviceSizedPixels.h"
#include "vcl/graphics/Resample.h"

namespace {

using Graphics::TDeviceScale;

// Runs each test below once for every factor in this list. The fixture's constructor gives the
// form its scale and paints before the test body adds buttons, whose bounds stay in logical units.
// Pointer input and the pixels read through Shown are in device units, so tests convert positions
// with Edge and sizes with Scale.Length. A test that checks pixels changes something, paints the
// pending forms and only then reads the window.
const double Factors[] = {1.0, 1.25, 1.5, 1.75, 2.0, 3.0};

class TScaledButton : public Testing::TButtonFixture, public ::testing::WithParamInterface<double> {
protected:
    // Scale already has its value here, because member initializers run before the constructor
    // body even for a member declared further down.
    TScaledButton() {
        Form->SetDeviceScale(Scale);
        Forms::Application->PaintPendingForms();
    }
    // Presses and releases at a device pixel of the window.
    void ClickDevice(int x, int y) {
        // Each click starts 1000 later on the clock than the one before, so repeated clicks are
        // not close together in time.
        ClockMs += 1000;
        Input(Screens::TInputKind::MouseMove, x, y);
        Input(Screens::TInputKind::MouseDown, x, y);
        Input(Screens::TInputKind::MouseUp, x, y);
    }
    // Device position at which a logical coordinate begins: at factor 2, logical 70 gives 140. Use
    // it for positions, and Scale.Length for widths and heights.
    int Edge(int logical) const { return static_cast<int>(Scale.Edge(logical)); }

    TDeviceScale Scale = TDeviceScale::OfFactor(GetParam());
};

TEST_P(TScaledButton, APressJustInsideAnEdgeClicksAndJustOutsideDoesNot) {
    Testing::TCountingButton* button = MakeButton({});
    const Types::TRect r = ButtonRect;
    // The middle of each side keeps the other axis well inside, so only the edge under test
    // decides the outcome.
    const int midX = Edge((r.Left + r.Right) / 2), midY = Edge((r.Top + r.Bottom) / 2);
    // Left and top belong to the button, right and bottom do not. The 1 is taken off after scaling
    // so that it is one device pixel: at factor 3, Edge(Right) - 1 is the last column inside,
    // while Edge(Right - 1) would lie three columns in.
    const struct {
        int X, Y;
        bool Clicks;
    } presses[] = {
        {Edge(r.Left), midY, true},      {Edge(r.Left) - 1, midY, false},  {Edge(r.Right) - 1, midY, true},
        {Edge(r.Right), midY, false},    {midX, Edge(r.Top), true},        {midX, Edge(r.Top) - 1, false},
        {midX, Edge(r.Bottom) - 1, true}, {midX, Edge(r.Bottom), false},
    };
    for (const auto& press : presses) {
        // Counts start again for each press, so the expected number is 1 or 0 whatever the earlier
        // presses did.
        button->ResetCounts();
        ClickDevice(press.X, press.Y);
        EXPECT_EQ(button->Clicks, press.Clicks ? 1 : 0) << "device pixel " << press.X << "," << press.Y;
    }
}

TEST_P(TScaledButton, ShapedHitTestingReadsThePictureUnderTheDevicePixel) {
    Testing::TCountingButton* button = MakeButton({.Pictures = 0});
    // The left half solid, the right half clear.
    Graphics::TPixelImage pixels(40, 30, 0);
    // Columns 0 to 19 become solid; columns 20 to 39 keep the 0 they were filled with, which has
    // alpha 0.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x) pixels.SetPixel(x, y, Graphics::MakePixel(200, 20, 20));
    button->SetPictureNormal(Testing::PngPicture(pixels).get());
    button->SetHitTestByPicture(true);
    Forms::Application->PaintPendingForms();
    const int y = Edge(ButtonRect.Top + 10);
    button->ResetCounts();
    // Logical column 20 is the first clear one, so the device pixel just before its edge is still
    // solid. At factor 2 the solid half is 40 device pixels wide: offset 39 clicks and offset 40
    // does not.
    ClickDevice(Edge(ButtonRect.Left + 20) - 1, y);
    EXPECT_EQ(button->Clicks, 1);
    button->ResetCounts();
    ClickDevice(Edge(ButtonRect.Left + 20), y);
    EXPECT_EQ(button->Clicks, 0);
}

TEST_P(TScaledButton, KeptLooksAndCoversGiveWhatComposingAfreshGives) {
    Testing::TCountingButton* keyed = MakeButton({.Pictures = 0});
    keyed->SetPictureNormal(Testing::KeyedPicture(40, 30, Graphics::MakePixel(30, 160, 60)).get());
    keyed->SetPictureOver(Testing::KeyedPicture(40, 30, Graphics::MakePixel(40, 90, 200)).get());
    keyed->SetCaption("&Keyed");
    MakeButton({}, nullptr, {70, 20, 120, 50})->SetCaption("Plain");
    Forms::Application->PaintPendingForms();
    // The first round meets each state for the first time; the second comes back to the same
    // states, when looks kept from the first can be used again.
    for (int round = 0; round < 2; ++round) {
        // The point 80,30 lies in the second button, which spans 70 to 120 by 20 to 50. Ending at
        // Elsewhere makes the next round start from outside.
        for (Types::TPoint p : {Types::TPoint{30, 30}, Types::TPoint{80, 30}, Elsewhere}) {
            Move(Edge(p.X), Edge(p.Y));
            Forms::Application->PaintPendingForms();
            ASSERT_TRUE(Testing::IsFreshComposition(Shown(), *Form)) << "round " << round;
        }
        // The pressed look is checked, then the look after release, both at the same point.
        PressAt({Edge(30), Edge(30)});
        Forms::Application->PaintPendingForms();
        ASSERT_TRUE(Testing::IsFreshComposition(Shown(), *Form));
        ReleaseAt({Edge(30), Edge(30)});
        Forms::Application->PaintPendingForms();
        ASSERT_TRUE(Testing::IsFreshComposition(Shown(), *Form));
    }
}

TEST_P(TScaledButton, ANewScaleReRendersWithNothingFromTheOldOne) {
    Testing::TCountingButton* button = MakeButton({});
    button->SetCaption("Scaled");
    // Hovered twice at scale 1, so that its looks are kept there.
    Form->SetDeviceScale({});
    for (int i = 0; i < 2; ++i) {
        MoveTo(Inside);
        Forms::Application->PaintPendingForms();
        MoveTo(Elsewhere);
        Forms::Application->PaintPendingForms();
    }
    // At factor 1 this is the scale already in place, so only the other factors really switch
    // here.
    Form->SetDeviceScale(Scale);
    Forms::Application->PaintPendingForms();
    // The size is asserted first, since pixel checks mean little on a window of the wrong size.
    ASSERT_EQ(Shown().Width(), Scale.Length(FormWidth));
    ASSERT_EQ(Shown().Height(), Scale.Length(FormHeight));
    EXPECT_TRUE(Testing::IsFreshComposition(Shown(), *Form));
    // Hovering brings back the state whose look was kept at scale 1. Inside now has to go through
    // Edge, which was not needed while logical and device pixels were the same.
    Move(Edge(Inside.X), Edge(Inside.Y));
    Forms::Application->PaintPendingForms();
    EXPECT_TRUE(Testing::IsFreshComposition(Shown(), *Form));
}

// The pixels kept for a device size are those resampling afresh gives, and a write to the
// picture's pixels drops them.
TEST_P(TScaledButton, PicturesKeptAtTheirDeviceSizeEqualResamplingAfresh) {
    Testing::TCountingButton* button = MakeButton({.Pictures = 0});
    Graphics::TPixelImage pixels(40, 30);
    // Neighbouring pixels differ, so a shifted or badly resampled picture shows. Red reaches 39 *
    // 6 = 234 and green 29 * 8 = 232; blue can pass 255 and is masked, as at 39,29 where 58 * 9 =
    // 522 becomes 10.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) pixels.SetPixel(x, y, Graphics::MakePixel(x * 6, y * 8, (x ^ y) * 9 & 255));
    button->SetPictureNormal(Testing::PngPicture(pixels).get());
    Form->Invalidate();
    Forms::Application->PaintPendingForms();
    // Held by value, so that this frame can be compared with the one painted next.
    const Graphics::TPixelImage kept = Shown();
    Graphics::SetDeviceSizeCaching(false);
    Form->Invalidate();
    Forms::Application->PaintPendingForms();
    // Switched back on before the comparison, because a failing ASSERT leaves the test at once and
    // later tests would then run without the caching.
    Graphics::SetDeviceSizeCaching(true);
    const Graphics::TPixelImage afresh = Shown();
    for (int y = 0; y < kept.Height(); ++y)
        for (int x = 0; x < kept.Width(); ++x) ASSERT_EQ(kept.Pixel(x, y), afresh.Pixel(x, y)) << x << "," << y;

    const Graphics::TPixelImage before = Graphics::DeviceSizedPixels(pixels, 57, 41);
    // This pixel was 0 in all three colours, as x, y and x ^ y are 0 there. Turning it white must
    // change the corner of the result at the same 57 by 41 size.
    pixels.SetPixel(0, 0, Graphics::MakePixel(255, 255, 255));
    EXPECT_NE(Graphics::DeviceSizedPixels(pixels, 57, 41).Pixel(0, 0), before.Pixel(0, 0));
}

// A glyph is drawn at its device size, smoothly, and its key colour shows nowhere.
TEST_P(TScaledButton, AGlyphIsDrawnAtItsDeviceSizeWithoutItsKeyColour) {
    Testing::TCountingButton* button = MakeButton({.Pictures = 0});
    const Graphics::TPixel green = Graphics::MakePixel(0, 160, 0), olive = Graphics::MakePixel(128, 128, 0);
    Graphics::TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.MutableImage().Fill(green);
    glyph.MutableImage().SetPixel(0, 15, olive);  // the bottom-left pixel names the transparent colour
    glyph.Modified();
    button->SetGlyph(&glyph);
    Forms::Application->PaintPendingForms();
    int greens = 0;
    for (int y = 0; y < Shown().Height(); ++y)
        for (int x = 0; x < Shown().Width(); ++x) {
            ASSERT_NE(Shown().Pixel(x, y), olive) << x << "," << y;
            greens += Shown().Pixel(x, y) == green;
        }
    // Green can fill no more than the glyph's square. The lower bound leaves out a one-pixel rim
    // and another 4 * side pixels, where smoothing may mix the green with other colours. At factor
    // 2 the side is 32, so the count must lie between 30 * 30 - 128 = 772 and 1024.
    const int side = Scale.Length(16);
    EXPECT_LE(greens, side * side);
    EXPECT_GE(greens, (side - 2) * (side - 2) - 4 * side);
}

// Fits are made at the device size: a smooth stretch is the picture resampled to it once, and the
// corners of a sliced picture made for several scales come from the variant for this one, pixel
// for pixel at 2.
TEST_P(TScaledButton, FitsAreMadeAtTheDeviceSizeFromTheVariantForTheScale) {
    Testing::TCountingButton* smooth = MakeButton({.Flat = true, .Pictures = 0});
    Graphics::TPixelImage pixels(10, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) pixels.SetPixel(x, y, Graphics::MakePixel(x * 25, y * 30, 90));
    smooth->SetPictureNormal(Testing::PngPicture(pixels).get());
    smooth->SetStretch(true);
    smooth->SetSmooth(true);
    Forms::Application->PaintPendingForms();
    const Types::TRect r = ButtonRect;
    // Goes from 10 by 8 to the device size in one step; passing through the logical size first
    // would blend the pixels twice.
    const Graphics::TPixelImage expected =
        Graphics::ResampleStraightAlpha(pixels, Scale.Length(r.Width()), Scale.Length(r.Height()));
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(Shown().Pixel(Edge(r.Left) + x, Edge(r.Top) + y), expected.Pixel(x, y)) << x << "," << y;

    Testing::TCountingButton* sliced = MakeButton({.Flat = true, .Pictures = 0}, nullptr, {70, 20, 130, 50});
    // Both variants cover 16 by 16 logical units, in different colours so that a corner taken from
    // the wrong one is seen.
    Graphics::TPixelImage one(16, 16, Graphics::MakePixel(200, 0, 0)), two(32, 32, Graphics::MakePixel(0, 0, 200));
    for (int i = 0; i < 8; ++i) two.SetPixel(i, 7 - i, Graphics::MakePixel(255, 255, 0));  // a diagonal in the corner
    Graphics::TMultiScaleImage variants;
    variants.AddVariant(TDeviceScale{}, one);
    variants.AddVariant(TDeviceScale::OfFactor(2), two);
    Graphics::TPicture picture;
    picture.SetGraphic(&variants);
    sliced->SetPictureNormal(&picture);
    // Sets all four margins to 4 logical units through pointers to the setters. At factor 2 that
    // makes each corner 8 by 8 device pixels.
    for (auto* margins = sliced->SliceMargins(); auto set : {&Zaqbutton::TSliceMargins::SetLeft, &Zaqbutton::TSliceMargins::SetTop,
                                                             &Zaqbutton::TSliceMargins::SetRight, &Zaqbutton::TSliceMargins::SetBottom})
        (margins->*set)(4);
    Forms::Application->PaintPendingForms();
    // At the other factors the sliced button is painted but its pixels are not compared. The exact
    // comparison works because 2.0 comes unchanged from Factors.
    if (GetParam() != 2.0) return;
    // The button's top-left 70,20 lies at 140,40 at factor 2.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(Shown().Pixel(140 + x, 40 + y), two.Pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Scales, TScaledButton, ::testing::ValuesIn(Factors));

}  // namespace
