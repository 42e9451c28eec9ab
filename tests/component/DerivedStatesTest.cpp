// State pictures derived from PictureNormal: lighter over, darker pressed, faded into the face when
// disabled, in the light and the dark scheme, with alpha and key kept and nothing stale after a
// scheme switch.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ButtonFixture.h"
#include "FormTextLines.h"
#include "rtl/Stream.h"
#include "rtl/Writer.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/formats/GIFImage.h"
#include "vcl/formats/GifCodec.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/JpegCodec.h"
#include "vcl/formats/PngImage.h"

namespace {

using Testing::PngPicture;

using namespace Zaqbutton;
using Graphics::TColorScheme;
using Graphics::TPixel;
using Graphics::TPixelImage;

// A mid-toned picture with an alpha ramp, so that every state can move it both ways.
TPixelImage MidTones() {
    // The term in the top byte climbs from 40 at x = 0 to 238 at x = 11 and red from 100 to 144,
    // while blue falls from 130 to 109 down the rows. The colour bytes thus stay clear of 0 and
    // 255 and have room to move either way.
    TPixelImage pixels(12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            pixels.SetPixel(x, y, static_cast<TPixel>(40 + 18 * x) << 24 | Graphics::MakePixel(100 + 4 * x, 90, 130 - 3 * y));
    return pixels;
}

// Precondition: the shown graphic is a TBitmap, because the cast isn't checked. Derived pictures
// are bitmaps while the normal one of DerivingButton is a PNG, so a test that may still have the
// normal one on show tries a dynamic_cast first. The reference points into the shown bitmap, so
// don't hold it over a change of state.
const TPixelImage& ShownPixels(const TZAQButton& button) {
    return static_cast<const Graphics::TBitmap*>(button.ShownPicture()->Graphic())->Image();
}

// Adds the three colour bytes and leaves alpha out: a pixel of 100, 90, 130 counts 320. Totals
// grow with the area, so they compare only between images of one size.
long TotalBrightness(const TPixelImage& image) {
    long sum = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const TPixel p = image.Pixel(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    return sum;
}

bool SameAlpha(const TPixelImage& a, const TPixelImage& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if ((a.Pixel(x, y) >> 24) != (b.Pixel(x, y) >> 24)) return false;
    return true;
}

// Every grey once, (x, y) holding grey 16 y + x but for grey 100 and grey 240 trading places, so that
// the bottom-left pixel is grey 100 and its neighbours in grey (99 at (3, 6)) derive to its colour.
TPixelImage EveryGrey() {
    TPixelImage pixels(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Cell 100 is (4, 6) and takes grey 240; cell 240 is (0, 15), the bottom-left corner,
            // and takes grey 100. Any other cell holds its own number.
            const int grey = y * 16 + x == 100 ? 240 : y * 16 + x == 240 ? 100 : y * 16 + x;
            pixels.SetPixel(x, y, Graphics::MakePixel(grey, grey, grey));
        }
    return pixels;
}

// Where the key comes from: the button's automatic key of an unmarked bitmap (as a form file gives
// it), the bitmap's own fixed grey 200, not its bottom-left one; a GIF takes the button's automatic
// key too; a JPEG has none.
enum class TGreyPicture { UnmarkedBitmap, BitmapKeyedGrey200, Gif, Jpeg };

struct TKeySource {
    const char* Name;
    TGreyPicture Picture;
    std::optional<Types::TPoint> KeyAt;
};

// (8, 12) is where EveryGrey puts grey 200, since 12 * 16 + 8 = 200, which is 0xC8 in each byte of
// the colour that EveryGreyPicture sets; (0, 15) is the bottom-left pixel.
const TKeySource KeySources[] = {{"ButtonKeysTheBottomLeftGrey", TGreyPicture::UnmarkedBitmap, Types::TPoint{0, 15}},
                                 {"BitmapKeysItsOwnGrey", TGreyPicture::BitmapKeyedGrey200, Types::TPoint{8, 12}},
                                 {"AGifIsKeyedByTheButton", TGreyPicture::Gif, Types::TPoint{0, 15}},
                                 {"AJpegKeysNothing", TGreyPicture::Jpeg, std::nullopt}};

std::unique_ptr<Graphics::TPicture> EveryGreyPicture(TGreyPicture kind) {
    if (kind == TGreyPicture::UnmarkedBitmap || kind == TGreyPicture::BitmapKeyedGrey200) {
        auto picture = Testing::BitmapPicture(EveryGrey());
        if (kind == TGreyPicture::BitmapKeyedGrey200)
            static_cast<Graphics::TBitmap*>(picture->Graphic())->SetTransparentColor(Graphics::TColor{0xC8C8C8});
        return picture;
    }
    std::unique_ptr<Graphics::TGraphic> graphic;
    if (kind == TGreyPicture::Gif) graphic = std::make_unique<Gifimg::TGIFImage>();
    else graphic = std::make_unique<Jpeg::TJPEGImage>();
    // Encoded and loaded back, so that the picture is given a graphic of the GIF or JPEG class
    // rather than a bitmap.
    Classes::TMemoryStream stream(kind == TGreyPicture::Gif ? Gifimg::EncodeGif(EveryGrey()) : Jpeg::EncodeJpeg(EveryGrey(), 100));
    graphic->LoadFromStream(stream);
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(graphic.get());
    return picture;
}

class TDerivedStatesFixture : public Testing::TButtonFixture, public ::testing::WithParamInterface<TColorScheme> {
protected:
    TDerivedStatesFixture() { Graphics::SetColorScheme(GetParam()); }
    ~TDerivedStatesFixture() override {
        // Both settings outlive the fixture and would carry over into later tests. The destructor
        // also runs after a failed ASSERT, so a test may switch either one without putting it
        // back.
        Graphics::SetColorScheme(TColorScheme::Light);
        TDerivedPictures::SetEnabled(true);
    }
    Testing::TCountingButton* DerivingButton() {
        // Without pictures of its own for the other states, the button has to derive them from the
        // PNG given last.
        Testing::TCountingButton* button = MakeButton({.Pictures = 0});
        button->SetDerivedStates(true);
        button->SetPictureNormal(PngPicture(Normal).get());
        return button;
    }
    // A button showing EveryGrey() at its top-left corner.
    Testing::TCountingButton* EveryGreyButton(TGreyPicture kind = TGreyPicture::UnmarkedBitmap) {
        Testing::TCountingButton* button = MakeButton({.Pictures = 0});
        button->SetDefaultBorder(false);
        button->SetDerivedStates(true);
        button->SetPictureNormal(EveryGreyPicture(kind).get());
        return button;
    }
    // After the next paint, every pixel of that picture: the form shows through at `key` and nowhere
    // else (nowhere at all without a key).
    void ExpectTheFormShowsOnlyAt(std::optional<Types::TPoint> key, const char* state) {
        SCOPED_TRACE(state);
        Forms::Application->PaintPendingForms();
        // The bare form's colour is the yardstick, read after the paint. Each pixel is held to it
        // both ways: equal at the key, different elsewhere. That works only if no derived colour
        // equals the form's, which is why the callers make the form green before showing greys.
        const TPixel form = Shown().Pixel(Elsewhere.X, Elsewhere.Y);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool atKey = key && key->X == x && key->Y == y;
                EXPECT_EQ(Shown().Pixel(ButtonRect.Left + x, ButtonRect.Top + y) == form, atKey)
                    << "at (" << x << ", " << y << ")";
            }
    }
    const TPixelImage Normal = MidTones();
};

TEST_P(TDerivedStatesFixture, OverIsLighterClickDarkerAndDisabledMovesTowardTheFace) {
    Testing::TCountingButton* button = DerivingButton();
    const long normal = TotalBrightness(Normal);
    MoveTo(Inside);
    EXPECT_GT(TotalBrightness(ShownPixels(*button)), normal);
    EXPECT_TRUE(SameAlpha(ShownPixels(*button), Normal));
    PressAt(Inside);
    EXPECT_LT(TotalBrightness(ShownPixels(*button)), normal);
    EXPECT_TRUE(SameAlpha(ShownPixels(*button), Normal));
    ReleaseAt(Inside);
    MoveTo(Elsewhere);
    button->SetEnabled(false);
    const long disabled = TotalBrightness(ShownPixels(*button));
    // Fading goes toward the face, which is lighter than these mid tones in the light scheme and
    // darker in the dark one, so the expected direction turns round.
    if (GetParam() == TColorScheme::Light) EXPECT_GT(disabled, normal);
    else EXPECT_LT(disabled, normal);
    EXPECT_TRUE(SameAlpha(ShownPixels(*button), Normal));
}

TEST_P(TDerivedStatesFixture, ASpacePressShowsTheDerivedClickPictureAsAPointerPressDoes) {
    Testing::TCountingButton* button = DerivingButton();
    button->SetTabStop(true);
    KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_TAB);
    KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_SPACE);
    // ASSERT, not EXPECT, because ShownPixels below casts without a check and would read a PNG as
    // a bitmap.
    ASSERT_NE(dynamic_cast<const Graphics::TBitmap*>(button->ShownPicture()->Graphic()), nullptr)
        << "the normal picture is still shown";
    EXPECT_LT(TotalBrightness(ShownPixels(*button)), TotalBrightness(Normal));
    EXPECT_TRUE(SameAlpha(ShownPixels(*button), Normal));
    KeyStroke(Screens::TInputKind::KeyUp, Messages::VK_SPACE);
    EXPECT_EQ(button->Clicks, 1);
    // Back to its own picture, not a derived one.
    EXPECT_NE(dynamic_cast<const Pngimage::TPngImage*>(button->ShownPicture()->Graphic()), nullptr);
}

TEST_P(TDerivedStatesFixture, ASchemeSwitchRederivesWhatIsShownAndTheNextPaintDiffers) {
    Testing::TCountingButton* button = DerivingButton();
    // The disabled picture is the one to watch, since it fades into the face colour and that
    // differs between the schemes.
    button->SetEnabled(false);
    Forms::Application->PaintPendingForms();
    const TPixel before = Shown().Pixel(Inside.X, Inside.Y);
    const long derivedBefore = TotalBrightness(ShownPixels(*button));
    Graphics::SetColorScheme(GetParam() == TColorScheme::Light ? TColorScheme::Dark : TColorScheme::Light);
    Forms::Application->PaintPendingForms();
    EXPECT_NE(TotalBrightness(ShownPixels(*button)), derivedBefore);
    EXPECT_NE(Shown().Pixel(Inside.X, Inside.Y), before);
    // And it is what a button made in that scheme derives.
    Testing::TCountingButton* fresh = DerivingButton();
    fresh->SetEnabled(false);
    EXPECT_EQ(TotalBrightness(ShownPixels(*fresh)), TotalBrightness(ShownPixels(*button)));
}

TEST_P(TDerivedStatesFixture, KeptDerivationsEqualFreshOnesAndOwnPicturesWin) {
    Testing::TCountingButton* button = DerivingButton();
    MoveTo(Inside);
    const long kept = TotalBrightness(ShownPixels(*button));
    MoveTo(Elsewhere);
    // The pointer has left, so coming back asks for the over picture anew, now with
    // TDerivedPictures switched off; its total must match the earlier one.
    TDerivedPictures::SetEnabled(false);
    MoveTo(Inside);
    EXPECT_EQ(TotalBrightness(ShownPixels(*button)), kept);
    MoveTo(Elsewhere);
    // The option stays on, yet the button's own picture must win. ShownPic tells by width:
    // StatePicture makes Over 8 + 2 = 10 wide, while a picture derived from Normal is 12.
    button->SetPictureOver(Testing::StatePicture(Testing::TPic::Over).get());
    MoveTo(Inside);
    EXPECT_EQ(Testing::ShownPic(*button), Testing::TPic::Over);
}

TEST_P(TDerivedStatesFixture, ANormalPictureLoadedInPlaceIsDerivedAnewForTheStateShown) {
    Testing::TCountingButton* button = DerivingButton();
    TPixelImage wider(20, 8);
    wider.Fill(static_cast<TPixel>(200) << 24 | Graphics::MakePixel(60, 120, 90));
    // Each pass assigns a picture of another width than the one before, 12 to 20 and then back to
    // 12, so a derived picture left over is caught by its width.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "over" : "disabled");
        button->SetEnabled(enabled);
        MoveTo(enabled ? Inside : Elsewhere);
        const TPixelImage& picture = enabled ? wider : Normal;
        // Assigned into the existing picture object, not through SetPictureNormal, and with the
        // state already on show, so the button has to notice the change by itself.
        button->PictureNormal()->Assign(PngPicture(picture).get());
        ASSERT_NE(dynamic_cast<const Graphics::TBitmap*>(button->ShownPicture()->Graphic()), nullptr);
        EXPECT_EQ(ShownPixels(*button).Width(), picture.Width());
        if (enabled || GetParam() == TColorScheme::Light) EXPECT_GT(TotalBrightness(ShownPixels(*button)), TotalBrightness(picture));
        else EXPECT_LT(TotalBrightness(ShownPixels(*button)), TotalBrightness(picture));
    }
}

TEST_P(TDerivedStatesFixture, AKeyedPictureKeepsItsKeyPixelsOutOfEveryDerivedState) {
    Testing::TCountingButton* button = MakeButton({.Pictures = 0});
    button->SetDefaultBorder(false);
    button->SetDerivedStates(true);
    button->SetPictureNormal(Testing::KeyedPicture(10, 6, Graphics::MakePixel(90, 60, 200)).get());
    // Disabled comes first, while the pointer is still on the bare form; the second pass enables
    // the button and moves onto it for the over state.
    for (bool enabled : {false, true}) {
        button->SetEnabled(enabled);
        if (enabled) MoveTo({ButtonRect.Left + 2, ButtonRect.Top + 2});
        Forms::Application->PaintPendingForms();
        // The bottom-left pixel is the key: the form shows there, not a derived white.
        EXPECT_EQ(Shown().Pixel(ButtonRect.Left, ButtonRect.Top + 5), Shown().Pixel(Elsewhere.X, Elsewhere.Y))
            << (enabled ? "over" : "disabled");
        // A pixel off the key must not show the normal colour either, or the key check would pass
        // on a picture that wasn't derived.
        EXPECT_NE(Shown().Pixel(ButtonRect.Left + 3, ButtonRect.Top + 2), Graphics::MakePixel(90, 60, 200));
    }
}

TEST_P(TDerivedStatesFixture, EveryDerivedStateShowsTheFormAtTheNormalPicturesKeyAndNowhereElse) {
    Form->SetColor(Graphics::clGreen);
    for (const TKeySource& source : KeySources) {
        SCOPED_TRACE(source.Name);
        Testing::TCountingButton* button = EveryGreyButton(source.Picture);
        MoveTo(Inside);
        ExpectTheFormShowsOnlyAt(source.KeyAt, "over");
        MoveTo(Elsewhere);
        button->SetEnabled(false);
        ExpectTheFormShowsOnlyAt(source.KeyAt, "disabled");
        delete button;
    }
}

TEST_P(TDerivedStatesFixture, TransparentTurnedOnKeysTheNextDerivedPictureAsTheNormalOne) {
    Form->SetColor(Graphics::clGreen);
    Testing::TCountingButton* button = EveryGreyButton();
    button->SetTransparent(false);
    MoveTo(Inside);
    ExpectTheFormShowsOnlyAt(std::nullopt, "over, opaque");
    // Leaving and entering again makes the button show the over picture anew after the change, and
    // it must now let the form through at the bottom-left pixel.
    MoveTo(Elsewhere);
    button->SetTransparent(true);
    MoveTo(Inside);
    ExpectTheFormShowsOnlyAt(Types::TPoint{0, 15}, "over, transparent");
}

TEST_P(TDerivedStatesFixture, WithoutTheOptionAnEmptyStateShowsWhatItAlwaysDid) {
    // DerivedStates is left alone here and only the normal picture is given, so hovering and
    // disabling both fall back to it.
    Testing::TCountingButton* button = MakeButton({.Pictures = Testing::HasNormal});
    MoveTo(Inside);
    EXPECT_EQ(Testing::ShownPic(*button), Testing::TPic::Normal);
    MoveTo(Elsewhere);
    button->SetEnabled(false);
    EXPECT_EQ(Testing::ShownPic(*button), Testing::TPic::Normal);
}

// Runs each TEST_P above once per scheme and puts Light or Dark at the end of its name.
INSTANTIATE_TEST_SUITE_P(Schemes, TDerivedStatesFixture, ::testing::Values(TColorScheme::Light, TColorScheme::Dark),
                         [](const auto& info) { return info.param == TColorScheme::Light ? "Light" : "Dark"; });

TEST(DerivedStatesFormFile, TheOptionIsStoredAndNoDerivedPictureIs) {
    Forms::TForm form(nullptr);
    auto* button = new TZAQButton(&form);
    button->SetName("ZAQButton1");
    button->SetParent(&form);
    button->SetDerivedStates(true);
    button->SetPictureNormal(PngPicture(MidTones()).get());
    // Disabled before writing, so that a derived picture is on show and would turn up in the text
    // if the button stored it.
    button->SetEnabled(false);
    const std::vector<std::string> lines = Testing::ObjectLines(Classes::ComponentToText(&form), "ZAQButton1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DerivedStates = True"), lines.end());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("PictureDisable"), std::string::npos) << line;
        EXPECT_EQ(line.find("PictureOver"), std::string::npos) << line;
    }
}

}  // namespace
