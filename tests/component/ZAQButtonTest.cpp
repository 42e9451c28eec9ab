// The picture button as a model: its defaults, which setters ask for a repaint, what it writes to and
// reads from a form file, Loaded, its palette, its destruction and the type information of its unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "ButtonGlyph.h"
#include "FormTextLines.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/Writer.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/Form.h"

namespace {

using namespace Zaqbutton;
using Controls::TControlStyle;
using Testing::ObjectLines;
using Testing::TCountingButton;
using Testing::TPic;

// Expected both from Author() and, in quotes, in the written form text.
const char* const AuthorText = "Written by ZAQ";

std::string Text(int value) { return std::to_string(value); }
// A bare const char* passed to Text would land here, since pointer to bool is a standard
// conversion and is preferred to building a std::string. Text must therefore be wrapped in
// std::string first, as the Author row below does.
std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(const std::string& value) { return value; }

// Every pixel has the same colour, so a test that needs to tell frames or positions apart must set
// a pixel of its own. The caller owns the result.
std::unique_ptr<Graphics::TBitmap> FilledBitmap(int width, int height, Graphics::TPixel fill) {
    auto bitmap = std::make_unique<Graphics::TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->MutableImage().Fill(fill);
    bitmap->Modified();
    return bitmap;
}

// ---- Defaults ----

TEST(ZAQButtonModel, ANewButtonStartsWithItsDefaults) {
    TZAQButton b(nullptr);
    // Both sides are kept as text so that numbers, flags and strings fit in one table and a
    // failure can name its property.
    struct TDefault {
        const char* Property;
        std::string Actual, Expected;
    };
    // The whole table is evaluated before the first comparison. That is why the last row tests
    // GetGlyph() for null itself: the row above can report a missing glyph only if building the
    // table didn't crash. The ControlStyle row compares the whole set, so an extra flag such as
    // csOpaque fails as surely as a missing one.
    const TDefault defaults[] = {
        {"Left", Text(b.Left()), "0"},
        {"Top", Text(b.Top()), "0"},
        {"Width", Text(b.Width()), "23"},
        {"Height", Text(b.Height()), "22"},
        {"Spacing", Text(b.Spacing()), "4"},
        {"Margin", Text(b.Margin()), "-1"},
        {"Layout", Text(static_cast<int>(b.Layout())), Text(static_cast<int>(blGlyphLeft))},
        {"Transparent", Text(b.Transparent()), "True"},
        {"DefaultBorder", Text(b.DefaultBorder()), "True"},
        {"DownImageOffset", Text(b.DownImageOffset()), "1"},
        {"DownImageRightOffset", Text(b.DownImageRightOffset()), "0"},
        {"NumGlyphs", Text(b.GetNumGlyphs()), "1"},
        {"Color", Text(static_cast<int>(b.Color())), Text(static_cast<int>(Graphics::clBtnFace))},
        {"ControlStyle is exactly {csCaptureMouse, csDoubleClicks, csReplicatable}",
         Text(b.ControlStyle() == TControlStyle{Controls::csCaptureMouse, Controls::csDoubleClicks,
                                                 Controls::csReplicatable}),
         "True"},
        {"Author", Text(std::string(b.Author())), AuthorText},
        {"ParentFont", Text(b.ParentFont()), "True"},
        {"GroupIndex", Text(b.GroupIndex()), "0"},
        {"Down", Text(b.Down()), "False"},
        {"AllowAllUp", Text(b.AllowAllUp()), "False"},
        {"Flat", Text(b.Flat()), "False"},
        {"Stretch", Text(b.Stretch()), "False"},
        {"Center", Text(b.Center()), "False"},
        {"Proportional", Text(b.Proportional()), "False"},
        {"IncrementalDisplay", Text(b.IncrementalDisplay()), "False"},
        {"CaptionMargin", Text(b.CaptionMargin()), "0"},
        {"ButtonState is bsUp", Text(b.ButtonState() == bsUp), "True"},
        {"PictureNormal empty", Text(b.PictureNormal()->Graphic() == nullptr), "True"},
        {"PictureOver empty", Text(b.PictureOver()->Graphic() == nullptr), "True"},
        {"PictureClick empty", Text(b.PictureClick()->Graphic() == nullptr), "True"},
        {"PictureDisable empty", Text(b.PictureDisable()->Graphic() == nullptr), "True"},
        {"shown picture empty", Text(b.ShownPicture()->Graphic() == nullptr), "True"},
        {"Glyph present", Text(b.GetGlyph() != nullptr), "True"},
        {"Glyph empty", Text(b.GetGlyph() && b.GetGlyph()->Empty()), "True"},
    };
    for (const TDefault& d : defaults) EXPECT_EQ(d.Actual, d.Expected) << d.Property;
    // The four state pictures and the shown one are separate objects.
    const std::set<const void*> pictures{b.PictureNormal(), b.PictureOver(), b.PictureClick(), b.PictureDisable(),
                                         b.ShownPicture()};
    // The set holds addresses, so two properties returning the same object would collapse into one
    // entry and leave fewer than five.
    EXPECT_EQ(pictures.size(), 5u);
}

// ---- Setters: which ask for a repaint ----

struct TSetterCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* Name;
    // Brings the button to a starting point other than its defaults. Repaints it asks for are not
    // counted.
    void (*Prepare)(TZAQButton&);  // may be null
    void (*Set)(TZAQButton&);
    std::string (*Read)(const TZAQButton&);
    const char* Expected;
    // Whether at least one repaint is asked for. The exact number is not part of the rule.
    bool Invalidates;
};

// GoogleTest finds this through the parameter's namespace, so it must stay beside the struct.
// Without it, failures would print the struct's raw bytes.
void PrintTo(const TSetterCase& c, std::ostream* os) { *os << c.Name; }

class SetterTable : public ::testing::TestWithParam<TSetterCase> {};

TEST_P(SetterTable, StoresAndAsksForARepaintAsItsRuleSays) {
    const TSetterCase& c = GetParam();
    TCountingButton b(nullptr);
    if (c.Prepare) c.Prepare(b);
    // Must come after Prepare and before Set. In MarginBelowMinusOneIgnored, Prepare moves the
    // margin from -1 to 20, and that repaint would otherwise be charged to the ignored
    // SetMargin(-2).
    b.ResetCounts();
    c.Set(b);
    // The left side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(c.Read(b), c.Expected);
    EXPECT_EQ(b.Invalidates > 0, c.Invalidates) << b.Invalidates << " invalidates";
}

// The readers turn each property into text with one common signature, so that a single test body
// can check them all through the Read pointer.
std::string ReadSpacing(const TZAQButton& b) { return Text(b.Spacing()); }
std::string ReadMargin(const TZAQButton& b) { return Text(b.Margin()); }
std::string ReadFlat(const TZAQButton& b) { return Text(b.Flat()); }
std::string ReadLayout(const TZAQButton& b) { return Text(static_cast<int>(b.Layout())); }
std::string ReadTransparent(const TZAQButton& b) { return Text(b.Transparent()); }
std::string ReadCaptionMargin(const TZAQButton& b) { return Text(b.CaptionMargin()); }
std::string ReadDefaultBorder(const TZAQButton& b) { return Text(b.DefaultBorder()); }
std::string ReadDownImageOffset(const TZAQButton& b) { return Text(b.DownImageOffset()); }
std::string ReadDownImageRightOffset(const TZAQButton& b) { return Text(b.DownImageRightOffset()); }
std::string ReadNumGlyphs(const TZAQButton& b) { return Text(b.GetNumGlyphs()); }
std::string ReadAuthor(const TZAQButton& b) { return b.Author(); }
// The width stands for the whole glyph: 0 while it is empty, 12 once the 12 by 12 bitmap is set.
std::string ReadGlyphWidth(const TZAQButton& b) { return Text(b.GetGlyph()->Width()); }

// The bitmap is gone when this returns, so the button can't rely on the pointer it was given.
void SetEmptyGlyph(TZAQButton& b) {
    Graphics::TBitmap empty;
    b.SetGlyph(&empty);
}

// The "Same" rows set the value a new button already has, so they depend on the defaults checked
// above: spacing 4, margin -1, one glyph. Limits apply before the comparison: 7 glyphs become 4,
// which differs from 1 and repaints, while 9 on a button that already has 4 also becomes 4 and
// does not. The lambdas capture nothing, which lets them convert to the plain function pointers of
// TSetterCase.
const TSetterCase SetterCases[] = {
    {"SpacingSame", nullptr, [](TZAQButton& b) { b.SetSpacing(4); }, ReadSpacing, "4", false},
    {"SpacingNew", nullptr, [](TZAQButton& b) { b.SetSpacing(-7); }, ReadSpacing, "-7", true},
    {"FlatSame", nullptr, [](TZAQButton& b) { b.SetFlat(false); }, ReadFlat, "False", false},
    {"FlatNew", nullptr, [](TZAQButton& b) { b.SetFlat(true); }, ReadFlat, "True", true},
    {"LayoutSame", nullptr, [](TZAQButton& b) { b.SetLayout(blGlyphLeft); }, ReadLayout, "0", false},
    {"LayoutNew", nullptr, [](TZAQButton& b) { b.SetLayout(blGlyphBottom); }, ReadLayout, "3", true},
    {"MarginSame", nullptr, [](TZAQButton& b) { b.SetMargin(-1); }, ReadMargin, "-1", false},
    {"MarginNew", nullptr, [](TZAQButton& b) { b.SetMargin(20); }, ReadMargin, "20", true},
    {"MarginBelowMinusOneIgnored", [](TZAQButton& b) { b.SetMargin(20); }, [](TZAQButton& b) { b.SetMargin(-2); },
     ReadMargin, "20", false},
    {"MarginMinusOneFromTwenty", [](TZAQButton& b) { b.SetMargin(20); }, [](TZAQButton& b) { b.SetMargin(-1); },
     ReadMargin, "-1", true},
    {"TransparentSame", nullptr, [](TZAQButton& b) { b.SetTransparent(true); }, ReadTransparent, "True", false},
    {"TransparentNew", nullptr, [](TZAQButton& b) { b.SetTransparent(false); }, ReadTransparent, "False", true},
    {"CaptionMarginSame", nullptr, [](TZAQButton& b) { b.SetCaptionMargin(0); }, ReadCaptionMargin, "0", false},
    {"CaptionMarginNew", nullptr, [](TZAQButton& b) { b.SetCaptionMargin(-3); }, ReadCaptionMargin, "-3", true},
    {"DefaultBorderSame", nullptr, [](TZAQButton& b) { b.SetDefaultBorder(true); }, ReadDefaultBorder, "True", false},
    {"DefaultBorderNew", nullptr, [](TZAQButton& b) { b.SetDefaultBorder(false); }, ReadDefaultBorder, "False", true},
    // These two repaint without comparing.
    {"DownImageOffsetSame", nullptr, [](TZAQButton& b) { b.SetDownImageOffset(1); }, ReadDownImageOffset, "1", true},
    {"DownImageOffsetNew", nullptr, [](TZAQButton& b) { b.SetDownImageOffset(-2); }, ReadDownImageOffset, "-2", true},
    {"DownImageRightOffsetSame", nullptr, [](TZAQButton& b) { b.SetDownImageRightOffset(0); },
     ReadDownImageRightOffset, "0", true},
    {"DownImageRightOffsetNew", nullptr, [](TZAQButton& b) { b.SetDownImageRightOffset(5); },
     ReadDownImageRightOffset, "5", true},
    {"NumGlyphsSame", nullptr, [](TZAQButton& b) { b.SetNumGlyphs(1); }, ReadNumGlyphs, "1", false},
    {"NumGlyphsNew", nullptr, [](TZAQButton& b) { b.SetNumGlyphs(3); }, ReadNumGlyphs, "3", true},
    {"NumGlyphsAboveFourBecomesFour", nullptr, [](TZAQButton& b) { b.SetNumGlyphs(7); }, ReadNumGlyphs, "4", true},
    {"NumGlyphsAboveFourWhenFourAlready", [](TZAQButton& b) { b.SetNumGlyphs(4); },
     [](TZAQButton& b) { b.SetNumGlyphs(9); }, ReadNumGlyphs, "4", false},
    // SetGlyph repaints whether or not anything changed.
    {"GlyphEmptyOnEmpty", nullptr, SetEmptyGlyph, ReadGlyphWidth, "0", true},
    {"GlyphNew", nullptr,
     [](TZAQButton& b) { b.SetGlyph(FilledBitmap(12, 12, Graphics::MakePixel(1, 2, 3)).get()); }, ReadGlyphWidth,
     "12", true},
    {"AuthorIgnored", nullptr, [](TZAQButton& b) { b.SetAuthor("Someone else"); }, ReadAuthor, AuthorText, false},
    {"AuthorEmptyIgnored", nullptr, [](TZAQButton& b) { b.SetAuthor(""); }, ReadAuthor, AuthorText, false},
};

// The generator names each test after its row, so a failure shows the row's name instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Setters, SetterTable, ::testing::ValuesIn(SetterCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ZAQButtonModel, TransparentFalseMakesTheButtonOpaqueAtOnceWithoutAPicture) {
    TZAQButton b(nullptr);
    // The point of the test is that opacity follows Transparent even with nothing to show, so it
    // first makes sure that no picture is there.
    ASSERT_EQ(b.ShownPicture()->Graphic(), nullptr);
    b.SetTransparent(false);
    EXPECT_TRUE(b.ControlStyle().Contains(Controls::csOpaque));
    b.SetTransparent(true);
    EXPECT_FALSE(b.ControlStyle().Contains(Controls::csOpaque));
    // Only csOpaque may come and go. A setter that rebuilt the whole style would lose this flag.
    EXPECT_TRUE(b.ControlStyle().Contains(Controls::csReplicatable));
}

// ---- Form files ----

// The property names among an object's lines (binary data continues on lines without " = ").
std::vector<std::string> PropertyNames(const std::vector<std::string>& lines) {
    // Cuts each line at its first " = ", so "Left = 0" gives "Left", and a later " = " inside a
    // value does no harm. The order of the lines is kept, since callers compare it with the
    // published order.
    std::vector<std::string> names;
    for (const std::string& line : lines)
        if (const auto at = line.find(" = "); at != std::string::npos) names.push_back(line.substr(0, at));
    return names;
}

// The form is the owner and frees the button, so the returned pointer is good only while the form
// lives.
TZAQButton* NewButtonOn(Forms::TForm& form, const char* name) {
    auto* b = new TZAQButton(&form);
    b->SetName(name);
    b->SetParent(&form);
    return b;
}

// The form has no owner, so it lasts as long as the returned pointer, and so do the buttons found
// on it.
std::unique_ptr<Forms::TForm> ReadForm(const std::string& text) {
    auto form = std::make_unique<Forms::TForm>(nullptr);
    Classes::ReadRootComponent(Classes::ParseTextForm(text), form.get());
    return form;
}

// Null when the name is missing or belongs to another class. Tests assert on that before they use
// the result.
TZAQButton* ButtonOf(const Forms::TForm& form, const char* name = "ZAQButton1") {
    return dynamic_cast<TZAQButton*>(form.FindComponent(name));
}

TEST(ZAQButtonFormFile, ANewButtonWritesItsBoundsColorAndAuthorOnly) {
    Forms::TForm form(nullptr);
    NewButtonOn(form, "ZAQButton1");
    // The bounds, the color and the author are written even at the values a new button starts
    // with. Properties such as Spacing, at 4, are left out. The whole list is compared, so an
    // extra line or another order fails too.
    const std::vector<std::string> expected{"Left = 0",     "Top = 0", "Width = 23", "Height = 22", "Color = clBtnFace",
                                            "Author = 'Written by ZAQ'"};
    EXPECT_EQ(ObjectLines(Classes::ComponentToText(&form), "ZAQButton1"), expected);
}

// Every published property of the button away from its default.
void GiveManyValues(TZAQButton& b) {
    b.SetBounds(12, 8, 80, 40);
    b.SetTag(7);
    b.SetHint("Press me");
    b.SetAllowAllUp(true);
    b.SetAnchors({Controls::akLeft, Controls::akTop, Controls::akRight});
    b.SetColor(0x00336699);
    // The group is set before Down, the same order in which the two are written and read back.
    b.SetGroupIndex(3);
    b.SetDown(true);
    b.SetCaption("&Go");
    b.SetEnabled(false);
    b.SetFlat(true);
    b.SetParentFont(false);
    b.Font()->SetSize(11);
    // At 32 by 16 the bitmap divides into two square frames, so SetGlyph sets the count to 2
    // without a call to SetNumGlyphs. The blue pixel at x = 20 lies in the second frame, which
    // shows that the full width is stored and not just the first frame.
    auto glyph = FilledBitmap(32, 16, Graphics::MakePixel(200, 10, 10));
    glyph->MutableImage().SetPixel(20, 3, Graphics::MakePixel(0, 0, 255));
    b.SetGlyph(glyph.get());
    b.SetLayout(blGlyphBottom);
    b.SetMargin(2);
    // Setting ShowHint also makes ParentShowHint differ from its default, so both names appear in
    // the written form.
    b.SetShowHint(true);
    b.SetSpacing(-1);
    b.SetTransparent(false);
    b.SetVisible(false);
    b.SetPictureNormal(Testing::StatePicture(TPic::Normal).get());
    b.SetPictureOver(Testing::StatePicture(TPic::Over).get());
    b.SetPictureClick(Testing::StatePicture(TPic::Click).get());
    b.SetPictureDisable(Testing::StatePicture(TPic::Disable).get());
    b.SetStretch(true);
    b.SetCenter(true);
    b.SetProportional(true);
    b.SetIncrementalDisplay(true);
    b.SetCaptionMargin(3);
    b.SetDownImageOffset(2);
    b.SetDownImageRightOffset(-1);
    b.SetDefaultBorder(false);
}

// The values go from the form to text, to a second form, to binary and to a third form, which is
// written as text again. Each form is filled from the one before, so a value lost at any step
// breaks a comparison with the first text.
TEST(ZAQButtonFormFile, ManyValuesSurviveTextAndBinaryRoundTrips) {
    Forms::TForm form(nullptr);
    GiveManyValues(*NewButtonOn(form, "ZAQButton1"));
    const std::string text = Classes::ComponentToText(&form);

    // The values were written, in published order.
    std::vector<std::string> names;
    // The font's own lines are skipped: the list below covers the button's properties, not those
    // of its font. Searching backwards from position 0 makes this a test for a prefix.
    for (const std::string& name : PropertyNames(ObjectLines(text, "ZAQButton1")))
        if (name.rfind("Font.", 0) != 0) names.push_back(name);
    // Follows the published order and not the order of the setters above. NumGlyphs is there
    // because detection made it 2, and Author because it is written even when untouched.
    const std::vector<std::string> expectedNames{
        "Tag", "Left", "Top", "Width", "Height", "Hint", "AllowAllUp", "Anchors", "Color", "GroupIndex", "Down",
        "Caption", "Enabled", "Flat", "Glyph.Data", "Layout", "Margin", "NumGlyphs", "ParentFont", "ParentShowHint",
        "ShowHint", "Spacing", "Transparent", "Visible", "PictureNormal.Data", "PictureOver.Data", "PictureClick.Data",
        "PictureDisable.Data", "Stretch", "Center", "Proportional", "IncrementalDisplay", "Author", "CaptionMargin",
        "DownImageOffset", "DownImageRightOffset", "DefaultBorder"};
    EXPECT_EQ(names, expectedNames) << text;

    const auto fromText = ReadForm(text);
    EXPECT_EQ(Classes::ComponentToText(fromText.get()), text);

    // Written from the form that was read from text, not from the first one, so the two formats
    // are tested in a chain.
    const std::vector<std::uint8_t> binary = Classes::ComponentToBinary(fromText.get());
    Forms::TForm fromBinary(nullptr);
    Classes::ReadComponentResFromBytes(binary.data(), binary.size(), &fromBinary);
    EXPECT_EQ(Classes::ComponentToText(&fromBinary), text);

    // A few values checked on the object itself, beyond the text.
    const TZAQButton* b = ButtonOf(fromBinary);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(b->GetNumGlyphs(), 2);
    EXPECT_EQ(b->GetGlyph()->Image().Pixel(20, 3), Graphics::MakePixel(0, 0, 255));
    // The button is down and disabled at this point, yet the normal picture is the one shown after
    // loading.
    EXPECT_EQ(Testing::ShownPic(*b), TPic::Normal);
    // The state picture is recognised by its width, so this also shows that the four pictures were
    // not mixed up on the way.
    EXPECT_EQ(b->PictureDisable()->Width(), Testing::PictureWidth(TPic::Disable));
}

// Detection belongs to assigning a glyph, not to reading one. If reading detected frames as well,
// a count set by hand would be lost each time the form is loaded.
TEST(ZAQButtonFormFile, AStoredGlyphKeepsTheStoredFrameCountWhileAssigningItDetectsFrames) {
    Forms::TForm form(nullptr);
    TZAQButton* written = NewButtonOn(form, "ZAQButton1");
    written->SetGlyph(FilledBitmap(64, 16, Graphics::MakePixel(0, 128, 0)).get());
    // A 64 by 16 bitmap holds four 16 by 16 frames.
    ASSERT_EQ(written->GetNumGlyphs(), 4);
    // Puts the count back to its default, so NumGlyphs is not written. The reader then gets glyph
    // data without any count, which is the hard case.
    written->SetNumGlyphs(1);
    const std::string text = Classes::ComponentToText(&form);
    const std::vector<std::string> names = PropertyNames(ObjectLines(text, "ZAQButton1"));
    ASSERT_NE(std::find(names.begin(), names.end(), "Glyph.Data"), names.end()) << text;
    // Makes sure the text really leaves the count out. Otherwise the 1 read back below could have
    // come from the file.
    ASSERT_EQ(std::find(names.begin(), names.end(), "NumGlyphs"), names.end()) << text;

    const auto read = ReadForm(text);
    TZAQButton* b = ButtonOf(*read);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetGlyph()->Width(), 64);
    // The bitmap is still 64 wide, so detection would have given 4 here.
    EXPECT_EQ(b->GetNumGlyphs(), 1);
    Graphics::TBitmap same;
    // A separate copy is assigned, so SetGlyph is not handed the button's own bitmap as its
    // source.
    same.Assign(b->GetGlyph());
    b->SetGlyph(&same);
    EXPECT_EQ(b->GetNumGlyphs(), 4);
}

// Loaded builds the glyph image of the enable state and shows the normal picture whatever that state.
struct TLoadedCase {
    const char* Name;
    bool Enabled;
    // After reading, the glyph painter must have an image for Built and none for NotBuilt.
    TButtonState Built, NotBuilt;
};

void PrintTo(const TLoadedCase& c, std::ostream* os) { *os << c.Name; }

class LoadedTable : public ::testing::TestWithParam<TLoadedCase> {};

TEST_P(LoadedTable, BuildsTheEnableStateImageAndShowsTheNormalPicture) {
    const TLoadedCase& c = GetParam();
    Forms::TForm form(nullptr);
    TZAQButton* written = NewButtonOn(form, "ZAQButton1");
    written->SetGlyph(FilledBitmap(16, 16, Graphics::MakePixel(0, 0, 160)).get());
    written->SetPictureNormal(Testing::StatePicture(TPic::Normal).get());
    // Stored in both cases, so that showing the disabled picture by mistake after loading would be
    // possible and noticed.
    written->SetPictureDisable(Testing::StatePicture(TPic::Disable).get());
    written->SetEnabled(c.Enabled);

    const auto read = ReadForm(Classes::ComponentToText(&form));
    const TZAQButton* b = ButtonOf(*read);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Enabled(), c.Enabled);
    EXPECT_EQ(Testing::ShownPic(*b), TPic::Normal);
    // Nothing has painted the form that was read, so an image found here was built while loading.
    // StateIndex gives -1 for a state whose image has not been built.
    EXPECT_GE(b->GlyphPainter()->StateIndex(c.Built), 0);
    EXPECT_EQ(b->GlyphPainter()->StateIndex(c.NotBuilt), -1);
}

// The two rows mirror each other: the state built for an enabled button is the one that must be
// absent for a disabled button.
INSTANTIATE_TEST_SUITE_P(Loaded, LoadedTable,
                         ::testing::Values(TLoadedCase{"Enabled", true, bsUp, bsDisabled},
                                           TLoadedCase{"Disabled", false, bsDisabled, bsUp}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Palette ----

std::unique_ptr<Graphics::TBitmap> PaletteBitmap(int width, int height) {
    // The fill colour is also the first palette entry, so every pixel has an exact match in the
    // palette.
    auto bitmap = FilledBitmap(width, height, Graphics::MakePixel(10, 20, 30));
    bitmap->SetPixelFormat(Graphics::TPixelFormat::pf8bit);
    bitmap->SetPaletteEntries({Graphics::MakePixel(10, 20, 30), Graphics::MakePixel(250, 250, 250)});
    return bitmap;
}

TEST(ZAQButtonModel, GetPaletteReportsTheGlyphPaletteOnly) {
    struct TCase {
        const char* Name;
        bool EightBitGlyph, EightBitPicture;
    };
    // The last case is the telling one: an 8-bit picture brings a palette of its own, which the
    // button must not report.
    for (const TCase& c : {TCase{"8-bit glyph", true, false}, TCase{"24-bit glyph", false, false},
                           TCase{"24-bit glyph, 8-bit picture", false, true}}) {
        TZAQButton b(nullptr);
        auto glyph = c.EightBitGlyph ? PaletteBitmap(16, 16) : FilledBitmap(16, 16, Graphics::MakePixel(1, 2, 3));
        // Set explicitly, so the case doesn't depend on the format a new bitmap starts with.
        if (!c.EightBitGlyph) glyph->SetPixelFormat(Graphics::TPixelFormat::pf24bit);
        b.SetGlyph(glyph.get());
        if (c.EightBitPicture) {
            Graphics::TPicture picture;
            picture.SetGraphic(PaletteBitmap(23, 22).get());
            b.SetPictureNormal(&picture);
            // The shown picture must really have a palette. Without this check, the 0 expected
            // below could simply mean that there was none to report.
            ASSERT_NE(b.ShownPicture()->Graphic()->Palette(), 0u) << c.Name;
        }
        if (c.EightBitGlyph) {
            EXPECT_NE(b.GetPalette(), 0u) << c.Name;
            // The button hands out the glyph's own palette handle, not that of a copy.
            EXPECT_EQ(b.GetPalette(), b.GetGlyph()->Palette()) << c.Name;
        } else {
            EXPECT_EQ(b.GetPalette(), 0u) << c.Name;
        }
    }
}

// ---- Destruction ----

enum class TFirstFreed { Form, Button };

// OwnedByForm decides who frees the button and OnPanel decides which control has it as a child.
// The two are independent, so a button can be a child on the form without being freed by it.
struct TDestructionCase {
    const char* Name;
    bool OwnedByForm;
    bool OnPanel;  // parented to a panel of the form rather than to the form itself
    TFirstFreed First;
};

void PrintTo(const TDestructionCase& c, std::ostream* os) { *os << c.Name; }

// The form fixture already brings the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class DestructionTable : public Testing::TFormFixture, public ::testing::WithParamInterface<TDestructionCase> {};

TEST_P(DestructionTable, FreesWithoutTouchingWhatIsGone) {
    const TDestructionCase& c = GetParam();
    // Owned by the form and freed with it, so the test never deletes the panel.
    auto* panel = new Controls::TWinControl(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 0, 120, 100);
    // A neighbour that keeps its glyph image in the shared cache throughout.
    TZAQButton* neighbour = NewButtonOn(*Form, "Neighbour");
    neighbour->SetGlyph(FilledBitmap(16, 16, Graphics::MakePixel(0, 90, 0)).get());
    // Without an owner the button is the test's to delete, whichever of the two goes first.
    auto* b = new TZAQButton(c.OwnedByForm ? Form.get() : nullptr);
    b->SetParent(c.OnPanel ? panel : static_cast<Controls::TWinControl*>(Form.get()));
    b->SetBounds(10, 10, 40, 30);
    b->SetGlyph(FilledBitmap(32, 16, Graphics::MakePixel(0, 0, 200)).get());
    b->SetPictureNormal(Testing::StatePicture(TPic::Normal).get());
    // Painting builds the glyph images, so the button has something to give back when it is
    // destroyed. The assertion below checks that this really happened.
    Forms::Application->PaintPendingForms();
    ASSERT_GE(b->GlyphPainter()->StateIndex(bsUp), 0);

    if (c.First == TFirstFreed::Button) {
        const int components = Form->ComponentCount();
        // The parent and both counts are fetched before the delete, since the button can't be
        // asked afterwards.
        Controls::TWinControl* parent = b->Parent();
        const int controls = parent->ControlCount();
        delete b;
        EXPECT_EQ(parent->ControlCount(), controls - 1);
        // Leaving the parent happens in every case, but only an owned button is also on the form's
        // component list. For an unowned one this count must not change.
        EXPECT_EQ(Form->ComponentCount(), components - (c.OwnedByForm ? 1 : 0));
        Form->Invalidate();
        // Painting again walks the remaining controls. A pointer to the deleted button left in the
        // parent would be followed here.
        Forms::Application->PaintPendingForms();
        // Freeing one button's images must not drop those of another button.
        EXPECT_GE(neighbour->GlyphPainter()->StateIndex(bsUp), 0);
        Form.reset();
    } else {
        // This also frees an owned button, so b dangles from here on and may be used only in the
        // unowned case.
        Form.reset();
        if (!c.OwnedByForm) {
            // An unowned button outlives its parent, whether that was the form or the panel freed
            // along with it, and must have been detached. A stale parent pointer would be used by
            // the delete that follows.
            EXPECT_EQ(b->Parent(), nullptr);
            delete b;
        }
    }
}

// Covers all four pairings of owner and parent with the form freed first. With the button freed
// first, it takes the owned button on the form and the unowned one on the panel.
INSTANTIATE_TEST_SUITE_P(
    Destruction, DestructionTable,
    ::testing::Values(TDestructionCase{"OwnedFormFirst", true, false, TFirstFreed::Form},
                      TDestructionCase{"OwnedOnPanelFormFirst", true, true, TFirstFreed::Form},
                      TDestructionCase{"UnownedFormFirst", false, false, TFirstFreed::Form},
                      TDestructionCase{"UnownedOnPanelFormFirst", false, true, TFirstFreed::Form},
                      TDestructionCase{"OwnedButtonFirst", true, false, TFirstFreed::Button},
                      TDestructionCase{"UnownedOnPanelButtonFirst", false, true, TFirstFreed::Button}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Class registration and type information ----

TEST(ZAQButtonClass, IsCreatedByItsName) {
    const System::TClass cls = Classes::FindClass("TZAQButton");
    ASSERT_NE(cls, nullptr);
    // Compares addresses: the registry must return the class object itself, not an equal one.
    EXPECT_EQ(cls, &TZAQButton::StaticClass());
    Forms::TForm form(nullptr);
    // Creates the button knowing only its class object, as a form reader has to. The form passed
    // in becomes the owner and frees it.
    auto* b = dynamic_cast<TZAQButton*>(cls->Create(&form));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Owner(), &form);
    // The width and the author show that the button's own constructor ran, not just that of a base
    // class.
    EXPECT_EQ(b->Width(), 23);
    EXPECT_EQ(std::string(b->Author()), AuthorText);
}

TEST(ZAQButtonClass, TypeInformationOfTheUnitTypes) {
    // Checked while compiling. OrdSize() below must report the same single byte for each type.
    static_assert(sizeof(TButtonLayout) == 1 && sizeof(TButtonState) == 1 && sizeof(TButtonStyle) == 1 &&
                  sizeof(TNumGlyphs) == 1);
    struct TTypeCase {
        const Typinfo::TTypeInfo* Info;
        const char* Name;
        // Empty for a type that is a range of numbers and has no named values.
        std::vector<std::string> Names;
        long long Min, Max;
    };
    const TTypeCase cases[] = {
        {TypeInfoOfTButtonLayout(), "TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}, 0, 3},
        {TypeInfoOfTButtonState(), "TButtonState", {"bsUp", "bsDisabled", "bsDown", "bsExclusive"}, 0, 3},
        {TypeInfoOfTButtonStyle(), "TButtonStyle", {"bsAutoDetect", "bsWin31", "bsNew"}, 0, 2},
        {TypeInfoOfTNumGlyphs(), "TNumGlyphs", {}, 1, 4},
    };
    for (const TTypeCase& c : cases) {
        // Stops the test, because the next line reads through the pointer.
        ASSERT_NE(c.Info, nullptr) << c.Name;
        EXPECT_EQ(c.Info->Name, c.Name);
        EXPECT_EQ(c.Info->OrdSize(), 1) << c.Name;
        EXPECT_EQ(c.Info->MinValue, c.Min) << c.Name;
        EXPECT_EQ(c.Info->MaxValue, c.Max) << c.Name;
        // The expected kind follows from the names: TNumGlyphs has none and so must be an integer
        // with the range 1 to 4, while the other three are enumerations counted from 0.
        EXPECT_EQ(c.Info->Kind, c.Names.empty() ? Typinfo::TTypeKind::tkInteger : Typinfo::TTypeKind::tkEnumeration)
            << c.Name;
        // Copied into std::string so that the names are compared as text, and in order, since a
        // name's position is its ordinal.
        EXPECT_EQ(std::vector<std::string>(c.Info->EnumNames.begin(), c.Info->EnumNames.end()), c.Names) << c.Name;
    }
    // The enumerations' order is the order of their ordinals.
    EXPECT_EQ(static_cast<int>(bsExclusive), 3);
    // The setter table above relies on this value: LayoutNew expects "3" after blGlyphBottom is
    // set.
    EXPECT_EQ(static_cast<int>(blGlyphBottom), 3);
}

}  // namespace
