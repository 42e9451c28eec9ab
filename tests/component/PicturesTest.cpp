// The picture button's background: placement, the opaque flag, drawing with offsets, which assignment
// shows a picture at once, progress reports, the canvas on the shown picture and palette requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/controls/CompositionCheck.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/JpegCodec.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"

namespace {

using namespace Zaqbutton;
using Graphics::TPixel;
using Testing::TCountingButton;
using Testing::TPic;
using Types::TRect;

// Red stands for the picture and White for the target beneath it, so the drawing tests can tell by
// a single pixel whether the picture was painted there.
const TPixel Red = Graphics::MakePixel(220, 0, 0);
// Must equal what clWhite paints, because the canvas test fills with clWhite and compares the
// result with this value.
const TPixel White = Graphics::MakePixel(255, 255, 255);

// Fill writes straight into the pixels, so Modified follows to report the change. The size has to
// be set before the fill, or there would be no pixels to colour. The caller owns the bitmap.
std::unique_ptr<Graphics::TBitmap> FilledBitmap(int width, int height, TPixel fill = Red) {
    auto bitmap = std::make_unique<Graphics::TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->MutableImage().Fill(fill);
    bitmap->Modified();
    return bitmap;
}

// Wraps a graphic in a temporary picture. Callers pass the result's get() straight to a setter, so
// both temporaries die at the end of that statement and the button must work from its own copy. A
// null graphic is allowed and gives a picture without one, which the NoPicture row uses.
std::unique_ptr<Graphics::TPicture> PictureOf(Graphics::TGraphic* graphic) {
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(graphic);
    return picture;
}

// Reads the flag from the control style, where the button keeps its answer, rather than working
// out afresh whether the picture covers the control.
bool IsOpaque(const TZAQButton& b) { return b.ControlStyle().Contains(Controls::csOpaque); }

// The button whose InDrawBack a scripted graphic notes while it draws.
TZAQButton* DrawWatcher = nullptr;
// Kept outside the graphic because the button draws a copy of it: notes stored in the test's own
// object would never be filled. One entry is added at the start of each draw while DrawWatcher is
// set, and another after a nested DrawBack returns.
std::vector<bool> InDrawBackSeen;

// A graphic that does what a test asks while it is drawn: nothing, raise, report a change after
// growing, or draw the watched button's background once more from inside.
class TScriptedGraphic : public Graphics::TGraphic {
    ZAQ_DECLARE_CLASS(TScriptedGraphic)
public:
    // Raise and NestedDrawBack test how DrawBack restores its flag; GrowAndReportChange tests a
    // change notice that arrives in the middle of a draw.
    enum class TDrawAction { Nothing, Raise, GrowAndReportChange, NestedDrawBack };

    TScriptedGraphic() = default;
    TScriptedGraphic(int width, int height, TDrawAction action) : Action(action), FWidth(width), FHeight(height) {}

    // The script has to travel with the size, since the button shows a copy: without Action and
    // GrowTo the copy would draw quietly and the tests would check nothing. FNested stays behind,
    // as it only describes a draw in progress on the other object. A source of another type goes
    // to the base class.
    void Assign(const Classes::TPersistent* source) override {
        const auto* other = dynamic_cast<const TScriptedGraphic*>(source);
        if (!other) return TGraphic::Assign(source);
        FWidth = other->FWidth;
        FHeight = other->FHeight;
        Action = other->Action;
        GrowTo = other->GrowTo;
    }
    // Not empty at any size, even the 0 x 0 a default-constructed one has before Assign fills it
    // in.
    bool Empty() const override { return false; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int value) override { FWidth = value; }
    void SetHeight(int value) override { FHeight = value; }
    void LoadFromStream(Classes::TStream&) override {}
    void SaveToStream(Classes::TStream&) const override {}

    // Ignores the canvas in every branch, so the target keeps its colour; the InDrawBack test
    // relies on that when it expects white pixels. The flag is noted before the action runs, so a
    // draw that raises still leaves its entry.
    void Draw(Graphics::TCanvas&, const TRect&) override {
        if (DrawWatcher) InDrawBackSeen.push_back(DrawWatcher->InDrawBack());
        switch (Action) {
            case TDrawAction::Nothing: break;
            case TDrawAction::Raise: throw Sysutils::EInvalidGraphic("scripted drawing failure");
            case TDrawAction::GrowAndReportChange: GrowAndReportChange(); break;
            case TDrawAction::NestedDrawBack:
                // The nested DrawBack comes back into this same Draw. The inner visit notes the
                // flag and stops here; without the guard the two would call each other until the
                // stack ran out.
                if (FNested) break;
                FNested = true;
                // Needs DrawWatcher to be set, unlike the note at the top, which skips a null one.
                DrawWatcher->DrawBack(0, 0);
                FNested = false;
                // Noted after the inner DrawBack has returned but while the outer one is still
                // running. This is the entry that would turn false if the inner call cleared the
                // flag instead of restoring it.
                InDrawBackSeen.push_back(DrawWatcher->InDrawBack());
                break;
        }
    }
    // The new size is stored before Changed, because the button measures the graphic while it
    // handles the notice. Reported first, a 10 x 10 graphic growing to 40 x 30 would still be
    // judged too small to cover the control.
    void GrowAndReportChange() {
        FWidth = GrowTo.X;
        FHeight = GrowTo.Y;
        Changed();
    }
    // Sends one report from the middle of a load. Only redrawNow differs between calls; the stage,
    // the 50 percent and the one-pixel rectangle are fixed.
    void Report(bool redrawNow) { Progress(Graphics::TProgressStage::psRunning, 50, redrawNow, {0, 0, 1, 1}, ""); }

    TDrawAction Action = TDrawAction::Nothing;
    Types::TPoint GrowTo{0, 0};

private:
    int FWidth = 0;
    int FHeight = 0;
    bool FNested = false;
};

ZAQ_IMPLEMENT_PLAIN(TScriptedGraphic, Graphics::TGraphic, "Tests", nullptr)

using TDrawAction = TScriptedGraphic::TDrawAction;

// A button that counts every repaint request, its paints and the progress reports reaching its
// override, and draws only its background, with the given offsets, when painted.
class TProbeButton : public TZAQButton {
public:
    using TZAQButton::TZAQButton;

    // Counts before passing the request on, so a test can tell a handled change from a requested
    // repaint. Tests set the counter to 0 after their setup, which may add to it.
    void Invalidate() override {
        ++Invalidates;
        TZAQButton::Invalidate();
    }
    // Replaces the button's own painting, so border and caption cannot disturb the pixel checks.
    // Paints made for a composition check are left out of the count, though they still draw the
    // background when DrawOnPaint is set.
    void Paint() override {
        if (!Controls::TCompositionCheck::Running()) ++Paints;
        if (DrawOnPaint) DrawBack(TopLeftOffset, BottomRightOffset);
    }
    void Progress(System::TObject* sender, Graphics::TProgressStage stage, std::uint8_t percent, bool redrawNow,
                  const TRect& r, const System::AnsiString msg) override {
        ++ProgressReports;
        TZAQButton::Progress(sender, stage, percent, redrawNow, r, msg);
    }
    // Gives the copy the button really draws, not the graphic the test built. Null if the shown
    // graphic is of another type or there is none.
    TScriptedGraphic* ShownScripted() const { return dynamic_cast<TScriptedGraphic*>(ShownPicture()->Graphic()); }

    int Invalidates = 0, Paints = 0, ProgressReports = 0;
    bool DrawOnPaint = false;
    int TopLeftOffset = 0, BottomRightOffset = 0;
};

// ---- DestRect ----

struct TPlacementCase {
    // Also becomes the last part of the test's name, so it must be unique within its table and use
    // only letters, digits and underscores, as GoogleTest requires.
    const char* Name;
    int W, H;    // the picture; 0 x 0 for none
    int CW, CH;  // the control
    bool Stretch, Center, Proportional;
    TRect Expected;
};

// GoogleTest finds this overload by the argument's type and uses it in its messages; without it a
// failing case would be shown as raw bytes. The other case structs have one for the same reason.
void PrintTo(const TPlacementCase& c, std::ostream* os) { *os << c.Name; }

class PlacementTable : public ::testing::TestWithParam<TPlacementCase> {};

// The flags are set before the picture, so the result cannot depend on a placement worked out
// earlier for other flags.
TEST_P(PlacementTable, DestRectPlacesThePicture) {
    const TPlacementCase& c = GetParam();
    TZAQButton b(nullptr);
    b.SetBounds(0, 0, c.CW, c.CH);
    b.SetStretch(c.Stretch);
    b.SetCenter(c.Center);
    b.SetProportional(c.Proportional);
    // A width of 0 means that no picture is assigned at all, which differs from assigning an empty
    // one.
    if (c.W > 0) b.SetPicture(PictureOf(FilledBitmap(c.W, c.H).get()).get());
    const TRect r = b.DestRect();
    // The edges are compared as vectors so that a failure prints all four numbers of both
    // rectangles at once.
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
              (std::vector<int>{c.Expected.Left, c.Expected.Top, c.Expected.Right, c.Expected.Bottom}));
}

// The 200 x 100 picture on 105 x 49 would be 52 high at full width, so the height decides: 49
// high, 98 wide, and centred at (105 - 98) / 2 = 3. Halves are cut towards zero: (10 - 13) / 2
// gives -1, not -2. The tall and wide stretched rows expect 19 and 5 where exact integer
// arithmetic gives 60 * 100 / 300 = 20 and 20 * 3 / 10 = 6, so a rewrite with integers would break
// them.
const TPlacementCase PlacementCases[] = {
    {"NaturalSize", 40, 30, 100, 50, false, false, false, {0, 0, 40, 30}},
    {"Centred", 40, 30, 100, 50, false, true, false, {30, 10, 70, 40}},
    {"Stretched", 40, 30, 100, 50, true, false, false, {0, 0, 100, 50}},
    {"ProportionalNeverEnlarges", 40, 30, 100, 50, false, false, true, {0, 0, 40, 30}},
    {"ProportionalShrinksAWidePicture", 200, 100, 105, 49, false, false, true, {0, 0, 98, 49}},
    {"ProportionalShrinksAndCentres", 200, 100, 105, 49, false, true, true, {3, 0, 101, 49}},
    {"StretchedProportionalTall", 100, 300, 50, 60, true, false, true, {0, 0, 19, 60}},
    {"StretchedProportionalWide", 10, 3, 20, 100, true, false, true, {0, 0, 20, 5}},
    {"StretchedProportionalSquare", 50, 50, 100, 60, true, false, true, {0, 0, 60, 60}},
    {"CentredWiderThanTheControl", 13, 5, 10, 20, false, true, false, {-1, 7, 12, 12}},
    {"StretchedWithoutPictureFillsTheControl", 0, 0, 30, 20, true, false, true, {0, 0, 30, 20}},
    {"CentredWithoutPicture", 0, 0, 30, 21, false, true, false, {15, 10, 15, 10}},
    // Found by comparing every size up to a few hundred: with the products and quotients in double
    // precision these would be 10 x 10, 10 x 6 and 10 x 25; in 80-bit extended they are as below.
    {"ExtendedProductOfATallRatio", 11, 12, 10, 12, false, false, true, {0, 0, 10, 12}},
    {"ExtendedQuotientOfAWideRatio", 5, 3, 10, 10, true, false, true, {0, 0, 10, 5}},
    {"ExtendedQuotientAfterTheWidthIsCut", 2, 5, 10, 28, true, false, true, {0, 0, 10, 24}},
};

INSTANTIATE_TEST_SUITE_P(Placement, PlacementTable, ::testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The opaque style flag ----

enum class TKind { None, Bitmap, Metafile, Icon };

// The last two fields are separate because they can part ways: a graphic may be opaque and still
// leave the button non-opaque, as when it is one pixel too narrow.
struct TOpaqueCase {
    const char* Name;
    TKind Kind;
    // Negative values make the control smaller than the graphic.
    int ExtraWidth, ExtraHeight;  // the control is this much larger than the graphic
    bool ButtonTransparent;
    // Passed to MakeGraphic, which ignores it for a bitmap; there the button's own Transparent
    // decides.
    bool GraphicTransparent;      // for kinds that keep their own
    bool Stretch, Center;
    bool ExpectOpaque, ExpectGraphicTransparent;
};

void PrintTo(const TOpaqueCase& c, std::ostream* os) { *os << c.Name; }

class OpaqueTable : public ::testing::TestWithParam<TOpaqueCase> {};

// Returns an owned graphic, or null for None. The metafile and the bitmap are 40 x 30, while the
// icon has whatever size its file gives, which is why the test sizes the control from the graphic
// instead of from constants.
std::unique_ptr<Graphics::TGraphic> MakeGraphic(TKind kind, bool transparent) {
    switch (kind) {
        case TKind::None: return nullptr;
        case TKind::Bitmap: return FilledBitmap(40, 30);
        case TKind::Metafile: {
            auto metafile = std::make_unique<Graphics::TMetafile>();
            metafile->SetWidth(40);
            metafile->SetHeight(30);
            metafile->SetTransparent(transparent);
            return metafile;
        }
        case TKind::Icon: {
            auto icon = std::make_unique<Graphics::TIcon>();
            // Read from the source tree through the path fixed at build time, so the test does not
            // depend on the working directory.
            icon->LoadFromFile(std::string(ZAQ_SOURCE_DIR) + "/demo/pictures/MAINICON.ico");
            icon->SetTransparent(transparent);
            return icon;
        }
    }
    return nullptr;
}

TEST_P(OpaqueTable, TheButtonIsOpaqueOnlyWhereAnOpaqueGraphicCoversIt) {
    const TOpaqueCase& c = GetParam();
    const std::unique_ptr<Graphics::TGraphic> graphic = MakeGraphic(c.Kind, c.GraphicTransparent);
    TZAQButton b(nullptr);
    // Without a graphic the control still gets the usual 40 x 30, plus the extra size.
    const int w = graphic ? graphic->Width() : 40, h = graphic ? graphic->Height() : 30;
    b.SetBounds(0, 0, w + c.ExtraWidth, h + c.ExtraHeight);
    // Set before the picture on purpose: showing the picture then has to reach the final answer
    // for the flag and, for a bitmap, hand the button's transparency on to the graphic.
    b.SetTransparent(c.ButtonTransparent);
    b.SetStretch(c.Stretch);
    b.SetCenter(c.Center);
    b.SetPictureNormal(PictureOf(graphic.get()).get());
    EXPECT_EQ(IsOpaque(b), c.ExpectOpaque);
    // Skipped when nothing is shown, so the last column means nothing in the NoPicture row.
    if (const Graphics::TGraphic* shown = b.ShownPicture()->Graphic()) {
        EXPECT_EQ(shown->Transparent(), c.ExpectGraphicTransparent);
    }
}

// For the larger centred bitmap the control is 37 x 27, so the 40 x 30 picture starts at (-1, -1)
// and ends at (39, 29), past every edge. For the smaller one the control is 42 x 32 and a
// one-pixel rim stays bare, which is enough to lose the flag. The metafile and icon rows give
// button and graphic opposite settings, to show that the graphic's own setting wins.
const TOpaqueCase OpaqueCases[] = {
    {"OpaqueBitmapOfTheControlSize", TKind::Bitmap, 0, 0, false, false, false, false, true, false},
    {"TransparentButtonMakesTheBitmapTransparent", TKind::Bitmap, 0, 0, true, false, false, false, false, true},
    {"BitmapOnePixelNarrower", TKind::Bitmap, 1, 0, false, false, false, false, false, false},
    {"BitmapOnePixelShorter", TKind::Bitmap, 0, 1, false, false, false, false, false, false},
    {"LargerBitmapCentredStillCovers", TKind::Bitmap, -3, -3, false, false, false, true, true, false},
    {"SmallerBitmapCentredLeavesAnEdge", TKind::Bitmap, 2, 2, false, false, false, true, false, false},
    {"SmallerBitmapStretchedCovers", TKind::Bitmap, 10, 10, false, false, true, false, true, false},
    // Transparent False made the button opaque first; showing no picture clears it again.
    {"NoPicture", TKind::None, 0, 0, false, false, false, false, false, false},
    {"OpaqueMetafileOnATransparentButton", TKind::Metafile, 0, 0, true, false, false, false, true, false},
    {"TransparentMetafileOnAnOpaqueButton", TKind::Metafile, 0, 0, false, true, false, false, false, true},
    {"OpaqueIconOnATransparentButton", TKind::Icon, 0, 0, true, false, false, false, true, false},
    {"TransparentIconOnAnOpaqueButton", TKind::Icon, 0, 0, false, true, false, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Opaque, OpaqueTable, ::testing::ValuesIn(OpaqueCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- DrawBack ----

struct TDrawBackCase {
    // Each row's offsets go to DrawBack through the probe's Paint, since the background is drawn
    // during a paint.
    const char* Name;
    bool Stretch;
    int TopLeft, BottomRight;
    TRect Expected;  // where the 40 x 30 picture lands on the 50 x 40 control
};

void PrintTo(const TDrawBackCase& c, std::ostream* os) { *os << c.Name; }

class DrawBackTable : public ::testing::TestWithParam<TDrawBackCase> {};

// Paints onto an all-white target and checks every pixel, so a picture that is shifted, cut short
// or too large by a single pixel is caught.
TEST_P(DrawBackTable, DrawsThePictureMovedByTheOffsets) {
    const TDrawBackCase& c = GetParam();
    TProbeButton b(nullptr);
    b.SetBounds(0, 0, 50, 40);
    // With Transparent on, the colour of the bottom-left pixel is left out, and for a bitmap of
    // one colour that is the whole picture.
    b.SetTransparent(false);
    b.SetStretch(c.Stretch);
    b.SetPictureNormal(PictureOf(FilledBitmap(40, 30).get()).get());
    b.DrawOnPaint = true;
    b.TopLeftOffset = c.TopLeft;
    b.BottomRightOffset = c.BottomRight;
    Graphics::TPixelImage target(50, 40, White);
    b.PaintTo(target, {0, 0}, {0, 0, 50, 40});
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            // Right and Bottom lie outside the rectangle: {0, 0, 40, 30} covers x from 0 to 39 and
            // y from 0 to 29.
            const bool inside = x >= c.Expected.Left && x < c.Expected.Right && y >= c.Expected.Top &&
                                y < c.Expected.Bottom;
            // The counter moves only for a wrong pixel, because && skips it otherwise. The first
            // five are reported one by one and the rest are only counted, so a picture in the
            // wrong place does not print hundreds of lines.
            if (target.Pixel(x, y) != (inside ? Red : White) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be " << (inside ? "picture" : "background");
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(b.InDrawBack());
}

// The first offset is added to Left and Top, the second to Right and Bottom. From {0, 0, 40, 30},
// offsets 1 and 0 give {1, 1, 40, 30}, a picture one pixel smaller each way, while 2 and 2 give
// {2, 2, 42, 32}, the same size moved. With Stretch the starting rectangle is the whole control,
// {0, 0, 50, 40}.
INSTANTIATE_TEST_SUITE_P(
    DrawBack, DrawBackTable,
    ::testing::Values(TDrawBackCase{"NoOffsets", false, 0, 0, {0, 0, 40, 30}},
                      TDrawBackCase{"DownOffsetsSqueezeTheTopLeft", false, 1, 0, {1, 1, 40, 30}},
                      TDrawBackCase{"EqualOffsetsMove", false, 2, 2, {2, 2, 42, 32}},
                      TDrawBackCase{"StretchedWithDownOffsets", true, 1, 0, {1, 1, 50, 40}}),
    [](const auto& info) { return std::string(info.param.Name); });

// What DrawBack leaves of InDrawBack: without a graphic, when drawing raises, and when drawing
// draws the background once more from inside.
struct TInDrawBackCase {
    const char* Name;
    bool HasGraphic;
    TDrawAction Action;
    bool Raises;
    // Empty when there is no graphic, as nothing is drawn that could note the flag.
    std::vector<bool> Seen;  // InDrawBack as the graphic saw it while drawing
};

void PrintTo(const TInDrawBackCase& c, std::ostream* os) { *os << c.Name; }

class InDrawBackTable : public ::testing::TestWithParam<TInDrawBackCase> {
protected:
    // Both globals outlive a test. The watched button is a local of the test body and is gone by
    // now, so a pointer left here would dangle into the next case, and old entries would be
    // compared with its list.
    void TearDown() override {
        DrawWatcher = nullptr;
        InDrawBackSeen.clear();
    }
};

TEST_P(InDrawBackTable, IsSetOnlyWhileDrawingAndRestoredAfterwards) {
    const TInDrawBackCase& c = GetParam();
    TProbeButton b(nullptr);
    b.SetBounds(0, 0, 20, 20);
    if (c.HasGraphic) {
        // Lives only to the end of this block; the paint below runs on the button's copy.
        TScriptedGraphic graphic(20, 20, c.Action);
        b.SetPicture(PictureOf(&graphic).get());
    }
    // Set only after the picture is in place, so the list holds nothing but what the paint below
    // causes.
    DrawWatcher = &b;
    b.DrawOnPaint = true;
    Graphics::TPixelImage target(20, 20, White);
    // The exception must pass through DrawBack and PaintTo to the caller, and the flag must still
    // be reset on the way, which the check after it confirms.
    if (c.Raises)
        EXPECT_THROW(b.PaintTo(target, {0, 0}, {0, 0, 20, 20}), Sysutils::EInvalidGraphic);
    else
        b.PaintTo(target, {0, 0}, {0, 0, 20, 20});
    EXPECT_FALSE(b.InDrawBack());
    EXPECT_EQ(InDrawBackSeen, c.Seen);
    // The scripted graphic paints nothing itself, so a coloured pixel here would have come from
    // DrawBack or the button.
    EXPECT_TRUE(target.Pixel(10, 10) == White && target.Pixel(0, 0) == White);
}

// In the nested row the outer draw notes true, the inner draw notes true and stops, and the third
// true is noted once the inner DrawBack has returned. A DrawBack that simply set the flag to False
// at its end would give {true, true, false}.
INSTANTIATE_TEST_SUITE_P(
    InDrawBack, InDrawBackTable,
    ::testing::Values(TInDrawBackCase{"NoGraphicDrawsNothing", false, TDrawAction::Nothing, false, {}},
                      TInDrawBackCase{"DrawingRaises", true, TDrawAction::Raise, true, {true}},
                      // The inner call restores the outer call's value, not False.
                      TInDrawBackCase{"NestedCallRestoresTheOuterValue", true, TDrawAction::NestedDrawBack, false,
                                      {true, true, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Runs the same growth twice, once from inside Draw and once from outside. The opaque flag must be
// updated both times, but a repaint may be requested only outside, since a request made while
// painting would ask for another paint each time.
TEST(PictureChanges, AChangeReportedWhileDrawingIsHandledWithoutInvalidating) {
    for (const bool whileDrawing : {true, false}) {
        SCOPED_TRACE(whileDrawing ? "while drawing" : "outside drawing");
        TProbeButton b(nullptr);
        b.SetBounds(0, 0, 40, 30);
        b.SetTransparent(false);
        TScriptedGraphic graphic(10, 10, TDrawAction::GrowAndReportChange);
        graphic.GrowTo = {40, 30};
        b.SetPicture(PictureOf(&graphic).get());
        // Guards the later check: a 10 x 10 graphic leaves most of the 40 x 30 control bare, so
        // the flag can only appear through the growth.
        ASSERT_FALSE(IsOpaque(b));
        // Assigning the picture may have requested repaints of its own, which must not be counted.
        b.Invalidates = 0;
        if (whileDrawing) {
            b.DrawOnPaint = true;
            Graphics::TPixelImage target(40, 30, White);
            b.PaintTo(target, {0, 0}, {0, 0, 40, 30});
        } else {
            // Called on the shown copy. The local graphic is not connected to the button, so a
            // change reported there would go unnoticed.
            b.ShownScripted()->GrowAndReportChange();
        }
        // The change was handled: the grown graphic now covers the button.
        EXPECT_TRUE(IsOpaque(b));
        EXPECT_EQ(b.Invalidates, whileDrawing ? 0 : 1);
    }
}

// ---- Which assignment shows a picture at once ----

enum class TSituation { Idle, Hot, Pressed, Disabled };
// Names the picture property a case sets; Situation names the state the button is in at that
// moment.
enum class TTarget { Normal, Over, Click, Disable };

// The tests recognise a picture by its width, so this has to differ from the width of each picture
// the fixture assigns.
constexpr int NewWidth = 30;

struct TAssignCase {
    const char* Name;
    TSituation Situation;
    TTarget Target;
    int ShownWidth;        // right after the assignment
    // Used for a picture that is stored now but appears only when the state is entered again.
    int ShownAfterReenter;  // after the pointer leaves and enters again; 0: not checked
};

void PrintTo(const TAssignCase& c, std::ostream* os) { *os << c.Name; }

// The fixture already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AssignTable : public Testing::TButtonFixture, public ::testing::WithParamInterface<TAssignCase> {};

// Checks the property setters, which replace a whole picture. Changes made inside a picture
// already held are covered by InPlaceTable, and the two do not follow the same rule.
TEST_P(AssignTable, ShowsTheNewPictureOnlyWhenItBelongsToTheState) {
    const TAssignCase& c = GetParam();
    TCountingButton* b = MakeButton({});
    if (c.Situation == TSituation::Disabled) b->SetEnabled(false);
    // Pressed includes the move, as the pointer has to be over the button before it can press it.
    if (c.Situation == TSituation::Hot || c.Situation == TSituation::Pressed) MoveTo(Inside);
    if (c.Situation == TSituation::Pressed) PressAt(Inside);
    // Reaching the situation changes the shown picture too, so counting starts only here.
    b->ResetCounts();

    auto picture = PictureOf(FilledBitmap(NewWidth, 6).get());
    switch (c.Target) {
        case TTarget::Normal: b->SetPictureNormal(picture.get()); break;
        case TTarget::Over: b->SetPictureOver(picture.get()); break;
        case TTarget::Click: b->SetPictureClick(picture.get()); break;
        case TTarget::Disable: b->SetPictureDisable(picture.get()); break;
    }
    EXPECT_EQ(b->ShownPicture()->Width(), c.ShownWidth);
    // A picture that is only stored must not count as a change, and one that is shown must count
    // exactly once.
    EXPECT_EQ(b->PictureChanges, c.ShownWidth == NewWidth ? 1 : 0);
    if (c.ShownAfterReenter != 0) {
        MoveTo(Elsewhere);
        MoveTo(Inside);
        EXPECT_EQ(b->ShownPicture()->Width(), c.ShownAfterReenter);
    }
    // Ends the press before the fixture is torn down, away from the button so that it is not
    // released on it.
    if (c.Situation == TSituation::Pressed) ReleaseAt(Elsewhere);
}

// For the tables, which are built outside any fixture. Inside the fixture's tests Shown() without
// an argument gives the painted pixels, which is why the test bodies call PictureWidth directly.
constexpr int Shown(TPic pic) { return Testing::PictureWidth(pic); }

// Normal appears at once whenever the button is enabled, even while it is hot or pressed. Over and
// Click are only stored, even in their own state, and Over appears with the next enter. Disable
// appears at once only on a disabled button.
INSTANTIATE_TEST_SUITE_P(
    Assign, AssignTable,
    ::testing::Values(TAssignCase{"NormalWhenIdle", TSituation::Idle, TTarget::Normal, NewWidth, 0},
                      TAssignCase{"NormalWhileHot", TSituation::Hot, TTarget::Normal, NewWidth, 0},
                      TAssignCase{"NormalWhilePressed", TSituation::Pressed, TTarget::Normal, NewWidth, 0},
                      TAssignCase{"NormalWhileDisabled", TSituation::Disabled, TTarget::Normal, Shown(TPic::Disable), 0},
                      TAssignCase{"OverWhileHotWaitsForTheNextEnter", TSituation::Hot, TTarget::Over, Shown(TPic::Over),
                                  NewWidth},
                      TAssignCase{"ClickWhilePressed", TSituation::Pressed, TTarget::Click, Shown(TPic::Click), 0},
                      TAssignCase{"DisableWhileEnabled", TSituation::Idle, TTarget::Disable, Shown(TPic::Normal), 0},
                      TAssignCase{"DisableWhileDisabled", TSituation::Disabled, TTarget::Disable, NewWidth, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// A state picture changed in place, through the object its getter hands out, as a program changes
// one at run time: the state shown follows at once through SetPicture; the others wait for their turn.
enum class TInPlace { LoadFromFile, LoadFromABrokenFile, Assign, AssignToItsBitmap };

// ShownOtherwise is read only when ShownAtOnce is false, so the other rows put None there.
struct TInPlaceCase {
    const char* Name;
    TSituation Situation;
    TTarget Target;
    TInPlace Change;
    bool ShownAtOnce;
    TPic ShownOtherwise;
};

void PrintTo(const TInPlaceCase& c, std::ostream* os) { *os << c.Name; }

// Differs from both Red and White, so one painted pixel is enough to recognise the new picture.
const TPixel NewColour = Graphics::MakePixel(10, 200, 30);

// In the new colour but for its bottom-left pixel, the key the button's Transparent leaves out.
std::unique_ptr<Graphics::TBitmap> NewBitmap() {
    // The fill alone would give the bottom-left pixel the new colour too, and a transparent button
    // would then leave out the entire picture. With six rows that pixel is at (0, 5).
    auto bitmap = FilledBitmap(NewWidth, 6, NewColour);
    bitmap->MutableImage().SetPixel(0, 5, White);
    bitmap->Modified();
    return bitmap;
}

// The new picture as a file, written once.
const std::string& NewPictureFile() {
    // A static local is initialised on the first call only, so later cases reuse the file and get
    // the same path.
    static const std::string path = [] {
        const std::string file = ::testing::TempDir() + "pictures_test_in_place.bmp";
        NewBitmap()->SaveToFile(file);
        return file;
    }();
    return path;
}

// A file named as a bitmap that is cut off inside its header.
const std::string& BrokenPictureFile() {
    static const std::string path = [] {
        const std::string file = ::testing::TempDir() + "pictures_test_in_place_broken.bmp";
        // The stream belongs to the lambda, so it is destroyed before the path is handed out and
        // the file can be opened for reading.
        Classes::TFileStream stream(file, Classes::TFileMode::fmCreate);
        // Starts with the bitmap signature, so the file is taken for a bitmap, but its 12 bytes
        // end before the 14-byte file header is complete.
        const std::string head = "BM cut short";
        stream.WriteBuffer(head.data(), static_cast<std::int64_t>(head.size()));
        return file;
    }();
    return path;
}

// Hands out the button's own picture object, not a copy, which is what makes a change to it a
// change in place. Disable leaves the switch and is returned below, so every path ends in a
// return.
Graphics::TPicture* TargetOf(TZAQButton& b, TTarget target) {
    switch (target) {
        case TTarget::Normal: return b.PictureNormal();
        case TTarget::Over: return b.PictureOver();
        case TTarget::Click: return b.PictureClick();
        case TTarget::Disable: break;
    }
    return b.PictureDisable();
}

// Changes the picture through the route a case names. The first three work on the picture object;
// the last goes one level deeper, to the bitmap inside it, and so needs a picture that holds one.
void ChangeInPlace(Graphics::TPicture& picture, TInPlace change) {
    switch (change) {
        case TInPlace::LoadFromFile: return picture.LoadFromFile(NewPictureFile());
        case TInPlace::LoadFromABrokenFile:
            // Caught here so that the test goes on and can check that the failed load left the old
            // picture shown.
            EXPECT_THROW(picture.LoadFromFile(BrokenPictureFile()), Sysutils::Exception);
            return;
        case TInPlace::Assign: return picture.Assign(PictureOf(NewBitmap().get()).get());
        case TInPlace::AssignToItsBitmap: break;
    }
    picture.Bitmap()->Assign(NewBitmap().get());
}

class InPlaceTable : public Testing::TButtonFixture, public ::testing::WithParamInterface<TInPlaceCase> {};

TEST_P(InPlaceTable, TheShownStatesPictureIsShownByTheNextPaint) {
    const TInPlaceCase& c = GetParam();
    TCountingButton* b = MakeButton({});
    if (c.Situation == TSituation::Disabled) b->SetEnabled(false);
    if (c.Situation == TSituation::Hot || c.Situation == TSituation::Pressed) MoveTo(Inside);
    if (c.Situation == TSituation::Pressed) PressAt(Inside);
    // Flushes the painting that the setup asked for. What the second flush paints is then due to
    // the change alone, and a change that forgot to request a repaint would leave the old pixels
    // in place.
    Forms::Application->PaintPendingForms();
    b->ResetCounts();

    ChangeInPlace(*TargetOf(*b, c.Target), c.Change);
    EXPECT_EQ(b->ShownPicture()->Width(), c.ShownAtOnce ? NewWidth : Testing::PictureWidth(c.ShownOtherwise));
    // At least one, not exactly one: a change in place may be reported more than once on its way
    // to the button.
    if (c.ShownAtOnce) EXPECT_GE(b->PictureChanges, 1);
    else EXPECT_EQ(b->PictureChanges, 0);
    // Lets the form repaint only if something asked for it, so the pixel check covers the repaint
    // request as well as the new picture.
    Forms::Application->PaintPendingForms();
    // Inside the border, and inside the picture however a press moves it.
    const TPixel painted = Shown().Pixel(ButtonRect.Left + 4, ButtonRect.Top + 3);
    if (c.ShownAtOnce) EXPECT_EQ(painted, NewColour);
    else EXPECT_NE(painted, NewColour);
    if (c.Situation == TSituation::Pressed) ReleaseAt(Elsewhere);
}

// Here a state picture follows strictly the state it belongs to. Normal changed while the button
// is hot waits for the leave, and Over or Click changed in its own state shows at once, the
// reverse of what the setters do in AssignTable.
INSTANTIATE_TEST_SUITE_P(
    InPlace, InPlaceTable,
    ::testing::Values(
        TInPlaceCase{"NormalLoadedFromAFile", TSituation::Idle, TTarget::Normal, TInPlace::LoadFromFile, true, TPic::None},
        TInPlaceCase{"NormalAssigned", TSituation::Idle, TTarget::Normal, TInPlace::Assign, true, TPic::None},
        TInPlaceCase{"NormalsBitmapAssigned", TSituation::Idle, TTarget::Normal, TInPlace::AssignToItsBitmap, true,
                     TPic::None},
        TInPlaceCase{"OverLoadedWhileHot", TSituation::Hot, TTarget::Over, TInPlace::LoadFromFile, true, TPic::None},
        TInPlaceCase{"ClickAssignedWhilePressed", TSituation::Pressed, TTarget::Click, TInPlace::Assign, true, TPic::None},
        TInPlaceCase{"DisableLoadedWhileDisabled", TSituation::Disabled, TTarget::Disable, TInPlace::LoadFromFile, true,
                     TPic::None},
        TInPlaceCase{"NormalFromABrokenFileRaisesAndChangesNothing", TSituation::Idle, TTarget::Normal,
                     TInPlace::LoadFromABrokenFile, false, TPic::Normal},
        TInPlaceCase{"NormalWhileHotWaitsForTheLeave", TSituation::Hot, TTarget::Normal, TInPlace::Assign, false, TPic::Over},
        TInPlaceCase{"NormalWhileDisabledWaitsForTheEnable", TSituation::Disabled, TTarget::Normal, TInPlace::LoadFromFile,
                     false, TPic::Disable},
        TInPlaceCase{"OverWhenIdleWaitsForTheEnter", TSituation::Idle, TTarget::Over, TInPlace::LoadFromFile, false,
                     TPic::Normal},
        TInPlaceCase{"DisableWhileEnabledWaitsForTheDisable", TSituation::Idle, TTarget::Disable, TInPlace::Assign, false,
                     TPic::Normal}),
    [](const auto& info) { return std::string(info.param.Name); });

// Passes a picture object without a graphic, not a null pointer. The full-size opaque bitmap comes
// first so that there is both a picture and a flag to clear.
TEST(PictureChanges, AnEmptyNormalPictureEmptiesTheShownOneAndClearsOpaque) {
    TZAQButton b(nullptr);
    b.SetBounds(0, 0, 40, 30);
    b.SetTransparent(false);
    b.SetPictureNormal(PictureOf(FilledBitmap(40, 30).get()).get());
    ASSERT_TRUE(IsOpaque(b));
    Graphics::TPicture empty;
    b.SetPictureNormal(&empty);
    EXPECT_EQ(b.ShownPicture()->Graphic(), nullptr);
    EXPECT_EQ(b.PictureNormal()->Graphic(), nullptr);
    EXPECT_FALSE(IsOpaque(b));
}

// Two promises are checked together: selecting a picture is cheap because the pixels are shared,
// yet a later write to any one copy stays in that copy.
TEST(PictureChanges, SelectingAPictureMakesANewCopyThatSharesPixels) {
    TCountingButton b(nullptr);
    auto source = PictureOf(FilledBitmap(8, 8).get());
    b.SetPictureNormal(source.get());
    const auto* normal = dynamic_cast<const Graphics::TBitmap*>(b.PictureNormal()->Graphic());
    ASSERT_NE(normal, nullptr);
    b.ResetCounts();
    // The second round selects the same picture again. It still counts as a change, so there is no
    // shortcut for an equal picture.
    for (int i = 0; i < 2; ++i) {
        b.SetPicture(b.PictureNormal());
        const auto* shown = dynamic_cast<const Graphics::TBitmap*>(b.ShownPicture()->Graphic());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->Image().SharesPixelsWith(normal->Image()));
    }
    EXPECT_EQ(b.PictureChanges, 2);
    // Neither the caller's picture nor the state picture reaches the shown copy afterwards.
    auto* callers = dynamic_cast<Graphics::TBitmap*>(source->Graphic());
    // Writing through MutableImage must first part this bitmap from the shared pixels. If it wrote
    // to them directly, the shown picture would turn white at this point as well.
    callers->MutableImage().SetPixel(0, 0, White);
    // A different pixel from the one above, so a leak can be traced to the caller's picture or to
    // the state picture.
    dynamic_cast<Graphics::TBitmap*>(b.PictureNormal()->Graphic())->MutableImage().SetPixel(1, 1, White);
    const auto* shown = dynamic_cast<const Graphics::TBitmap*>(b.ShownPicture()->Graphic());
    EXPECT_EQ(shown->Image().Pixel(0, 0), Red);
    EXPECT_EQ(shown->Image().Pixel(1, 1), Red);
    // The caller's bitmap must be separate from the state picture too, not just from the shown
    // one.
    EXPECT_EQ(dynamic_cast<const Graphics::TBitmap*>(b.PictureNormal()->Graphic())->Image().Pixel(0, 0), Red);
}

// ---- Stretch, Center, Proportional ----

struct TFlagCase {
    const char* Name;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*Set)(TZAQButton&, bool);
    bool Value;
    bool Runs;  // PictureChanged runs: csOpaque recomputed and the button invalidated
};

void PrintTo(const TFlagCase& c, std::ostream* os) { *os << c.Name; }

class PlacementFlagTable : public ::testing::TestWithParam<TFlagCase> {};

// The opaque flag serves as evidence: set by Transparent False while there is no picture, it
// survives only as long as nothing recomputes it. A row such as StretchNew must therefore end with
// one repaint request and the flag gone.
TEST_P(PlacementFlagTable, ANewValueRecomputesAndInvalidatesEvenWithoutAPicture) {
    const TFlagCase& c = GetParam();
    TCountingButton b(nullptr);
    b.SetTransparent(false);
    ASSERT_TRUE(IsOpaque(b));
    b.ResetCounts();
    c.Set(b, c.Value);
    EXPECT_EQ(b.Invalidates, c.Runs ? 1 : 0);
    // Without a picture, a recomputation clears the flag that Transparent False set.
    EXPECT_EQ(IsOpaque(b), !c.Runs);
}

// The Same rows pass false to a new button and expect no effect, so they also fix False as the
// starting value of all three properties.
INSTANTIATE_TEST_SUITE_P(
    Flags, PlacementFlagTable,
    ::testing::Values(TFlagCase{"StretchSame", [](TZAQButton& b, bool v) { b.SetStretch(v); }, false, false},
                      TFlagCase{"StretchNew", [](TZAQButton& b, bool v) { b.SetStretch(v); }, true, true},
                      TFlagCase{"CenterSame", [](TZAQButton& b, bool v) { b.SetCenter(v); }, false, false},
                      TFlagCase{"CenterNew", [](TZAQButton& b, bool v) { b.SetCenter(v); }, true, true},
                      TFlagCase{"ProportionalSame", [](TZAQButton& b, bool v) { b.SetProportional(v); }, false, false},
                      TFlagCase{"ProportionalNew", [](TZAQButton& b, bool v) { b.SetProportional(v); }, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Progress ----

TEST(PictureProgress, RepaintsAtOnceOnlyForIncrementalDisplayAndRedrawNow) {
    struct TCase {
        bool Incremental, RedrawNow;
        int Paints;
    };
    // All four combinations, of which only the one with both flags true may paint.
    for (const TCase& c : {TCase{false, false, 0}, TCase{false, true, 0}, TCase{true, false, 0}, TCase{true, true, 1}}) {
        SCOPED_TRACE(std::string("IncrementalDisplay ") + (c.Incremental ? "True" : "False") + ", redraw now " +
                     (c.RedrawNow ? "True" : "False"));
        TProbeButton b(nullptr);
        b.SetIncrementalDisplay(c.Incremental);
        TScriptedGraphic graphic(10, 10, TDrawAction::Nothing);
        b.SetPicture(PictureOf(&graphic).get());
        b.Invalidates = 0;
        b.ShownScripted()->Report(c.RedrawNow);
        EXPECT_EQ(b.ProgressReports, 1);
        EXPECT_EQ(b.Paints, c.Paints);
        // Holds even for the case that paints: the immediate repaint must not go through
        // Invalidate, which would only ask for a paint later.
        EXPECT_EQ(b.Invalidates, 0);
    }
}

// ---- GetCanvas ----

std::unique_ptr<Graphics::TGraphic> JpegGraphic() {
    // Encodes a small red image in memory and loads it back, so the graphic holds real JPEG data
    // without needing a picture file.
    auto jpeg = std::make_unique<Jpeg::TJPEGImage>();
    Classes::TMemoryStream stream(Jpeg::EncodeJpeg(Graphics::TPixelImage(16, 12, Red), 80));
    jpeg->LoadFromStream(stream);
    return jpeg;
}

enum class TShown { None, Bitmap, Jpeg, Icon };

struct TCanvasCase {
    const char* Name;
    TShown Shown;
    bool Raises;
};

void PrintTo(const TCanvasCase& c, std::ostream* os) { *os << c.Name; }

class CanvasTable : public ::testing::TestWithParam<TCanvasCase> {};

// A missing picture is replaced by a new bitmap, a shown bitmap lends its canvas, and any other
// graphic raises.
TEST_P(CanvasTable, GivesTheCanvasOfTheShownBitmapOnly) {
    const TCanvasCase& c = GetParam();
    TProbeButton b(nullptr);
    // An unusual size, so that a created bitmap can have it only by taking it from the control.
    b.SetBounds(0, 0, 37, 21);
    std::unique_ptr<Graphics::TGraphic> graphic;
    if (c.Shown == TShown::Bitmap) graphic = FilledBitmap(10, 8);
    if (c.Shown == TShown::Jpeg) graphic = JpegGraphic();
    if (c.Shown == TShown::Icon) graphic = MakeGraphic(TKind::Icon, false);
    if (graphic) b.SetPictureNormal(PictureOf(graphic.get()).get());
    // Kept to prove identity afterwards: neither a refusal nor a shown bitmap may lead to a new
    // graphic object. Null when nothing is shown.
    const Graphics::TGraphic* before = b.ShownPicture()->Graphic();
    b.Invalidates = 0;

    if (c.Raises) {
        EXPECT_THROW(b.GetCanvas(), Sysutils::EInvalidOperation);
        // A refusal must leave no trace, neither a replaced picture nor a repaint request.
        EXPECT_EQ(b.ShownPicture()->Graphic(), before);
        EXPECT_EQ(b.Invalidates, 0);
        return;
    }
    Graphics::TCanvas* canvas = b.GetCanvas();
    auto* bitmap = dynamic_cast<Graphics::TBitmap*>(b.ShownPicture()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    // Compares addresses, since a canvas on a copy of the bitmap would draw where nobody sees it.
    EXPECT_EQ(canvas, &bitmap->Canvas());
    if (c.Shown == TShown::None) {
        EXPECT_EQ(bitmap->Width(), 37);
        EXPECT_EQ(bitmap->Height(), 21);
        EXPECT_GE(b.Invalidates, 1);  // the new bitmap went through PictureChanged
    } else {
        EXPECT_EQ(bitmap, before);
        // Drawing changes the shown copy only.
        canvas->Brush().SetColor(Graphics::clWhite);
        canvas->FillRect({0, 0, 10, 8});
        EXPECT_EQ(bitmap->Image().Pixel(5, 5), White);
        EXPECT_EQ(dynamic_cast<Graphics::TBitmap*>(b.PictureNormal()->Graphic())->Image().Pixel(5, 5), Red);
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasTable,
                         ::testing::Values(TCanvasCase{"NoPictureGetsABitmapOfTheControlSize", TShown::None, false},
                                           TCanvasCase{"ShownBitmap", TShown::Bitmap, false},
                                           TCanvasCase{"ShownJpegRaises", TShown::Jpeg, true},
                                           TCanvasCase{"ShownIconRaises", TShown::Icon, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- DoPaletteChange ----

std::unique_ptr<Graphics::TBitmap> PaletteBitmap() {
    // The pixel format is set before the entries, so the palette is given to a bitmap that is
    // already 8-bit. Red, the fill colour, is one of the two entries.
    auto bitmap = FilledBitmap(12, 10);
    bitmap->SetPixelFormat(Graphics::TPixelFormat::pf8bit);
    bitmap->SetPaletteEntries({Red, White});
    return bitmap;
}

struct TPaletteCase {
    const char* Name;
    // OnForm False takes the button off its parent, while Modified is the flag put on the shown
    // graphic just before the call.
    bool HasPalette, FormActive, Visible, OnForm, Modified;
    bool Result, ModifiedAfter;
    int Posted;
};

void PrintTo(const TPaletteCase& c, std::ostream* os) { *os << c.Name; }

class PaletteTable : public Testing::TButtonFixture, public ::testing::WithParamInterface<TPaletteCase> {};

// Each case meets or breaks one of the conditions for a palette request, then follows it from the
// returned value to the form's message handling.
TEST_P(PaletteTable, AsksTheActiveFormToRealiseItsPaletteLater) {
    const TPaletteCase& c = GetParam();
    TCountingButton* b = MakeButton({.Pictures = 0});
    if (!c.OnForm) b->SetParent(nullptr);
    b->SetVisible(c.Visible);
    auto bitmap = c.HasPalette ? PaletteBitmap() : FilledBitmap(12, 10);
    b->SetPictureNormal(PictureOf(bitmap.get()).get());
    // Done last, so that no later setup step can make the form active again; the assertion after
    // it confirms the state the row asks for.
    if (!c.FormActive) Forms::Application->DeactivateForm(Form.get());
    ASSERT_EQ(Form->Active(), c.FormActive);
    Graphics::TGraphic* shown = b->ShownPicture()->Graphic();
    // Set on the shown copy after the assignment, because that is the graphic the button consults.
    shown->SetPaletteModified(c.Modified);
    // Both counters are compared as differences, since creating the form and the button may
    // already have added to them.
    const int posted = Forms::Application->PostedMessageCount();
    const int queries = Form->PaletteQueryCount();

    EXPECT_EQ(b->DoPaletteChange(), c.Result);
    EXPECT_EQ(shown->PaletteModified(), c.ModifiedAfter);
    EXPECT_EQ(Forms::Application->PostedMessageCount(), posted + c.Posted);
    // Posted, not sent: the form hears of it only from the loop.
    EXPECT_EQ(Form->PaletteQueryCount(), queries);
    Forms::Application->ProcessMessages();
    EXPECT_EQ(Form->PaletteQueryCount(), queries + c.Posted);
}

// The flag is cleared when the request is posted, and stays set when the form is inactive, the
// button is hidden or there is no form, so the request can still be made later. A graphic without
// a palette ends with the flag False although nothing was posted, and the result is False there
// too.
INSTANTIATE_TEST_SUITE_P(
    Palette, PaletteTable,
    ::testing::Values(
        //            name                 palette active visible onForm modified  result modifiedAfter posted
        TPaletteCase{"ActiveForm", true, true, true, true, true, true, false, 1},
        TPaletteCase{"InactiveFormKeepsTheRequest", true, false, true, true, true, false, true, 0},
        TPaletteCase{"GraphicWithoutPalette", false, true, true, true, true, false, false, 0},
        TPaletteCase{"NothingModified", true, true, true, true, false, false, false, 0},
        TPaletteCase{"InvisibleButton", true, true, false, true, true, false, true, 0},
        TPaletteCase{"NoParentForm", true, true, true, false, true, false, true, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
