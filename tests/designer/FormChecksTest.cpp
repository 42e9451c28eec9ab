// The designer's form checks over small design-state forms: unnamed buttons and entries as the
// accessibility layer names them, captions measured against what each state draws in both schemes,
// controls left out of the tab order, and checking again after a change from the cache.
#include <gtest/gtest.h>

#include <algorithm>

#include "CaptionContrast.h"
#include "ContrastMeasure.h"
#include "DesignerPartsSupport.h"
#include "FormChecks.h"
#include "rtl/TypeInfo.h"
#include "vcl/controls/Messages.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Picture.h"

namespace {

using Designer::TFindingKind;
using Designer::TFormChecks;
using Designer::TFormFinding;

// Buttons of 90 x 30 whose pictures, plain fills the size of the button, are drawn whole: a
// transparent button leaves out the picture's bottom-left colour (all of a plain fill), and an
// opaque one's default border fills its middle over the picture.
constexpr const char* LightPictureButtons =
    "  object LightCaption: TZAQButton\n    Left = 8\n    Top = 8\n    Width = 90\n    Height = 30\n"
    "    Transparent = False\n    DefaultBorder = False\n    Caption = 'Light'\n    Font.Color = clSilver\n    ParentFont = False\n  end\n"
    "  object DarkCaption: TZAQButton\n    Left = 100\n    Top = 8\n    Width = 90\n    Height = 30\n"
    "    Transparent = False\n    DefaultBorder = False\n    Caption = 'Dark'\n    Font.Color = clBlack\n    ParentFont = False\n  end\n";

// A plain picture the size of the button.
void FillPicture(Controls::TControl& button, const char* property, Graphics::TColor color) {
    auto* picture = dynamic_cast<Graphics::TPicture*>(Typinfo::GetObjectProp(&button, property));
    ASSERT_NE(picture, nullptr) << property;
    Graphics::TBitmap bitmap;
    bitmap.SetSize(button.Width(), button.Height());
    bitmap.Canvas().Brush().SetColor(color);
    bitmap.Canvas().FillRect({0, 0, button.Width(), button.Height()});
    picture->Assign(&bitmap);
}

std::vector<TFormFinding> OfKind(const std::vector<TFormFinding>& findings, TFindingKind kind) {
    std::vector<TFormFinding> found;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(found),
                 [kind](const TFormFinding& f) { return f.Kind == kind; });
    return found;
}

std::vector<std::string> Names(const std::vector<TFormFinding>& findings) {
    std::vector<std::string> names;
    for (const TFormFinding& f : findings) names.push_back(f.Component->Name());
    return names;
}

class TFormChecksTest : public DesignerParts::TPackageFixture {
protected:
    std::vector<TFormFinding> Check(Forms::TForm& form) { return Checks.Check(form); }
    TFormChecks Checks;
};

TEST_F(TFormChecksTest, ListsTheControlsAScreenReaderAnnouncesWithoutAName) {
    // Each named by what the accessibility layer reads: a caption, else a hint (an entry: its hint alone).
    auto form = DesignForm(
        "  object GlyphOnly: TZAQButton\n    Width = 30\n    Height = 30\n  end\n"
        "  object Hinted: TZAQButton\n    Left = 40\n    Width = 30\n    Height = 30\n    Hint = 'Open'\n  end\n"
        "  object Captioned: TZAQButton\n    Left = 80\n    Width = 60\n    Height = 30\n    Caption = '&Save'\n"
        "    Font.Color = clBlack\n  end\n"
        "  object Push: TButton\n    Top = 40\n  end\n"
        "  object Entry: TEdit\n    Top = 80\n  end\n"
        "  object HintedEntry: TEdit\n    Top = 110\n    Hint = 'Name'\n  end\n"
        "  object Caption: TLabel\n    Left = 150\n    Top = 80\n  end\n");
    // A glyph does not name a button: the one without a caption has a glyph too.
    auto* glyph = dynamic_cast<Graphics::TBitmap*>(Typinfo::GetObjectProp(Find(*form, "GlyphOnly"), "Glyph"));
    ASSERT_NE(glyph, nullptr);
    glyph->SetSize(16, 16);
    glyph->Canvas().Brush().SetColor(Graphics::clNavy);
    glyph->Canvas().FillRect({2, 2, 14, 14});

    const std::vector<TFormFinding> unnamed = OfKind(Check(*form), TFindingKind::UnnamedControl);
    EXPECT_EQ(Names(unnamed), (std::vector<std::string>{"GlyphOnly", "Push", "Entry"}));
    for (const TFormFinding& finding : unnamed) {
        const auto& control = dynamic_cast<const Controls::TControl&>(*finding.Component);
        EXPECT_EQ(control.DescribeAccessible().Name, "") << "the check and the bus agree";
        EXPECT_NE(finding.Message.find(control.Name()), std::string::npos) << finding.Message;
    }
    EXPECT_NE(unnamed[0].Message.find("button"), std::string::npos) << unnamed[0].Message;
    EXPECT_NE(unnamed[2].Message.find("Hint"), std::string::npos) << unnamed[2].Message;
}

TEST_F(TFormChecksTest, ListsALightCaptionOnALightPictureWithItsStateAndScheme) {
    // A standard button's face is light in the light scheme too.
    auto form = DesignForm(std::string(LightPictureButtons) +
                           "  object PaleButton: TButton\n    Top = 50\n    Caption = 'Pale'\n    Font.Color = clSilver\n"
                           "    ParentFont = False\n  end\n"
                           "  object PlainButton: TButton\n    Top = 90\n    Caption = 'Plain'\n  end\n");
    for (const char* name : {"LightCaption", "DarkCaption"}) FillPicture(*Find(*form, name), "PictureNormal", 0xE0F0FF);

    const std::vector<TFormFinding> low = OfKind(Check(*form), TFindingKind::CaptionContrast);
    ASSERT_EQ(Names(low), (std::vector<std::string>{"LightCaption", "PaleButton"}));
    EXPECT_EQ(low[1].Scheme, "light") << low[1].Message;
    EXPECT_LT(low[0].Contrast, 2.0);
    EXPECT_GT(low[0].Contrast, 1.0);
    EXPECT_FALSE(low[0].State.empty());
    EXPECT_TRUE(low[0].Scheme == "light" || low[0].Scheme == "dark") << low[0].Scheme;
    EXPECT_NE(low[0].Message.find(low[0].State), std::string::npos) << low[0].Message;
    EXPECT_NE(low[0].Message.find(low[0].Scheme + " scheme"), std::string::npos) << low[0].Message;
    EXPECT_EQ(Graphics::CurrentColorScheme(), Graphics::TColorScheme::Light) << "the scheme is left as it was";
}

TEST_F(TFormChecksTest, FindsTheStateWhosePictureTheCaptionDoesNotReadOn) {
    // Black reads on the light normal picture but not on a dark picture shown while pressed.
    auto form = DesignForm(LightPictureButtons);
    Controls::TControl* button = Find(*form, "DarkCaption");
    FillPicture(*button, "PictureNormal", 0xE0F0FF);
    FillPicture(*button, "PictureClick", 0x202020);

    const std::vector<TFormFinding> low = OfKind(Check(*form), TFindingKind::CaptionContrast);
    ASSERT_EQ(Names(low), (std::vector<std::string>{"LightCaption", "DarkCaption"}));
    EXPECT_EQ(low[1].State, "pressed") << low[1].Message;
    EXPECT_LT(low[1].Contrast, 1.5);
}

TEST_F(TFormChecksTest, MeasuresTheCaptionAgainstThePictureNotTheGlyph) {
    // Without its caption the glyph below it is centred, over the lower half of the caption's line,
    // where an underscore's ink lies: not what it reads on.
    auto form = DesignForm(
        "  object WithGlyph: TZAQButton\n    Width = 60\n    Height = 60\n    Layout = blGlyphBottom\n    Spacing = 0\n"
        "    Transparent = False\n    DefaultBorder = False\n    Caption = '___'\n    Font.Color = clBlack\n"
        "    ParentFont = False\n  end\n");
    Controls::TControl* button = Find(*form, "WithGlyph");
    FillPicture(*button, "PictureNormal", 0xE0F0FF);
    auto* glyph = dynamic_cast<Graphics::TBitmap*>(Typinfo::GetObjectProp(button, "Glyph"));
    ASSERT_NE(glyph, nullptr);
    glyph->SetSize(44, 44);
    glyph->Canvas().Brush().SetColor(Graphics::clWhite);  // the bottom-left colour, left out
    glyph->Canvas().FillRect({0, 0, 44, 44});
    glyph->Canvas().Brush().SetColor(Graphics::clBlack);
    glyph->Canvas().FillRect({0, 0, 44, 43});
    const std::vector<TFormFinding> low = OfKind(Check(*form), TFindingKind::CaptionContrast);
    EXPECT_TRUE(low.empty()) << low.front().Message;
}

// A form that counts the scheme changes it is told of.
class TSchemeWatcher : public Forms::TForm {
public:
    TSchemeWatcher() : Forms::TForm(nullptr) {}
    void Dispatch(Messages::TMessage& message) override {
        if (message.Msg == Messages::CM_SYSCOLORCHANGE) ++Told;
        Forms::TForm::Dispatch(message);
    }
    int Told = 0;
};

TEST_F(TFormChecksTest, SwitchesTheSchemeOnceEachWayHoweverManyButtonsItMeasures) {
    TSchemeWatcher watcher;
    watcher.Show();
    auto form = DesignForm(std::string(LightPictureButtons) +
                           "  object Third: TButton\n    Top = 50\n    Caption = 'Third'\n  end\n");
    Check(*form);
    EXPECT_EQ(watcher.Told, 2) << "to the dark scheme and back";
    watcher.Told = 0;
    Check(*form);
    EXPECT_EQ(watcher.Told, 0) << "nothing changed, nothing painted";
}

TEST_F(TFormChecksTest, SaysWhenACaptionCannotBeMeasured) {
    auto form = DesignForm("  object Huge: TButton\n    Width = 60000\n    Height = 60000\n    Caption = 'Big'\n  end\n");
    const std::vector<TFormFinding> low = OfKind(Check(*form), TFindingKind::CaptionContrast);
    ASSERT_EQ(Names(low), std::vector<std::string>{"Huge"});
    EXPECT_NE(low[0].Message.find("cannot be measured"), std::string::npos) << low[0].Message;
}

TEST_F(TFormChecksTest, ChecksTheDisabledStateOnlyWhenAsked) {
    // A disabled caption is drawn in the scheme's shadow colours, whatever its font's colour: grey
    // on the light picture.
    auto form = DesignForm(LightPictureButtons);
    delete Find(*form, "LightCaption");
    FillPicture(*Find(*form, "DarkCaption"), "PictureNormal", 0xE0F0FF);
    EXPECT_TRUE(OfKind(Check(*form), TFindingKind::CaptionContrast).empty());
    Checks.SetDisabledChecked(true);
    const std::vector<TFormFinding> low = OfKind(Check(*form), TFindingKind::CaptionContrast);
    ASSERT_EQ(Names(low), std::vector<std::string>{"DarkCaption"});
    EXPECT_EQ(low[0].State, "disabled");
}

TEST_F(TFormChecksTest, ListsControlsThatTakeTheFocusButNoKeyReaches) {
    auto form = DesignForm(
        "  object Reached: TEdit\n    Hint = 'a'\n  end\n"
        "  object NoTabStop: TEdit\n    Top = 30\n    Hint = 'b'\n    TabStop = False\n  end\n"
        "  object OffTheForm: TEdit\n    Left = 400\n    Top = 60\n    Hint = 'c'\n  end\n"
        "  object Box: TScrollBox\n    Left = 100\n    Width = 90\n    Height = 60\n"
        "    object ScrolledTo: TEdit\n      Top = 300\n      Hint = 'd'\n    end\n  end\n"
        "  object SpeedButton: TZAQButton\n    Top = 90\n    Caption = 'Go'\n    Font.Color = clBlack\n  end\n"
        "  object Text: TLabel\n    Top = 120\n  end\n");
    const std::vector<TFormFinding> left = OfKind(Check(*form), TFindingKind::LeftOutOfTabOrder);
    EXPECT_EQ(Names(left), (std::vector<std::string>{"NoTabStop", "OffTheForm"}));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NE(left[0].Message.find("TabStop"), std::string::npos) << left[0].Message;
}

TEST_F(TFormChecksTest, ChecksAgainOnlyWhatChangedAndAgreesWithAFreshRun) {
    auto form = DesignForm(std::string(LightPictureButtons) +
                           "  object Entry: TEdit\n    Top = 80\n  end\n"
                           "  object Other: TZAQButton\n    Top = 110\n    Width = 30\n    Height = 30\n  end\n");
    for (const char* name : {"LightCaption", "DarkCaption"}) FillPicture(*Find(*form, name), "PictureNormal", 0xE0F0FF);
    Check(*form);
    EXPECT_EQ(Checks.Rechecked(), 4);
    Check(*form);
    EXPECT_EQ(Checks.Rechecked(), 0);

    // The dark caption made light: that button alone is checked again.
    Find(*form, "DarkCaption")->Font()->SetColor(Graphics::clSilver);
    const std::vector<TFormFinding> cached = Check(*form);
    EXPECT_EQ(Checks.Rechecked(), 1);
    EXPECT_EQ(Names(OfKind(cached, TFindingKind::CaptionContrast)),
              (std::vector<std::string>{"LightCaption", "DarkCaption"}));

    TFormChecks fresh;
    fresh.SetCaching(false);
    EXPECT_EQ(fresh.Check(*form), cached);
    EXPECT_EQ(fresh.Check(*form), cached);
    EXPECT_EQ(fresh.Rechecked(), 4) << "without the cache everything is checked each time";

    // A component freed is forgotten; the others still come from the cache.
    delete Find(*form, "Other");
    const std::vector<TFormFinding> after = Check(*form);
    EXPECT_EQ(Checks.Rechecked(), 0);
    EXPECT_EQ(after, fresh.Check(*form));
}

TEST(ContrastMeasure, FollowsWcagTwo) {
    using Designer::TContrastMeasure;
    EXPECT_NEAR(TContrastMeasure::ContrastRatio(TContrastMeasure::RelativeLuminance(0xFFFFFF),
                                                TContrastMeasure::RelativeLuminance(0x000000)),
                21.0, 1e-9);
    // #777777 on white is the known 4.48:1, just failing.
    EXPECT_NEAR(TContrastMeasure::ContrastRatio(TContrastMeasure::RelativeLuminance(0x777777),
                                                TContrastMeasure::RelativeLuminance(0xFFFFFF)),
                4.48, 0.01);
    // Text drawn in blue over a picture all white but its last pixel: the white holds the median,
    // which decides against the pure blue core, and a pixel that the other colour leaves as it was
    // is text all the same.
    Graphics::TPixelImage under(6, 1, Graphics::OpaqueAlpha | 0xFFFFFF);
    under.SetPixel(5, 0, Graphics::OpaqueAlpha);
    Graphics::TPixelImage text = under, other = under;
    for (int x : {1, 2, 3, 5}) {
        text.SetPixel(x, 0, Graphics::OpaqueAlpha | 0x0000FF);
        other.SetPixel(x, 0, Graphics::OpaqueAlpha | 0xFFFFFF);
    }
    const double blueOnWhite = TContrastMeasure::ContrastRatio(TContrastMeasure::RelativeLuminance(0x0000FF), 1.0);
    const std::optional<double> contrast = TContrastMeasure::CaptionContrast({text, other, under, under});
    ASSERT_TRUE(contrast.has_value());
    EXPECT_NEAR(*contrast, blueOnWhite, 1e-9);
    // A caption whose colour shows nowhere (drawn in colours of its own) is told from the picture.
    EXPECT_NEAR(TContrastMeasure::CaptionContrast({text, text, under, under}).value_or(0), blueOnWhite, 1e-9);
    EXPECT_FALSE(TContrastMeasure::CaptionContrast({under, under, under, under}).has_value()) << "no text drawn";
    // The background is the picture alone: a glyph moved under the text when the caption went does not count.
    Graphics::TPixelImage glyphMoved = under;
    for (int x : {1, 2, 3}) glyphMoved.SetPixel(x, 0, Graphics::OpaqueAlpha | 0x0000FF);
    EXPECT_NEAR(TContrastMeasure::CaptionContrast({text, other, glyphMoved, under}).value_or(0), blueOnWhite, 1e-9);
}

}  // namespace
