// Pixel tests of the picture button's painting (background, border, checkerboard, glyph and caption
// for each state, a picture made for several scales) and of the glyph painter's layout of glyph and
// caption.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ButtonFixture.h"
#include "ButtonGlyph.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/windows/Windows.h"

namespace {

using namespace Zaqbutton;
using Graphics::TPixel;
using Types::TPoint;
using Types::TRect;

// Resolves a colour constant, system colours included, to the opaque pixel the painter should
// leave, so that expectations follow the colour scheme instead of fixed numbers.
TPixel Sys(Graphics::TColor c) { return Graphics::PixelFromRGB(Graphics::ColorToRGB(c)); }

// Face, Light and Dark are computed once, during static initialisation. A later change of the
// colour scheme does not reach them, so a test here that switched the scheme would compare against
// old colours.
const TPixel Face = Sys(Graphics::clBtnFace);
const TPixel Light = Sys(Graphics::clBtnHighlight);
const TPixel Dark = Sys(Graphics::clBtnShadow);
constexpr TPixel Black = Graphics::MakePixel(0, 0, 0);
constexpr TPixel Olive = Graphics::MakePixel(128, 128, 0);
constexpr TPixel PictureColour = Graphics::MakePixel(200, 40, 60);
constexpr Graphics::TColor FillColour = static_cast<Graphics::TColor>(0x00336699);

// Sum of the three colour channels, 0 to 765, with the alpha left out. It orders pixels as darker
// or lighter than the face where blended text edges match no exact colour.
int Brightness(TPixel p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)); }

// A 16 x 16 one-frame glyph: rows 0 to 14 black, the last row olive (its transparent colour), so the
// drawn glyph is a black 16 x 15 block and its disabled image is embossed from that block.
std::unique_ptr<Graphics::TBitmap> BlockGlyph() {
    auto bitmap = std::make_unique<Graphics::TBitmap>();
    bitmap->SetSize(16, 16);
    bitmap->MutableImage().Fill(Black);
    for (int x = 0; x < 16; ++x) bitmap->MutableImage().SetPixel(x, 15, Olive);
    bitmap->Modified();
    return bitmap;
}

// The bounding box of the pixels of image inside area that pass the test; empty when none does.
TRect InkBox(const Graphics::TPixelImage& image, const TRect& area, const std::function<bool(TPixel)>& isInk) {
    // The box starts inside out: its left edge at the area's right and its right edge at the
    // area's left. The first ink pixel therefore sets all four sides, and without ink the box
    // stays inverted.
    TRect box{area.Right, area.Bottom, area.Left, area.Top};
    // The pixels are made opaque before the test, so a predicate can compare with the opaque
    // colour constants whatever alpha the buffer holds.
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (isInk(image.Pixel(x, y) | Graphics::OpaqueAlpha)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                // Right and bottom are exclusive, hence the + 1: a single ink pixel at (5, 7)
                // gives (5, 7, 6, 8).
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    // Without ink in (39, 1, 99, 29) the box is still (99, 29, 39, 1); it is replaced by the zero
    // rectangle so that callers can compare with TRect{}.
    return box.Left < box.Right ? box : TRect{};
}

// Works on a copy, so the caller's rectangle keeps its place.
TRect Shifted(TRect r, int dx, int dy) {
    Types::OffsetRect(r, dx, dy);
    return r;
}

// What a probed pixel is expected to show.
enum class TLook { Face, Light, Dark, Picture, Fill, Checker };

// How the button is brought into the state under test after it is shown.
enum class TAction { Rest, Press, Hover, HoverAndPress, Design, Disable, DisableThenEnable };

// The defaults describe a raised, transparent button outside a group, so a table row names only
// what differs. Designated initialisers must follow the order of these fields; moving one breaks
// the rows that set several.
struct TPaintSetup {
    bool Flat = false;
    bool Transparent = true;
    bool DefaultBorder = true;
    int Group = 0;
    bool Down = false;
    int DownOffset = 1;
    int DownRightOffset = 0;
};

// Makes a button, brings it into a state and reads the form's back buffer in the button's own
// coordinates. MakePaintButton or a similar maker has to run first, because At, Expected and Area
// depend on the Origin it sets.
class TPaintFixture : public Testing::TButtonFixture {
protected:
    // An odd left edge, so that the checkerboard's alignment to the form shows.
    static constexpr TRect Bounds{21, 20, 61, 50};

    Testing::TCountingButton* MakePaintButton(const TPaintSetup& s, const TRect& bounds = Bounds) {
        Testing::TCountingButton* b =
            MakeButton({.Flat = s.Flat, .Group = s.Group, .Down = s.Down, .Pictures = 0}, nullptr, bounds);
        // At 30 x 20 the picture leaves a strip free at the right and bottom of the 40 x 30
        // button, where the probes can see the background. The temporary picture dies at the end
        // of this statement, so nothing here keeps it alive for the button.
        b->SetPictureNormal(Testing::KeyedPicture(30, 20, PictureColour).get());
        b->SetTransparent(s.Transparent);
        b->SetDefaultBorder(s.DefaultBorder);
        b->SetDownImageOffset(s.DownOffset);
        b->SetDownImageRightOffset(s.DownRightOffset);
        b->SetColor(FillColour);
        // Paints the resting button first, so that what a test reads after Act comes from the
        // repaint its action caused.
        Forms::Application->PaintPendingForms();
        Origin = {bounds.Left, bounds.Top};
        return b;
    }

    // The press is not followed by a release, so the button is still held when the pixels are
    // read.
    void Act(Testing::TCountingButton& b, TAction action) {
        switch (action) {
            case TAction::Rest: break;
            case TAction::Press: PressAt(Inside); break;
            case TAction::Hover: MoveTo(Inside); break;
            case TAction::HoverAndPress: MoveTo(Inside); PressAt(Inside); break;
            case TAction::Design: b.SetDesigning(true); b.Invalidate(); break;
            case TAction::Disable: b.SetEnabled(false); break;
            case TAction::DisableThenEnable:
                b.SetEnabled(false);
                // Painting in between puts the disabled look into the back buffer; enabling the
                // button then has to replace it, or the probes find the old pixels.
                Forms::Application->PaintPendingForms();
                b.SetEnabled(true);
                break;
        }
        // The actions only leave the form waiting to be painted. Without this call the probes
        // would read the picture from before the action.
        Forms::Application->PaintPendingForms();
    }

    // A pixel of the back buffer, in the button's coordinates.
    TPixel At(TPoint p) const { return Form->BackBuffer().Pixel(Origin.X + p.X, Origin.Y + p.Y) | Graphics::OpaqueAlpha; }

    // Only the checkerboard depends on the probe's position; the other looks are one colour
    // wherever they are probed.
    TPixel Expected(TLook look, TPoint p) const {
        switch (look) {
            case TLook::Face: return Face;
            case TLook::Light: return Light;
            case TLook::Dark: return Dark;
            case TLook::Picture: return PictureColour;
            case TLook::Fill: return Sys(FillColour);
            // The pattern is aligned to the form, not to the button. With the origin at (21, 20)
            // the button's corner sums to 41, odd, so it shows the face; a pattern counted from
            // the button would have the highlight colour there. The pixel to its right sums to 42
            // and is light.
            case TLook::Checker: return (Origin.X + p.X + Origin.Y + p.Y) % 2 == 0 ? Light : Face;
        }
        return 0;
    }

    // An area of the button in form coordinates.
    TRect Area(const TRect& r) const { return Shifted(r, Origin.X, Origin.Y); }

    // The button's top left corner in form coordinates. Whoever makes a button must set it to that
    // button's bounds, or the probes land elsewhere on the form.
    TPoint Origin;
};

// Probe points of the 40 x 30 button: its corners and side middles, inside the picture and beside it.
constexpr TPoint TopLeft{0, 0}, TopSide{20, 0}, LeftSide{0, 15}, BottomRight{39, 29}, RightSide{39, 15},
    BottomSide{20, 29}, InPicture{10, 10}, JustInside{1, 1}, BesidePicture{35, 25};

using TProbes = std::vector<std::pair<TPoint, TLook>>;

// Probes both ends and the middle of the two edges that share a colour. The top right and bottom
// left corners are left out, since the two colours meet there.
TProbes Border(TLook topLeft, TLook bottomRight) {
    return {{TopLeft, topLeft},         {TopSide, topLeft},       {LeftSide, topLeft},
            {BottomRight, bottomRight}, {RightSide, bottomRight}, {BottomSide, bottomRight}};
}
TProbes Raised() { return Border(TLook::Light, TLook::Dark); }
TProbes Sunken() { return Border(TLook::Dark, TLook::Light); }
// Takes the left list by value and appends to that copy, so a table row can add its own probes to
// a shared border list without changing it.
TProbes operator+(TProbes a, const TProbes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the table: how the button is set up, what is done to it, and the state and pixels
// that must follow.
struct TPaintCase {
    const char* Name;
    TPaintSetup Setup;
    TAction Action;
    TButtonState State;
    TProbes Probes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const TPaintCase& c, std::ostream* os) { *os << c.Name; }

// The picture covers (0, 0, 30, 20), so (20, 0) and (0, 15) show it right up to the button's edge,
// while column 39 and row 29 show the face. PaintCases copies this list during initialisation, so
// it must stay defined above that table.
const TProbes PictureNoBorder = {{TopLeft, TLook::Picture},     {TopSide, TLook::Picture},
                                 {LeftSide, TLook::Picture},    {InPicture, TLook::Picture},
                                 {BottomRight, TLook::Face},    {RightSide, TLook::Face},
                                 {BottomSide, TLook::Face},     {BesidePicture, TLook::Face}};
// Includes neighbours of both parities: (10, 10) sums to 61 with the origin and expects the face,
// (2, 1) sums to 44 and expects light. A plain fill in either colour fails one of them.
const TProbes AllChecker = {{TopLeft, TLook::Checker},     {TopSide, TLook::Checker},   {LeftSide, TLook::Checker},
                            {BottomRight, TLook::Checker}, {RightSide, TLook::Checker}, {InPicture, TLook::Checker},
                            {BesidePicture, TLook::Checker}, {{2, 1}, TLook::Checker}};

// Where a row must rule out the checkerboard it probes (35, 25) and (36, 25), which sum to 101 and
// 102 with the origin: a checkerboard would make the second one light, and the row expects the
// face at both. The hot and the designing flat rows switch DefaultBorder off, so the border they
// expect must come from the state alone. A held down button that is not flat has the checkerboard
// over its border, a flat one has it inside a sunken border.
const TPaintCase PaintCases[] = {
    {"RaisedBorderOverThePicture", {}, TAction::Rest, bsUp,
     Raised() + TProbes{{JustInside, TLook::Picture}, {InPicture, TLook::Picture}, {BesidePicture, TLook::Face}}},
    {"SunkenBorderWhilePressed", {}, TAction::Press, bsDown,
     Sunken() + TProbes{{InPicture, TLook::Picture}, {BesidePicture, TLook::Face}, {{36, 25}, TLook::Face}}},
    {"OpaqueFaceCoversThePictureInsideTheBorder", {.Transparent = false}, TAction::Rest, bsUp,
     Raised() + TProbes{{JustInside, TLook::Face}, {InPicture, TLook::Face}}},
    {"WithoutDefaultBorderOnlyThePicture", {.DefaultBorder = false}, TAction::Rest, bsUp, PictureNoBorder},
    {"FlatAtRestOnlyThePicture", {.Flat = true}, TAction::Rest, bsUp, PictureNoBorder},
    {"FlatOpaqueAtRestIsASolidFill", {.Flat = true, .Transparent = false}, TAction::Rest, bsUp,
     {{TopLeft, TLook::Fill}, {BottomRight, TLook::Fill}, {InPicture, TLook::Fill}, {BesidePicture, TLook::Fill}}},
    {"FlatHotRaisesItsBorderWithoutDefaultBorder", {.Flat = true, .DefaultBorder = false}, TAction::Hover, bsUp,
     Raised() + TProbes{{InPicture, TLook::Picture}, {BesidePicture, TLook::Face}}},
    {"FlatInTheDesignerShowsItsBorder", {.Flat = true, .DefaultBorder = false}, TAction::Design, bsUp,
     Raised() + TProbes{{InPicture, TLook::Picture}}},
    {"HeldDownCheckerboardCoversTheBorder", {.Group = 1, .Down = true}, TAction::Rest, bsExclusive, AllChecker},
    {"FlatHeldDownCheckerboardInsideTheBorder", {.Flat = true, .Group = 1, .Down = true}, TAction::Rest, bsExclusive,
     Sunken() + TProbes{{JustInside, TLook::Checker}, {{2, 1}, TLook::Checker}, {InPicture, TLook::Checker},
                        {{38, 28}, TLook::Checker}, {{37, 28}, TLook::Checker}}},
    {"FlatHeldDownAndHotSunkenWithoutCheckerboard", {.Flat = true, .Group = 1, .Down = true}, TAction::Hover,
     bsExclusive, Sunken() + TProbes{{InPicture, TLook::Picture}, {BesidePicture, TLook::Face}, {{36, 25}, TLook::Face}}},
    {"EnabledAgainHeldDownShowsTheCheckerboard", {.Group = 3, .Down = true}, TAction::DisableThenEnable, bsExclusive,
     AllChecker},
    {"EnabledAgainWithoutGroupIsUp", {}, TAction::DisableThenEnable, bsUp, Raised()},
    {"DisabledKeepsTheRaisedBorder", {}, TAction::Disable, bsDisabled, Raised()},
    // The picture's rectangle (0, 0, 30, 20) becomes (2, 2, 29, 19).
    {"PressedMovesThePicturesEdges", {.DefaultBorder = false, .DownOffset = 2, .DownRightOffset = -1}, TAction::Press,
     bsDown,
     {{{1, 1}, TLook::Face}, {{2, 2}, TLook::Picture}, {{1, 10}, TLook::Face}, {{10, 1}, TLook::Face},
      {{28, 18}, TLook::Picture}, {{29, 10}, TLook::Face}, {{10, 19}, TLook::Face}, {{28, 10}, TLook::Picture}}},
};

class PaintTable : public TPaintFixture, public ::testing::WithParamInterface<TPaintCase> {};

TEST_P(PaintTable, ThePixelsShowTheState) {
    const TPaintCase& c = GetParam();
    Testing::TCountingButton* b = MakePaintButton(c.Setup);
    Act(*b, c.Action);
    // The state is checked apart from the pixels, so a failure tells whether the button went into
    // the wrong state or painted the right one wrongly.
    EXPECT_EQ(b->ButtonState(), c.State);
    // EXPECT rather than ASSERT, so one run reports the wrong probes together and shows which part
    // of the look is off.
    for (const auto& [p, look] : c.Probes)
        EXPECT_EQ(At(p), Expected(look, p)) << "at " << p.X << "," << p.Y << " look " << static_cast<int>(look);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Looks, PaintTable, ::testing::ValuesIn(PaintCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A 100 x 30 button with the block glyph and a caption measured 40 x 13 lays out as the worked
// example: glyph at (20, 7), caption in (40, 9, 80, 22).
class TGlyphPaintFixture : public TPaintFixture {
protected:
    static constexpr TRect Wide{21, 20, 121, 50};
    // Both areas leave out the one pixel border, and they meet at column 39. The glyph ends at 36,
    // or 37 when pressed, and the caption starts at 40, so neither gets into the other's box.
    static constexpr TRect GlyphArea{1, 1, 39, 29};
    static constexpr TRect CaptionArea{39, 1, 99, 29};

    Testing::TCountingButton* MakeGlyphButton(const TRect& bounds = Wide, const char* caption = "Update") {
        Testing::TCountingButton* b = MakeButton({.Pictures = 0}, nullptr, bounds);
        b->SetGlyph(BlockGlyph().get());
        b->SetCaption(caption);
        Forms::Application->PaintPendingForms();
        Origin = {bounds.Left, bounds.Top};
        return b;
    }
    // Measures in form coordinates and returns button coordinates. An empty box is returned
    // unshifted: moved by the origin it would become (-21, -20, -21, -20) and no longer equal
    // TRect{}.
    TRect Ink(const TRect& area, const std::function<bool(TPixel)>& isInk) const {
        const TRect box = InkBox(Form->BackBuffer(), Area(area), isInk);
        return box.Width() > 0 ? Shifted(box, -Origin.X, -Origin.Y) : box;
    }
    // Whatever is not the face colour counts as caption, which takes in blended text edges. This
    // works only over a plain face, so the area must hold neither border nor glyph. The glyph's
    // own box is found by exact colour instead.
    TRect CaptionInk() const { return Ink(CaptionArea, [](TPixel p) { return p != Face; }); }
    TRect GlyphInk(TPixel colour) const { return Ink(GlyphArea, [colour](TPixel p) { return p == colour; }); }
};

TEST_F(TGlyphPaintFixture, APressMovesGlyphAndCaptionOnePixelWithoutCheckerboard) {
    Testing::TCountingButton* b = MakeGlyphButton();
    // The picture's offsets do not move glyph and caption.
    b->SetDownImageOffset(2);
    b->SetDownImageRightOffset(-1);
    // Glyph, spacing and caption take 16 + 4 + 40 = 60 pixels, so the margin is (100 - 60 + 1) / 2
    // = 20 and the glyph's row is (30 - 16 + 1) / 2 = 7. The box is 15 rows high because the
    // transparent last row leaves no ink.
    EXPECT_EQ(GlyphInk(Black), (TRect{20, 7, 36, 22}));
    const TRect caption = CaptionInk();
    // The caption's box is the reference for the pressed one, so the test stops here when no text
    // was drawn.
    ASSERT_GT(caption.Width(), 0);
    // Containment, not equality: the strokes of the letters need not reach the edges of the
    // measured rectangle (40, 9, 80, 22).
    EXPECT_TRUE(caption.Left >= 40 && caption.Top >= 9 && caption.Right <= 80 && caption.Bottom <= 22)
        << caption.Left << "," << caption.Top << "," << caption.Right << "," << caption.Bottom;

    Act(*b, TAction::Press);

    ASSERT_EQ(b->ButtonState(), bsDown);
    EXPECT_EQ(GlyphInk(Black), (TRect{21, 8, 37, 23}));
    // The same ink box one pixel on in both directions: the press moves the caption without
    // wrapping or clipping it differently.
    EXPECT_EQ(CaptionInk(), Shifted(caption, 1, 1));
    // Neighbours that a checkerboard would tell apart.
    EXPECT_EQ(At({90, 3}), Face);
    // Their sums with the origin are 134 and 135, so a checkerboard would have made the first one
    // light. Both lie right of the moved caption, which ends at 81.
    EXPECT_EQ(At({91, 3}), Face);
}

TEST_F(TGlyphPaintFixture, DisabledShowsTheEmbossedGlyphAndTheCaptionTwice) {
    Testing::TCountingButton* b = MakeGlyphButton();
    // Measured before the press, since the disabled caption has to stand at the resting place and
    // not at the pressed one.
    const TRect enabledCaption = CaptionInk();
    // The button is disabled while it is held, which must end the press and its one pixel shift as
    // well.
    Act(*b, TAction::Press);
    ASSERT_TRUE(b->Pressing());

    Act(*b, TAction::Disable);

    EXPECT_EQ(b->ButtonState(), bsDisabled);
    EXPECT_FALSE(b->Pressing());
    // Not moved by the press: the shadow where the block is, the highlight one pixel below it.
    EXPECT_EQ(GlyphInk(Dark), (TRect{20, 7, 36, 22}));
    // Moved by one pixel the block would cover (21, 8, 37, 23). The shadow hides that but for row
    // 22 and column 36, and column 36 lies outside the 16 pixels of the glyph's image, so the row
    // from 21 to 36 is what remains.
    EXPECT_EQ(GlyphInk(Light), (TRect{21, 22, 36, 23}));
    EXPECT_EQ(GlyphInk(Black), TRect{});
    // Compared by brightness, because the blended edges of the text match neither the shadow nor
    // the highlight colour exactly.
    const TRect shadow = Ink(CaptionArea, [](TPixel p) { return Brightness(p) < Brightness(Face); });
    const TRect highlight = Ink(CaptionArea, [](TPixel p) { return Brightness(p) > Brightness(Face); });
    // The shadow copy stands where the enabled caption stood, the highlight copy one pixel right and
    // down; each copy's far edges are where the other one does not cover it.
    EXPECT_EQ(shadow.Left, enabledCaption.Left);
    EXPECT_EQ(shadow.Top, enabledCaption.Top);
    EXPECT_EQ(highlight.Right, enabledCaption.Right + 1);
    EXPECT_EQ(highlight.Bottom, enabledCaption.Bottom + 1);
}

// The layout rectangle follows CaptionMargin: on a 353 x 497 button that is not flat and has no
// border it is (0, -120, 353, 377), so glyph and caption move up by 120 pixels.
TEST_F(TGlyphPaintFixture, CaptionMarginMovesGlyphAndCaptionUp) {
    // The form is enlarged first so that its back buffer holds the whole button, which reaches to
    // (374, 507).
    Form->SetBounds(FormLeft, FormTop, 400, 520);
    Testing::TCountingButton* b = MakeGlyphButton({21, 10, 374, 507});
    b->SetDefaultBorder(false);
    Forms::Application->PaintPendingForms();
    // Centred in 497 rows: glyph row (497 - 16 + 1) / 2 = 241; margin (353 - 60 + 1) / 2 = 147.
    const TRect glyphArea{140, 0, 166, 497}, captionArea{166, 0, 353, 497};
    EXPECT_EQ(Ink(glyphArea, [](TPixel p) { return p == Black; }), (TRect{147, 241, 163, 256}));
    const TRect caption = Ink(captionArea, [](TPixel p) { return p != Face; });
    // The caption's row is (497 - 13 + 1) / 2 = 242, and its columns run from 147 + 16 + 4 = 167
    // to 207.
    EXPECT_TRUE(caption.Left >= 167 && caption.Top >= 242 && caption.Right <= 207 && caption.Bottom <= 255);

    b->SetCaptionMargin(-120);
    Forms::Application->PaintPendingForms();

    // 241 - 120 = 121, with the columns unchanged: the margin moves the layout rectangle without
    // changing its size.
    EXPECT_EQ(Ink(glyphArea, [](TPixel p) { return p == Black; }), (TRect{147, 121, 163, 136}));
    EXPECT_EQ(Ink(captionArea, [](TPixel p) { return p != Face; }), Shifted(caption, 0, -120));
}

struct TAloneCase {
    const char* Name;
    bool Flat;
    TRect Bounds;
    // The black box expected in button coordinates, 15 rows high because the glyph's last row is
    // transparent.
    TRect Glyph;
};

void PrintTo(const TAloneCase& c, std::ostream* os) { *os << c.Name; }

class GlyphAloneTable : public TGlyphPaintFixture, public ::testing::WithParamInterface<TAloneCase> {};

// Without a caption there is no spacing: margin (23 - 16 + 1) / 2 = 4 in a 23 x 22 layout area, which
// a flat button has one pixel in from its edges.
TEST_P(GlyphAloneTable, AnEmptyCaptionCentresTheGlyphAlone) {
    // Were the spacing of 4 counted, the margin would be (23 - 20 + 1) / 2 = 2 and not 4. The row
    // is (22 - 16 + 1) / 2 = 3, and the flat button adds its one pixel inset to both.
    const TAloneCase& c = GetParam();
    Testing::TCountingButton* b = MakeGlyphButton(c.Bounds, "");
    b->SetFlat(c.Flat);
    Forms::Application->PaintPendingForms();
    // Searches the whole button, so black pixels drawn outside the expected box would widen it and
    // fail the comparison.
    EXPECT_EQ(Ink({0, 0, c.Bounds.Width(), c.Bounds.Height()}, [](TPixel p) { return p == Black; }), c.Glyph);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GlyphAloneTable,
                         ::testing::Values(TAloneCase{"NotFlat", false, {21, 20, 44, 42}, {4, 3, 20, 18}},
                                           TAloneCase{"Flat", true, {21, 20, 46, 44}, {5, 4, 21, 19}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The glyph painter's layout, worked through directly.
class TLayoutFixture : public ::testing::Test {
protected:
    // Fixes the font before anything is measured, as the worked numbers hold for this face and
    // size only. A negative height asks Windows for the height of the characters without the
    // internal leading.
    TLayoutFixture() {
        Surface.SetSize(140, 60);
        Surface.Canvas().Font().SetName("MS Sans Serif");
        Surface.Canvas().Font().SetHeight(-11);
        Painter.SetSource(BlockGlyph().get());
    }
    // DT_CALCRECT only measures: it writes the size into the rectangle and draws nothing. The
    // width of 1000 leaves these short captions room on one line.
    static int Measure(Graphics::TCanvas& canvas, const std::string& text, unsigned flags) {
        TRect r{0, 0, 1000, 0};
        Windows::DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &r, Windows::DT_CALCRECT | flags);
        return r.Width();
    }

    Graphics::TBitmap Surface;
    TButtonGlyph Painter;
};

// Found by measuring common words in this font: "Update" measures exactly 40 x 13.
constexpr const char* Caption40x13 = "Update";

// Guards the numbers of the table below. If the font measures differently, this test tells so
// directly, where the layout rows would merely look wrong.
TEST_F(TLayoutFixture, TheCaptionOfTheWorkedExamplesMeasures40By13) {
    TRect r{0, 0, 100, 0};
    Windows::DrawTextA(Surface.Canvas().Handle(), Caption40x13, 6, &r, Windows::DT_CALCRECT | Windows::DT_WORDBREAK);
    EXPECT_EQ(r, (TRect{0, 0, 40, 13}));
}

struct TLayoutCase {
    const char* Name;
    TRect Client;
    const char* Caption;
    // A margin or spacing of -1 asks the painter to work it out from the free room; other values
    // are taken as pixels. BiDi carries DrawText flags such as DT_RIGHT.
    int Margin, Spacing, BiDi;
    TPoint Offset;
    TPoint Glyph;
    // Without a caption this is an empty rectangle right after the glyph, at half the height. For
    // the client 10 pixels wide the glyph stands at (10 - 16 + 1) / 2 = -2, as integer division
    // rounds towards zero, so the text stands at -2 + 16 = 14 and row 15.
    TRect Text;
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Name; }

class LayoutTable : public TLayoutFixture, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(LayoutTable, GlyphAndTextLandWhereTheRulesSay) {
    const TLayoutCase& c = GetParam();
    // No row expects -99, so a position the painter failed to write cannot pass for a result.
    TPoint glyph{-99, -99};
    TRect text;
    Painter.ComputeLayout(&Surface.Canvas(), c.Client, c.Offset, c.Caption, blGlyphLeft, c.Margin, c.Spacing, glyph,
                          text, c.BiDi);
    EXPECT_EQ(glyph, c.Glyph);
    EXPECT_EQ(text, c.Text);
}

constexpr TRect Client100x30{0, 0, 100, 30};

// With both values open, the 100 - 16 - 40 = 44 free pixels are shared in thirds of 14: glyph at
// 14, text at 14 + 16 + 14 = 44. With margin 5 only the spacing is open: 79 pixels follow the
// glyph, the text leaves 39 of them, and 19 go before it, so it starts at 21 + 19 = 40. From right
// to left the same 60 pixels are mirrored: text from 20 to 60, gap of 4, glyph from 64 to 80.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LayoutTable,
    ::testing::Values(
        TLayoutCase{"MarginCentres", Client100x30, Caption40x13, -1, 4, 0, {0, 0}, {20, 7}, {40, 9, 80, 22}},
        TLayoutCase{"MarginAndSpacingShareThirds", Client100x30, Caption40x13, -1, -1, 0, {0, 0}, {14, 7}, {44, 9, 84, 22}},
        TLayoutCase{"SpacingCentresTheText", Client100x30, Caption40x13, 5, -1, 0, {0, 0}, {5, 7}, {40, 9, 80, 22}},
        TLayoutCase{"RightToLeftPutsTheGlyphRight", Client100x30, Caption40x13, -1, 4, Windows::DT_RIGHT, {0, 0},
                    {64, 7}, {20, 9, 60, 22}},
        TLayoutCase{"OffsetShiftsBoth", Client100x30, Caption40x13, -1, 4, 0, {1, 1}, {21, 8}, {41, 10, 81, 23}},
        TLayoutCase{"ClientOriginShiftsBoth", {10, 5, 110, 35}, Caption40x13, -1, 4, 0, {0, 0}, {30, 12}, {50, 14, 90, 27}},
        TLayoutCase{"GlyphWiderThanTheClient", {0, 0, 10, 30}, "", -1, 4, 0, {0, 0}, {-2, 7}, {14, 15, 14, 15}},
        TLayoutCase{"NoCaptionNoSpacing", {0, 0, 23, 22}, "", -1, 4, 0, {0, 0}, {4, 3}, {20, 11, 20, 11}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Three words wrap after the second: measured against the whole 100 pixels ("Update Update" fits),
// not against the 80 left beside the glyph (where it would not).
TEST_F(TLayoutFixture, ALongCaptionWrapsBetweenWordsAlikeInMeasuringAndDrawing) {
    Graphics::TCanvas& canvas = Surface.Canvas();
    const std::string caption = "Update Update Update";
    const int twoWords = Measure(canvas, "Update Update", Windows::DT_SINGLELINE);
    // The caption tells the two ways of measuring apart only if two words are wider than 100 - 16
    // - 4 = 80 and narrower than 100. Outside that range the test would prove nothing, so it
    // stops.
    ASSERT_GT(twoWords, 80);
    ASSERT_LT(twoWords, 100);
    const TRect client{10, 0, 110, 60};
    canvas.Brush().SetColor(Graphics::clWhite);
    // Clears the whole surface, which is wider than the client on both sides, so that stray ink
    // beside it shows up too.
    canvas.FillRect({0, 0, Surface.Width(), Surface.Height()});

    const TRect text = Painter.Render(&canvas, client, {0, 0}, caption, blGlyphLeft, -1, 4, bsUp, true, 0);

    EXPECT_EQ(text.Width(), twoWords);
    // Two lines of 13 pixels each.
    EXPECT_EQ(text.Height(), 26);
    TPoint glyph;
    TRect laidOut;
    // Also supplies the glyph's position, which Render does not return and which the scan below
    // needs to leave the glyph out.
    Painter.ComputeLayout(&canvas, client, {0, 0}, caption, blGlyphLeft, -1, 4, glyph, laidOut, 0);
    EXPECT_EQ(laidOut, text);
    const Graphics::TPixelImage& image = Surface.Image();
    const TPixel white = Sys(Graphics::clWhite);
    int lineInk[2] = {0, 0};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const bool inGlyph = x >= glyph.X && x < glyph.X + 16 && y >= glyph.Y && y < glyph.Y + 16;
            if (inGlyph || (image.Pixel(x, y) | Graphics::OpaqueAlpha) == white) continue;
            // The bounds check also keeps the index right: rows 0 to 12 of the text count for the
            // first line and rows 13 to 25 for the second.
            const bool inText = x >= text.Left && x < text.Right && y >= text.Top && y < text.Bottom;
            EXPECT_TRUE(inText) << "ink outside the measured rectangle at " << x << "," << y;
            if (inText) ++lineInk[(y - text.Top) / 13];
        }
    EXPECT_GT(lineInk[0], 0);
    // Ink on the second line shows that drawing wrapped too; a caption measured on two lines but
    // drawn on one would leave it at zero.
    EXPECT_GT(lineInk[1], 0);
}

// A 16 x 16 background in red at 1x, and in blue with a green line one pixel wide at 2x.
class TScaledPictureFixture : public Testing::TButtonFixture {
protected:
    static constexpr TRect Bounds{20, 20, 36, 36};
    // An odd column of the 2x image, so the line is half a pixel of the 1x grid. Going through the
    // 1x size or smoothing would lose or widen it.
    static constexpr int LineColumn = 13;
    static constexpr TPixel Red = Graphics::MakePixel(255, 0, 0), Blue = Graphics::MakePixel(0, 0, 255),
                            Green = Graphics::MakePixel(0, 255, 0);

    static Graphics::TPixelImage TwoX() {
        Graphics::TPixelImage image(32, 32, Blue);
        for (int y = 0; y < 32; ++y) image.SetPixel(LineColumn, y, Green);
        return image;
    }

    TScaledPictureFixture() {
        Testing::TCountingButton* b = MakeButton({.Pictures = 0}, nullptr, Bounds);
        Graphics::TMultiScaleImage picture;
        picture.AddVariant(Graphics::TDeviceScale::OfFactor(1), Graphics::TPixelImage(16, 16, Red));
        picture.AddVariant(Graphics::TDeviceScale::OfFactor(2), TwoX());
        Graphics::TPicture holder;
        holder.SetGraphic(&picture);
        b->SetPictureNormal(&holder);
        // The border would cover the outer pixels of the picture, which the test compares as well.
        b->SetDefaultBorder(false);
    }

    // The button's device pixels at that scale.
    Graphics::TPixelImage ShownAt(double factor) {
        const Graphics::TDeviceScale scale = Graphics::TDeviceScale::OfFactor(factor);
        Form->SetDeviceScale(scale);
        Forms::Application->PaintPendingForms();
        const Types::TWideRect device = scale.ToDevice(Types::TWideRect(Bounds));
        Graphics::TPixelImage shown(static_cast<int>(device.Width()), static_cast<int>(device.Height()));
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                shown.SetPixel(
                    x, y,
                    Form->BackBuffer().Pixel(static_cast<int>(device.Left) + x, static_cast<int>(device.Top) + y) |
                        Graphics::OpaqueAlpha);
        return shown;
    }
};

TEST_F(TScaledPictureFixture, AButtonShowsTheOneXAtOneAndTheTwoXAtTwoPixelForPixel) {
    const Graphics::TPixelImage one = ShownAt(1);
    // The first result is a copy, so it survives the change of scale that this call makes.
    const Graphics::TPixelImage two = ShownAt(2);
    ASSERT_EQ(one.Width(), 16);
    ASSERT_EQ(two.Width(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // One loop serves both images: halving the coordinates visits each pixel of the 16 x
            // 16 image four times.
            ASSERT_EQ(one.Pixel(x / 2, y / 2), Red) << x / 2 << "," << y / 2;
            ASSERT_EQ(two.Pixel(x, y), x == LineColumn ? Green : Blue) << x << "," << y;
        }
}

}  // namespace
