// How the button fits its picture into the rectangle it draws it in: alpha blended, smooth
// resampling in premultiplied alpha, and the fits kept per picture and size.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ButtonFixture.h"
#include "FormTextLines.h"
#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/Writer.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/formats/PngImage.h"
#include "vcl/graphics/Resample.h"

namespace {

using Testing::PngPicture;
using Testing::BitmapPicture;

using namespace Zaqbutton;
using Graphics::TPixel;
using Graphics::TPixelImage;
using Types::TRect;

constexpr TPixel White = Graphics::MakePixel(255, 255, 255);
constexpr TPixel Red = Graphics::MakePixel(255, 0, 0);
constexpr TPixel Blue = Graphics::MakePixel(0, 0, 255);
constexpr TPixel Magenta = Graphics::MakePixel(255, 0, 255);

// Shift 16 gives red, 8 green and 0 blue.
int Channel(TPixel p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Builds borderless buttons and reads their pixels in button coordinates. At and
// ForEachButtonPixel paint what is pending first, so a test can set properties and read the result
// straight away.
class TPictureFitFixture : public Testing::TButtonFixture {
protected:
    // A button at ButtonRect without border or pictures of its own, over a form of `formColour`.
    TZAQButton* PlainButton(Graphics::TColor formColour = Graphics::clBtnFace) {
        Form->SetColor(formColour);
        auto* button = MakeButton({.Pictures = 0});
        // Without the border the outermost pixels belong to the picture too, and the tests probe
        // those.
        button->SetDefaultBorder(false);
        return button;
    }
    TPixel At(int x, int y) {
        Forms::Application->PaintPendingForms();
        return Shown().Pixel(ButtonRect.Left + x, ButtonRect.Top + y);
    }
    void ForEachButtonPixel(const std::function<void(int, int, TPixel)>& check) {
        Forms::Application->PaintPendingForms();
        for (int y = 0; y < ButtonRect.Height(); ++y)
            for (int x = 0; x < ButtonRect.Width(); ++x)
                check(x, y, Shown().Pixel(ButtonRect.Left + x, ButtonRect.Top + y));
    }
};

TEST_F(TPictureFitFixture, HalfTransparentBlackOverTheFaceIsTheExactBlendStretchedOrNot) {
    const TPixel face = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace));
    // Alpha 0x80 is 128 of 255, so black leaves 127 / 255 of the face: a channel of 240 would
    // become 119. The tolerance of 1 allows for rounding.
    TPixelImage pixels(1, 1, 0x80000000u);
    for (bool smooth : {false, true})
        for (bool stretch : {false, true}) {
            TZAQButton* button = PlainButton();
            button->SetSmooth(smooth);
            button->SetStretch(stretch);
            button->SetPictureNormal(PngPicture(pixels).get());
            // Unstretched, the 1 x 1 picture covers only this pixel, so it is the one place where
            // both variants can be compared.
            const TPixel shown = At(0, 0);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(Channel(shown, shift), Channel(face, shift) * 127 / 255, 1) << smooth << stretch;
            // The next round puts its button in the same place; with this one still there the half
            // transparent black would be blended twice.
            delete button;
        }
}

TEST_F(TPictureFitFixture, WhiteOnTransparentStretchedThreeTimesOverWhiteIsWhiteEverywhere) {
    TPixelImage pixels(13, 10, 0);
    // Opaque white stands on every third pixel, shifted from row to row, among pixels that are
    // transparent black. Averaging colours without weighting them by alpha would draw that black
    // in as grey.
    for (int y = 0; y < 10; ++y)
        for (int x = (y % 3); x < 13; x += 3) pixels.SetPixel(x, y, White | 0x00000000u);
    // A partly transparent white pixel, alpha 64, between the opaque and the transparent ones.
    pixels.SetPixel(6, 5, 0x40FFFFFFu);
    TZAQButton* button = PlainButton(Graphics::clWhite);
    button->SetSmooth(true);
    button->SetStretch(true);
    button->SetPictureNormal(PngPicture(pixels).get());
    ForEachButtonPixel([](int x, int y, TPixel p) {
        for (int shift : {0, 8, 16}) EXPECT_NEAR(Channel(p, shift), 255, 1) << x << "," << y;
    });
}

TEST_F(TPictureFitFixture, ProportionalFitIsResampledAsWell) {
    // 80 x 30 shrunk into the 40 x 30 button: every second column of a red / blue stripe pattern
    // averages to purple, where nearest neighbour would keep one of the two.
    TPixelImage pixels(80, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) pixels.SetPixel(x, y, x % 2 ? Blue : Red);
    TZAQButton* button = PlainButton();
    // A transparent bitmap is keyed on its bottom left pixel, which is red here, and half of the
    // stripes would drop out.
    button->SetTransparent(false);
    button->SetProportional(true);
    button->SetPictureNormal(BitmapPicture(pixels).get());
    // Without Smooth the pixel has to be exactly one of the two source colours.
    EXPECT_TRUE(At(3, 3) == Red || At(3, 3) == Blue);
    button->SetSmooth(true);
    // Half red and half blue is 127.5 in both channels, hence 128 with a tolerance of 1.
    EXPECT_NEAR(Channel(At(3, 3), 16), 128, 1);
    EXPECT_NEAR(Channel(At(3, 3), 0), 128, 1);
}

TEST_F(TPictureFitFixture, AKeyedPictureResampledLeavesNoKeyColourAtItsEdges) {
    // A red square on a magenta key, its bottom-left pixel, stretched about four times.
    TPixelImage pixels(10, 8, Magenta);
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 7; ++x) pixels.SetPixel(x, y, Red);
    TZAQButton* button = PlainButton(Graphics::clWhite);
    button->SetStretch(true);
    button->SetSmooth(true);
    button->SetPictureNormal(BitmapPicture(pixels).get());
    // If the picture were not keyed, the magenta would show as part of it and the edge checks
    // below would mean nothing.
    ASSERT_TRUE(button->ShownPicture()->Graphic()->Transparent());
    int reddish = 0;
    ForEachButtonPixel([&](int x, int y, TPixel p) {
        // Red over white: blue and green alike; any key colour would tip blue over green.
        EXPECT_NEAR(Channel(p, 0), Channel(p, 8), 1) << x << "," << y;
        // Counts pixels that are more than half red. The 4 x 4 square grows to about 16 x 15, or
        // 240 pixels, so the limit of 100 only rules out a picture that was hardly drawn.
        if (Channel(p, 8) < 128) ++reddish;
    });
    EXPECT_GT(reddish, 100);
    EXPECT_EQ(At(0, 0), White);
}

TEST_F(TPictureFitFixture, WithoutSmoothAStretchIsNearestNeighbourAsAlways) {
    TPixelImage pixels(2, 1);
    pixels.SetPixel(0, 0, Red);
    pixels.SetPixel(1, 0, Blue);
    TZAQButton* button = PlainButton();
    // Red is the bottom left pixel of this bitmap and would become its transparent colour.
    button->SetTransparent(false);
    button->SetStretch(true);
    button->SetPictureNormal(BitmapPicture(pixels).get());
    // The change falls exactly in the middle, with no mixed column between the two halves.
    for (int x = 0; x < ButtonRect.Width(); ++x) EXPECT_EQ(At(x, 5), x < ButtonRect.Width() / 2 ? Red : Blue) << x;
}

TEST_F(TPictureFitFixture, APictureWithAlphaNeverMakesTheButtonOpaque) {
    TZAQButton* button = PlainButton();
    button->SetTransparent(false);
    // Stretched, the picture covers the whole button, so only its alpha can keep the button from
    // being opaque.
    button->SetStretch(true);
    button->SetPictureNormal(PngPicture(TPixelImage(4, 4, 0x80FF0000u)).get());
    EXPECT_FALSE(button->ControlStyle().Contains(Controls::csOpaque));
    // Same size and colour without alpha: now the style must be set, which shows that the first
    // result came from the alpha.
    button->SetPictureNormal(BitmapPicture(TPixelImage(4, 4, Red)).get());
    EXPECT_TRUE(button->ControlStyle().Contains(Controls::csOpaque));
}

TEST_F(TPictureFitFixture, APressedOpaqueButtonWhoseOffsetsUncoverAStripIsNotComposedAsOpaque) {
    TZAQButton* button = PlainButton();
    button->SetTransparent(false);
    button->SetStretch(true);
    // When pressed, the picture starts at (2, 2), so the button's first two rows and columns are
    // no longer covered by it.
    button->SetDownImageOffset(2);
    button->SetPictureNormal(BitmapPicture(TPixelImage(4, 4, Red)).get());
    EXPECT_TRUE(button->IsOpaque());
    MoveTo(Inside);
    PressAt(Inside);
    // The style keeps csOpaque, as the picture at rest covers the button; the pressed look does not.
    EXPECT_TRUE(button->ControlStyle().Contains(Controls::csOpaque));
    EXPECT_FALSE(button->IsOpaque());
    ReleaseAt(Inside);
    EXPECT_TRUE(button->IsOpaque());
    // Nor is a button whose picture no longer covers it after Transparent was switched off.
    button->SetStretch(false);
    // Stretch is already off, so the 4 x 4 picture covers only a corner. Switching Transparent on
    // and off again makes the button decide anew about being opaque.
    button->SetTransparent(true);
    button->SetTransparent(false);
    EXPECT_FALSE(button->IsOpaque());
}

// The fits a button keeps: the same pixels as made afresh, made once per picture and size, and
// never stale after a picture or the colour scheme changes.
class TFitCacheFixture : public TPictureFitFixture {
protected:
    // The switch for kept fits and the colour scheme are shared by the whole program. They are put
    // back here, and so also after a failed assertion, or later tests would run with the changed
    // settings.
    ~TFitCacheFixture() override {
        TFittedPicture::SetEnabled(true);
        Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    }
    static TPixelImage Gradient(int shift) {
        TPixelImage pixels(7, 5);
        // The shift changes only the red channel, which wraps at 256: for x = 6 and a shift of
        // 100, 340 becomes 84. Column 3 gets alpha 0x70, so the fits have partly transparent
        // pixels to resample.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                pixels.SetPixel(x, y, Graphics::MakePixel((x * 40 + shift) % 256, y * 50, 90) & (x == 3 ? 0x70FFFFFFu : ~0u));
        return pixels;
    }
    TPixelImage ButtonPixels() {
        Forms::Application->PaintPendingForms();
        TPixelImage out(ButtonRect.Width(), ButtonRect.Height());
        for (int y = 0; y < ButtonRect.Height(); ++y)
            for (int x = 0; x < ButtonRect.Width(); ++x)
                out.SetPixel(x, y, Shown().Pixel(ButtonRect.Left + x, ButtonRect.Top + y));
        return out;
    }
    // Compares as many pixels as the first image has and does not look at the sizes; both images
    // must have the same ones.
    static bool SamePixels(const TPixelImage& a, const TPixelImage& b) {
        return std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
    }
};

TEST_F(TFitCacheFixture, KeptFitsDrawWhatFreshOnesDrawThroughHoverAndPress) {
    TZAQButton* button = PlainButton();
    button->SetSmooth(true);
    button->SetStretch(true);
    button->SetPictureNormal(PngPicture(Gradient(0)).get());
    button->SetPictureOver(PngPicture(Gradient(100)).get());
    std::vector<TPixelImage> kept;
    std::vector<TPixelImage> fresh;
    // Runs the same button through the same steps twice, first with kept fits and then without, so
    // that frame i of one list matches frame i of the other.
    for (bool enabled : {true, false}) {
        TFittedPicture::SetEnabled(enabled);
        auto& frames = enabled ? kept : fresh;
        MoveTo(Elsewhere);
        frames.push_back(ButtonPixels());
        MoveTo(Inside);
        frames.push_back(ButtonPixels());
        PressAt(Inside);
        frames.push_back(ButtonPixels());
        ReleaseAt(Inside);
        // Leaves the button released and without the mouse over it, as the next round expects to
        // find it.
        MoveTo(Elsewhere);
        frames.push_back(ButtonPixels());
    }
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(SamePixels(kept[i], fresh[i])) << "frame " << i;
    // The resting and the hover picture must differ, or the comparison above could pass without
    // the second picture ever being shown.
    EXPECT_FALSE(SamePixels(kept[0], kept[1]));
}

TEST_F(TFitCacheFixture, EachPictureIsResampledOncePerSize) {
    Testing::TCountingButton* button = MakeButton({.Pictures = 0});
    button->SetSmooth(true);
    button->SetStretch(true);
    button->SetPictureNormal(PngPicture(Gradient(0)).get());
    button->SetPictureOver(PngPicture(Gradient(100)).get());
    // The first paint makes the fit of the resting picture; the six that follow alternate between
    // the two pictures.
    ButtonPixels();
    for (int i = 0; i < 3; ++i) {
        MoveTo(Inside);
        ButtonPixels();
        MoveTo(Elsewhere);
        ButtonPixels();
    }
    // Two pictures at one button size make two fits, however often the mouse came and went.
    EXPECT_EQ(button->FittedPictures().Size(), 2u);
}

TEST_F(TFitCacheFixture, ANewPictureOfTheSameSizeOrAKeyOfANewSchemeIsNotStale) {
    TZAQButton* button = PlainButton();
    button->SetSmooth(true);
    button->SetStretch(true);
    button->SetPictureNormal(PngPicture(Gradient(0)).get());
    const TPixelImage first = ButtonPixels();
    // Also 7 x 5, so a fit looked up by size alone would still show the first picture.
    button->SetPictureNormal(PngPicture(Gradient(100)).get());
    EXPECT_FALSE(SamePixels(first, ButtonPixels()));
    // A picture keyed on the face colour: a scheme switch moves the key, and the fit with it.
    TPixelImage keyed(8, 6, Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace)));
    keyed.SetPixel(4, 3, Red);
    Graphics::TBitmap bitmap;
    bitmap.MutableImage() = keyed;
    // The key is given as the system colour, not as its present value, so it changes meaning with
    // the scheme while the bitmap's pixels stay as they are.
    bitmap.SetTransparentColor(Graphics::clBtnFace);
    Graphics::TPicture picture;
    picture.SetGraphic(&bitmap);
    button->SetPictureNormal(&picture);
    Form->SetColor(Graphics::clWhite);
    // With the key matching, the corner is transparent and the white form shows through. The check
    // after the scheme switch relies on this starting point.
    EXPECT_EQ(At(0, 0), White);
    Graphics::SetColorScheme(Graphics::TColorScheme::Dark);
    button->Invalidate();
    // The old face colour is no longer the key: it shows, smoothed, instead of the form.
    EXPECT_NE(At(0, 0), White);
}

// A 20 x 10 frame whose every pixel has its own colour.
TPixelImage NumberedFrame() {
    TPixelImage pixels(20, 10);
    // The largest values are 190 and 180, so no channel wraps, and a pixel found on the button can
    // be traced to one place in the frame.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) pixels.SetPixel(x, y, Graphics::MakePixel(x * 10, y * 20, 77));
    return pixels;
}

TEST_F(TPictureFitFixture, ASlicedFrameFillsTheButtonWhateverStretchCenterAndProportionalSay) {
    const TPixelImage frame = NumberedFrame();
    const int w = ButtonRect.Width(), h = ButtonRect.Height();
    // The three low bits stand for Stretch, Center and Proportional, so 0 to 7 runs through the
    // eight combinations.
    for (int flags = 0; flags < 8; ++flags) {
        TZAQButton* button = PlainButton();
        button->SetTransparent(false);
        button->SetStretch(flags & 1);
        button->SetCenter(flags & 2);
        button->SetProportional(flags & 4);
        button->SliceMargins()->SetLeft(3);
        button->SliceMargins()->SetTop(3);
        button->SliceMargins()->SetRight(3);
        button->SliceMargins()->SetBottom(3);
        button->SetPictureNormal(BitmapPicture(frame).get());
        EXPECT_EQ(At(0, 0), frame.Pixel(0, 0)) << flags;
        EXPECT_EQ(At(w - 1, 0), frame.Pixel(19, 0)) << flags;
        EXPECT_EQ(At(w - 1, h - 1), frame.Pixel(19, 9)) << flags;
        // Column 2 is the last one inside the left margin of 3, where columns are copied unscaled,
        // so it must still be column 2 of the frame.
        EXPECT_EQ(At(2, h - 1), frame.Pixel(2, 9)) << flags;
        EXPECT_TRUE(button->ControlStyle().Contains(Controls::csOpaque)) << flags;
        delete button;
    }
}

TEST_F(TPictureFitFixture, ThePressedFrameMovesByTheDownOffsetsWithItsCornersWhole) {
    const TPixelImage frame = NumberedFrame();
    TZAQButton* button = PlainButton();
    button->SetTransparent(false);
    button->SetDownImageOffset(2);
    // The pressed frame is drawn in (2, 2, w - 1, h - 1): the offset of 2 moves left and top, the
    // -1 moves right and bottom.
    button->SetDownImageRightOffset(-1);
    button->SliceMargins()->SetLeft(4);
    button->SliceMargins()->SetBottom(4);
    button->SetPictureNormal(BitmapPicture(frame).get());
    MoveTo(Inside);
    PressAt(Inside);
    const int w = ButtonRect.Width(), h = ButtonRect.Height();
    // Only left and bottom have margins, so the bottom left 4 x 4 corner stays whole. On a button
    // 30 pixels high its first row is 30 - 1 - 4 = 25 and shows row 6 of the ten in the frame.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(2 + x, h - 1 - 4 + y), frame.Pixel(x, 6 + y)) << x << "," << y;
    // The top right pixel of the moved rectangle. Without margins there the frame is stretched,
    // and its outermost pixel must still end up at the edge.
    EXPECT_EQ(At(w - 2, 2), frame.Pixel(19, 0));
    ReleaseAt(Inside);
}

TEST(ZAQButtonFitFormFile, SlicesSliceModeAndSmoothAreStoredOnlyWhenSet) {
    Forms::TForm form(nullptr);
    auto* button = new TZAQButton(&form);
    // The name is how the button's lines are found in the text and how the button is found again
    // after reading.
    button->SetName("ZAQButton1");
    button->SetParent(&form);
    button->SliceMargins()->SetLeft(6);
    button->SliceMargins()->SetBottom(2);
    button->SetSliceMode(smTile);
    button->SetSmooth(true);
    const std::string text = Classes::ComponentToText(&form);
    const std::vector<std::string> lines = Testing::ObjectLines(text, "ZAQButton1");
    for (const char* line : {"Smooth = True", "SliceMargins.Left = 6", "SliceMargins.Bottom = 2", "SliceMode = smTile"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << " in\n" << text;
    // A margin left at zero must not be written out.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "SliceMargins.Top = 0"), lines.end());

    Forms::TForm again(nullptr);
    // Reading into a fresh form shows that the stored text is enough to restore the values.
    Classes::ReadRootComponent(Classes::ParseTextForm(text), &again);
    auto* read = dynamic_cast<TZAQButton*>(again.FindComponent("ZAQButton1"));
    ASSERT_TRUE(read);
    // The order is left, top, right, bottom; the two margins that were not stored come back as
    // zero.
    EXPECT_EQ(read->SliceMargins()->AsRect(), (TRect{6, 0, 0, 2}));
    EXPECT_EQ(read->SliceMode(), smTile);
    EXPECT_TRUE(read->Smooth());
}

TEST(ZAQButtonFitFormFile, ABadSliceModeIsRefusedWithItsName) {
    Forms::TForm form(nullptr);
    const std::string text =
        "object Form1: TForm\n  object ZAQButton1: TZAQButton\n    SliceMode = smWobble\n  end\nend\n";
    try {
        Classes::ReadRootComponent(Classes::ParseTextForm(text), &form);
        // Reached only when the unknown value was accepted without an exception.
        FAIL() << "read";
    } catch (const Sysutils::Exception& e) {
        // The message has to name the property, so that the faulty line can be found in a form
        // file.
        EXPECT_NE(std::string(e.Message()).find("SliceMode"), std::string::npos) << e.Message();
    }
}

}  // namespace
