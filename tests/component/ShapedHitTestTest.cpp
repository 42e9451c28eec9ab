// Buttons shaped by their picture: under the pointer only where the shown picture is solid, through
// its fit and the down offsets, for hover, press, release and what the form finds at a point.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonFixture.h"
#include "vcl/formats/PngImage.h"

namespace {

using Testing::PngPicture;
using Testing::BitmapPicture;

using namespace Zaqbutton;
using Graphics::TPixel;
using Graphics::TPixelImage;
using Types::TPoint;
using Types::TRect;

// A 40 x 40 disc of radius 20, transparent outside; `edgeAlpha` on the pixels next to its centre row.
TPixelImage Disc(TPixel outside = 0) {
    TPixelImage pixels(40, 40, outside);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double dx = x + 0.5 - 20, dy = y + 0.5 - 20;
            if (dx * dx + dy * dy <= 400) pixels.SetPixel(x, y, Graphics::MakePixel(30, 120, 200));
        }
    return pixels;
}

// How the 40 x 40 disc goes into the 80 x 80 button.
enum class TFit { Stretch, StretchProportional, Center };

class TShapedButtonFixture : public Testing::TButtonFixture, public ::testing::WithParamInterface<TFit> {
protected:
    static constexpr TRect Bounds{20, 20, 100, 100};

    Testing::TCountingButton* ShapedButton(std::unique_ptr<Graphics::TPicture> picture, bool flat = true) {
        Testing::TCountingButton* button = MakeButton({.Flat = flat, .Pictures = 0}, nullptr, Bounds);
        button->SetHitTestByPicture(true);
        const TFit fit = GetParam();
        button->SetStretch(fit != TFit::Center);
        button->SetProportional(fit == TFit::StretchProportional);
        button->SetCenter(fit == TFit::Center);
        button->SetPictureNormal(picture.get());
        return button;
    }
    // Button coordinates to form coordinates.
    static TPoint On(int x, int y) { return {Bounds.Left + x, Bounds.Top + y}; }
    // Where the disc's centre and a corner of its square lie in the button.
    static TPoint DiscPoint(int x, int y) {
        return GetParam() == TFit::Center ? TPoint{20 + x, 20 + y} : TPoint{2 * x, 2 * y};
    }
};

TEST_P(TShapedButtonFixture, OnlyTheDiscHoversAndClicks) {
    Testing::TCountingButton* button = ShapedButton(PngPicture(Disc()));
    for (TPoint corner : {TPoint{2, 2}, DiscPoint(1, 1), DiscPoint(38, 1)}) {
        ClickAt(On(corner.X, corner.Y));
        EXPECT_EQ(button->Clicks, 0) << corner.X << "," << corner.Y;
        EXPECT_FALSE(button->Hot()) << corner.X << "," << corner.Y;
    }
    const TPoint centre = DiscPoint(20, 20);
    MoveTo(On(centre.X, centre.Y));
    EXPECT_TRUE(button->Hot());
    ClickAt(On(centre.X, centre.Y));
    EXPECT_EQ(button->Clicks, 1);
    // What the form finds under the pointer, and so whose cursor shows, follows the shape too.
    EXPECT_EQ(Controls::FindDragTarget(Form->ClientToScreen(On(centre.X, centre.Y)), true), button);
    EXPECT_NE(Controls::FindDragTarget(Form->ClientToScreen(On(2, 2)), true), button);
}

TEST_P(TShapedButtonFixture, APressDraggedOffTheDiscAndReleasedThereDoesNotClick) {
    Testing::TCountingButton* button = ShapedButton(PngPicture(Disc()));
    const TPoint centre = DiscPoint(20, 20);
    MoveTo(On(centre.X, centre.Y));
    PressAt(On(centre.X, centre.Y));
    EXPECT_EQ(button->ButtonState(), bsDown);
    MoveTo(On(2, 2));
    EXPECT_EQ(button->ButtonState(), bsUp);
    ReleaseAt(On(2, 2));
    EXPECT_EQ(button->Clicks, 0);
}

TEST_P(TShapedButtonFixture, AlphaAtTheThresholdIsInsideAndJustBelowIsOutside) {
    // The whole square at alpha 127 but for its left half at 128.
    TPixelImage pixels(40, 40, 0x7F102030u);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) pixels.SetPixel(x, y, 0x80102030u);
    Testing::TCountingButton* button = ShapedButton(PngPicture(pixels), false);
    ASSERT_EQ(button->HitTestThreshold(), 128);
    const TPoint left = DiscPoint(10, 20), right = DiscPoint(30, 20);
    ClickAt(On(right.X, right.Y));
    EXPECT_EQ(button->Clicks, 0);
    ClickAt(On(left.X, left.Y));
    EXPECT_EQ(button->Clicks, 1);
    button->SetHitTestThreshold(127);
    ClickAt(On(right.X, right.Y));
    EXPECT_EQ(button->Clicks, 2);
}

TEST_P(TShapedButtonFixture, AKeyedDiscIsShapedByItsKey) {
    // White around the disc, which the bottom-left pixel makes the key.
    Testing::TCountingButton* button = ShapedButton(BitmapPicture(Disc(Graphics::MakePixel(255, 255, 255))));
    ClickAt(On(2, 2));
    EXPECT_EQ(button->Clicks, 0);
    const TPoint centre = DiscPoint(20, 20);
    ClickAt(On(centre.X, centre.Y));
    EXPECT_EQ(button->Clicks, 1);
}

std::string FitName(const ::testing::TestParamInfo<TFit>& info) {
    const char* const names[] = {"Stretch", "StretchProportional", "Center"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Fits, TShapedButtonFixture,
                         ::testing::Values(TFit::Stretch, TFit::StretchProportional, TFit::Center), FitName);

class TShapedOffsetsFixture : public Testing::TButtonFixture {};

TEST_F(TShapedOffsetsFixture, ThePressedShapeMovesWithTheDownOffsets) {
    // A 10 x 10 opaque picture at its own size: pressed with DownImageOffset 5 it covers (5..15).
    Testing::TCountingButton* button = MakeButton({.Pictures = 0});
    button->SetHitTestByPicture(true);
    button->SetDownImageOffset(5);
    button->SetDownImageRightOffset(5);
    button->SetTransparent(false);
    Graphics::TBitmap bitmap;
    bitmap.SetSize(10, 10);
    Graphics::TPicture picture;
    picture.SetGraphic(&bitmap);
    button->SetPictureNormal(&picture);
    const TPoint press{ButtonRect.Left + 8, ButtonRect.Top + 8};
    MoveTo(press);
    PressAt(press);
    // Still on the moved picture, no longer where it lay at rest, and back.
    MoveTo({ButtonRect.Left + 13, ButtonRect.Top + 13});
    EXPECT_EQ(button->ButtonState(), bsDown);
    MoveTo({ButtonRect.Left + 2, ButtonRect.Top + 2});
    EXPECT_EQ(button->ButtonState(), bsUp);
    ReleaseAt({ButtonRect.Left + 2, ButtonRect.Top + 2});
    EXPECT_EQ(button->Clicks, 0);
}

TEST_F(TShapedOffsetsFixture, WithoutAPictureAShapedButtonIsNowhereAndUnshapedEverywhere) {
    Testing::TCountingButton* button = MakeButton({.Pictures = 0});
    ClickAt(Inside);
    EXPECT_EQ(button->Clicks, 1);
    button->SetHitTestByPicture(true);
    ClickAt(Inside);
    EXPECT_EQ(button->Clicks, 1);
}

}  // namespace
