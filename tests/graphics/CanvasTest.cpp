// Canvases: brush fills and the shared pattern brush, frames, rectangles, ellipses, lines, copies into
// monochrome bitmaps, origin and clip, change events, the realised font colour and text.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>

#include "PixelGrid.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

using namespace Graphics;
using PixelGrid::Grid;
using PixelGrid::GridOf;
using PixelGrid::Paint;

namespace {

// Writes "<" for each changing event and ">" for each changed event into one string, so a test can
// check both their number and their order. The handlers point to this object, so it must exist as
// long as the canvas draws.
class TCanvasEvents : public System::TObject {
public:
    explicit TCanvasEvents(TCanvas& canvas) {
        // The assignment takes the place of the handlers the canvas had before.
        canvas.OnChanging = System::TNotifyEvent(this, &TCanvasEvents::Changing);
        canvas.OnChange = System::TNotifyEvent(this, &TCanvasEvents::Changed);
    }
    std::string Log;

private:
    void Changing(System::TObject*) { Log += "<"; }
    void Changed(System::TObject*) { Log += ">"; }
};

Grid Blank(int width, int height, char letter = 'Z') { return Grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), letter)); }

}  // namespace

TEST(CanvasPatternTest, PatternBrushIsAlignedToTheTarget) {
    // The pattern is a checkerboard: pixels with an even x + y take the second colour and the
    // others the first. Row 0 therefore starts with W and row 1 with F.
    TBitmap* pattern = AllocPatternBitmap(clBtnFace, clBtnHighlight);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(GridOf(*pattern)[0], "WFWFWFWF");
    EXPECT_EQ(GridOf(*pattern)[1], "FWFWFWFW");
    EXPECT_EQ(AllocPatternBitmap(clBtnFace, clBtnHighlight), pattern) << "cached by the colours";
    EXPECT_NE(AllocPatternBitmap(clBtnFace, clBlack), pattern);

    // A window-like canvas whose (0, 0) lies at (3, 1) of its image: the pattern still follows the image.
    TPixelImage image = PixelGrid::ImageOf(Blank(10, 6));
    TCanvas canvas;
    // The origin and the clip are both given in image pixels, and the clip here is the whole 10 x
    // 6 image.
    canvas.Bind(&image, Types::Point(3, 1), Types::Rect(0, 0, 10, 6));
    canvas.Brush().SetBitmap(pattern);
    // The fill covers image columns 3 to 7 and rows 1 to 3. Image pixel (3, 1) has the even sum 4
    // and is W, and (3, 2) below it has the sum 5 and is F.
    canvas.FillRect(Types::Rect(0, 0, 5, 3));
    EXPECT_EQ(GridOf(image), (Grid{"ZZZZZZZZZZ", "ZZZWFWFWZZ", "ZZZFWFWFZZ", "ZZZWFWFWZZ", "ZZZZZZZZZZ",
                                   "ZZZZZZZZZZ"}));

    // The same on a bitmap canvas, partly clipped by the bitmap's edge.
    TBitmap bitmap;
    Paint(bitmap, Blank(5, 3));
    bitmap.Canvas().Brush().SetBitmap(pattern);
    bitmap.Canvas().FillRect(Types::Rect(1, 1, 9, 9));
    EXPECT_EQ(GridOf(bitmap), (Grid{"ZZZZZ", "ZWFWF", "ZFWFW"}));
}

TEST(CanvasPatternTest, ColoursAreTakenAtCallTime) {
    // Colour values hold red in the lowest byte, so 0x0000FF is pure red. The face colour is
    // shared state, not part of one canvas, so it must be set again before other code draws with
    // it.
    SetSysColor(COLOR_BTNFACE, 0x0000FF);
    TBitmap* red = AllocPatternBitmap(clBtnFace, clWhite);
    SetSysColor(COLOR_BTNFACE, 0xC8D0D4);
    TBitmap* face = AllocPatternBitmap(clBtnFace, clWhite);
    // Both calls pass the same arguments, so the cache has to compare the RGB values that the
    // system colours stand for at that moment. A cache keyed on the constants would return the red
    // pattern again.
    EXPECT_NE(red, face);
    EXPECT_EQ(GridOf(*red)[0].substr(0, 2), "WR");
    EXPECT_EQ(GridOf(*face)[0].substr(0, 2), "WF");
}

TEST(CanvasFillTest, BrushStylesAndFrames) {
    const struct {
        const char* Name;
        std::function<void(TCanvas&)> Draw;
        Grid Expected;
    } cases[] = {
        {"solid", [](TCanvas& c) { c.Brush().SetColor(clRed); c.FillRect(Types::Rect(1, 1, 4, 3)); },
         {"ZZZZZ", "ZRRRZ", "ZRRRZ", "ZZZZZ"}},
        {"clear", [](TCanvas& c) { c.Brush().SetColor(clRed); c.Brush().SetStyle(TBrushStyle::bsClear);
                                   // A clear brush fills nothing, although its colour was set just
                                   // before; the order matters, since the style has to be set last
                                   // to stay clear.
                                   c.FillRect(Types::Rect(0, 0, 5, 4)); },
         {"ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"}},
        {"system colour", [](TCanvas& c) { c.Brush().SetColor(clBtnFace); c.FillRect(Types::Rect(-3, 2, 2, 9)); },
         {"ZZZZZ", "ZZZZZ", "FFZZZ", "FFZZZ"}},
        {"frame", [](TCanvas& c) { c.Brush().SetColor(clBlue); c.FrameRect(Types::Rect(0, 0, 4, 4)); },
         {"BBBBZ", "BZZBZ", "BZZBZ", "BBBBZ"}},
        {"horizontal hatch", [](TCanvas& c) { c.Brush().SetColor(clRed); c.Brush().SetStyle(TBrushStyle::bsHorizontal);
                                              // The hatch paints only its lines, here row 0, and
                                              // leaves the target visible between them.
                                              c.FillRect(Types::Rect(0, 0, 5, 4)); },
         {"RRRRR", "ZZZZZ", "ZZZZZ", "ZZZZZ"}},
        {"rectangle", [](TCanvas& c) { c.Brush().SetColor(clYellow); c.Pen().SetColor(clBlue); c.Rectangle(0, 0, 5, 4); },
         {"BBBBB", "BYYYB", "BYYYB", "BBBBB"}},
        {"rectangle without pen", [](TCanvas& c) { c.Brush().SetColor(clYellow); c.Pen().SetStyle(TPenStyle::psClear);
                                                   // Without a pen the fill stops one pixel earlier at
                                                   // the right and bottom: the box (0, 0, 5, 4) yields
                                                   // 4 x 3 yellow pixels, where the pen case covers the
                                                   // full 5 x 4.
                                                   c.Rectangle(0, 0, 5, 4); },
         {"YYYYZ", "YYYYZ", "YYYYZ", "ZZZZZ"}},
        {"rectangle without brush", [](TCanvas& c) { c.Brush().SetStyle(TBrushStyle::bsClear); c.Pen().SetColor(clRed);
                                                     // Only the outline is drawn, inside the box (1, 0,
                                                     // 4, 3), so the pixel at (2, 1) keeps the
                                                     // background.
                                                     c.Rectangle(1, 0, 4, 3); },
         {"ZRRRZ", "ZRZRZ", "ZRRRZ", "ZZZZZ"}},
    };
    for (const auto& c : cases) {
        // A new bitmap for each case also brings a new canvas, so brush and pen settings do not
        // carry over.
        TBitmap bitmap;
        Paint(bitmap, Blank(5, 4));
        c.Draw(bitmap.Canvas());
        EXPECT_EQ(GridOf(bitmap), c.Expected) << c.Name;
    }
}

TEST(CanvasShapeTest, EllipseFillsTheMiddleAndLeavesTheCorners) {
    TBitmap bitmap;
    Paint(bitmap, Blank(12, 12));
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(clYellow);
    canvas.Pen().SetColor(clBlue);
    // The box is smaller than the 12 x 12 bitmap, so pixels drawn past its exclusive right or
    // bottom edge would land in column or row 10 and be noticed.
    canvas.Ellipse(0, 0, 10, 10);
    const Grid grid = GridOf(bitmap);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {9, 0}, {0, 9}, {9, 9}, {8, 9}})
        EXPECT_EQ(grid[y][x], 'Z') << "corner " << x << "," << y;
    EXPECT_EQ(grid[5][5], 'Y');
    EXPECT_EQ(grid[4][4], 'Y');
    for (const auto& [x, y] : {std::pair{0, 4}, {0, 5}, {9, 4}, {9, 5}, {4, 0}, {5, 0}, {4, 9}, {5, 9}})
        EXPECT_EQ(grid[y][x], 'B') << "outline touches the box at " << x << "," << y;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(grid[i][10], 'Z') << "right edge is exclusive";
        EXPECT_EQ(grid[10][i], 'Z') << "bottom edge is exclusive";
    }
    for (int y = 0; y < 10; ++y) {
        // Cuts off the two columns beyond the box, which would spoil the mirror comparison. Within
        // the box, row y mirrors row 9 - y, so row 0 pairs with row 9.
        const std::string row = grid[y].substr(0, 10);
        EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "symmetric row " << y;
        EXPECT_EQ(row, grid[9 - y].substr(0, 10)) << "symmetric rows " << y << " and " << 9 - y;
        const std::size_t first = row.find_first_not_of('Z');
        // Has to stop the test here, because the next check uses the position as an index.
        ASSERT_NE(first, std::string::npos) << "every row of the box has ellipse pixels: " << y;
        EXPECT_EQ(row[first], 'B') << "each row starts with the outline: " << y;
    }
}

TEST(CanvasShapeTest, LinesExcludeTheirLastPixel) {
    TBitmap bitmap;
    Paint(bitmap, Blank(5, 5));
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(0, 0);
    canvas.LineTo(4, 0);
    // Starts where the previous line ended and draws the corner (4, 0) that the first line left
    // out, so joined lines have no gap. Its own end (4, 4) stays unpainted.
    canvas.LineTo(4, 4);
    canvas.MoveTo(0, 1);
    // Draws (0, 1), (1, 2) and (2, 3), but not (3, 4).
    canvas.LineTo(3, 4);
    EXPECT_EQ(GridOf(bitmap), (Grid{"RRRRR", "RZZZR", "ZRZZR", "ZZRZR", "ZZZZZ"}));
}

TEST(CanvasCopyTest, CopyRectPlainStretchedAndIntoMonochrome) {
    TBitmap source;
    Paint(source, {"RGB", "GGK"});
    // The brush of the source canvas has no effect on the two colour copies below; it is the key
    // for the copy into the monochrome bitmap.
    source.Canvas().Brush().SetColor(clLime);

    TBitmap plain;
    Paint(plain, Blank(4, 2));
    plain.Canvas().CopyRect(Types::Rect(1, 0, 4, 2), source.Canvas(), Types::Rect(0, 0, 3, 2));
    EXPECT_EQ(GridOf(plain), (Grid{"ZRGB", "ZGGK"}));

    TBitmap stretched;
    Paint(stretched, Blank(6, 2));
    stretched.Canvas().CopyRect(Types::Rect(0, 0, 6, 1), source.Canvas(), Types::Rect(0, 0, 3, 1));
    EXPECT_EQ(GridOf(stretched), (Grid{"RRGGBB", "ZZZZZZ"}));

    TBitmap mono;
    Paint(mono, Blank(3, 2, 'W'));
    mono.SetMonochrome(true);
    // Source pixels in the source brush's colour become white and the others black. With lime,
    // "RGB" turns into "KWK" and "GGK" into "WWK".
    mono.Canvas().CopyRect(Types::Rect(0, 0, 3, 2), source.Canvas(), Types::Rect(0, 0, 3, 2));
    EXPECT_EQ(GridOf(mono), (Grid{"KWK", "WWK"})) << "the source brush colour becomes white";

    source.Canvas().Brush().SetColor(clRed);
    mono.Canvas().CopyRect(Types::Rect(0, 0, 3, 2), source.Canvas(), Types::Rect(0, 0, 3, 2));
    EXPECT_EQ(GridOf(mono), (Grid{"WKK", "KKK"}));

    // A source rectangle reaching outside the source leaves those target pixels alone.
    TBitmap partial;
    Paint(partial, Blank(4, 2));
    // Source and target rectangles are both four wide, so nothing is scaled. Source column -1 does
    // not exist, so target column 0 keeps its Z and the rest lines up as if nothing had been cut.
    partial.Canvas().CopyRect(Types::Rect(0, 0, 4, 2), source.Canvas(), Types::Rect(-1, 0, 3, 2));
    EXPECT_EQ(GridOf(partial), (Grid{"ZRGB", "ZGGK"}));
}

TEST(CanvasTargetTest, OriginAndClipPlaceAndLimitDrawing) {
    TPixelImage image = PixelGrid::ImageOf(Blank(6, 4));
    TCanvas canvas;
    canvas.Bind(&image, Types::Point(2, 1), Types::Rect(1, 1, 5, 3));
    // The clip is reported in canvas coordinates, which means the image rectangle less the origin:
    // (1, 1, 5, 3) minus (2, 1) gives (-1, 0, 3, 2).
    EXPECT_EQ(canvas.ClipRect(), Types::Rect(-1, 0, 3, 2));
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(Types::Rect(-5, -5, 10, 10));
    // Canvas (0, 0) is image pixel (2, 1). Canvas (3, 0) would be image pixel (5, 1), which is on
    // the image but one column beyond the clip.
    canvas.Pixel(0, 0, clBlue);
    canvas.Pixel(3, 0, clBlue);  // outside the clip
    EXPECT_EQ(GridOf(image), (Grid{"ZZZZZZ", "ZRBRRZ", "ZRRRRZ", "ZZZZZZ"}));
    EXPECT_EQ(canvas.GetPixel(0, 0), clBlue);
    // Reading outside the clip gives clNone, even where the image has a pixel.
    EXPECT_EQ(canvas.GetPixel(3, 0), clNone);

    TBitmap glyph;
    Paint(glyph, {"GY"});
    canvas.Draw(0, 1, &glyph);
    EXPECT_EQ(GridOf(image)[2], "ZRGYRZ");
    // A null graphic is accepted and must simply return.
    canvas.StretchDraw(Types::Rect(0, 0, 2, 2), nullptr);

    TCanvas unbound;
    unbound.FillRect(Types::Rect(0, 0, 5, 5));  // draws nothing, and does not crash
    EXPECT_FALSE(unbound.HandleAllocated());
}

// Drawing at the integer extremes on a 6 x 3 target whose canvas (0, 0) lies at (2, 1): what the
// origin moves past an int's range is clipped where it lies, never wrapped to the other side.
struct TExtremeDrawCase {
    // Also becomes the last part of the generated test's name, so it must be unique and use only
    // characters that GoogleTest allows in names.
    const char* Name;
    // Receives a canvas that is already bound and has a red brush; the pen is still the default
    // one.
    std::function<void(TCanvas&)> Draw;
    Grid Expected;
};

// GoogleTest finds this function by the argument's type, so it must stay in the same namespace as
// the struct. Failures then show the case name and not raw bytes.
void PrintTo(const TExtremeDrawCase& c, std::ostream* os) { *os << c.Name; }

class CanvasExtremesTable : public ::testing::TestWithParam<TExtremeDrawCase> {};

TEST_P(CanvasExtremesTable, DrawsWhatLiesOnTheTarget) {
    TPixelImage image = PixelGrid::ImageOf(Blank(6, 3));
    TCanvas canvas;
    // The origin is what makes the extremes matter: a right edge of IntMax moved by 2 no longer
    // fits in an int. If it wrapped to a negative value, the first fill would come out empty.
    canvas.Bind(&image, Types::Point(2, 1), Types::Rect(0, 0, 6, 3));
    canvas.Brush().SetColor(clRed);
    GetParam().Draw(canvas);
    EXPECT_EQ(GridOf(image), GetParam().Expected);
}

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Extremes, CanvasExtremesTable,
    ::testing::Values(
        TExtremeDrawCase{"FillToTheLargestRight",
                         [](TCanvas& c) { c.FillRect(Types::Rect(-10, 0, IntMax, 1)); },
                         {"ZZZZZZ", "RRRRRR", "ZZZZZZ"}},
        TExtremeDrawCase{"FillPastTheLargestLeft",
                         [](TCanvas& c) { c.FillRect(Types::Rect(IntMax - 1, 0, IntMax, 2)); },
                         {"ZZZZZZ", "ZZZZZZ", "ZZZZZZ"}},
        TExtremeDrawCase{"FrameOfTheWidestRectangle",
                         [](TCanvas& c) { c.FrameRect(Types::Rect(IntMin, -1, IntMax, 2)); },
                         {"RRRRRR", "ZZZZZZ", "RRRRRR"}},
        TExtremeDrawCase{"RectangleOfTheWidestSpan",
                         [](TCanvas& c) { c.Rectangle(IntMin, 0, IntMax, 3); },
                         {"ZZZZZZ", "KKKKKK", "RRRRRR"}},
        TExtremeDrawCase{"EllipseOverEveryInt",
                         [](TCanvas& c) { c.Ellipse(IntMin, IntMin, IntMax, IntMax); },
                         {"RRRRRR", "RRRRRR", "RRRRRR"}},
        // A 2 x 2 picture stretched over every int has its centre at the canvas's (0, 0).
        TExtremeDrawCase{"PictureStretchedOverEveryInt",
                         [](TCanvas& c) {
                             TBitmap picture;
                             Paint(picture, {"RG", "BY"});
                             // The rectangle is 2^32 - 1 pixels wide, more than an int can hold.
                             // Its centre falls on the middle of canvas pixel -1, and that tie
                             // goes to the lower source pixel, so columns up to -1 show R and
                             // columns from 0 show G. The rows split in the same way.
                             c.StretchDraw(Types::Rect(IntMin, IntMin, IntMax, IntMax), &picture);
                         },
                         {"RRGGGG", "BBYYYY", "BBYYYY"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CanvasEventTest, DrawingRaisesChangingThenChanged) {
    TBitmap bitmap;
    Paint(bitmap, Blank(4, 4));
    TBitmap glyph;
    Paint(glyph, {"R"});
    TCanvas& canvas = bitmap.Canvas();
    TCanvasEvents events(canvas);
    canvas.FillRect(Types::Rect(0, 0, 1, 1));
    // The fill and the outline belong to one call and must be reported as one pair.
    canvas.Ellipse(0, 0, 4, 4);
    canvas.CopyRect(Types::Rect(0, 0, 1, 1), glyph.Canvas(), Types::Rect(0, 0, 1, 1));
    canvas.Draw(0, 0, &glyph);
    // Moving the pen position changes no pixel, so it adds nothing to the four pairs of the calls
    // above.
    canvas.MoveTo(1, 1);
    EXPECT_EQ(events.Log, "<><><><>");
}

TEST(CanvasFontTest, HandleRealisesTheFontColourOnlyAfterAChange) {
    TCanvas canvas;
    canvas.Font().SetColor(clRed);
    EXPECT_EQ(canvas.Handle(), &canvas);
    EXPECT_EQ(canvas.TextColorRGB(), 0x0000FFu);
    canvas.SetTextColorRGB(0x00FF00);
    // Asking for the handle copies the font colour into the text colour only if the font has
    // changed since the last time. The green set directly in between therefore survives.
    canvas.Handle();
    EXPECT_EQ(canvas.TextColorRGB(), 0x00FF00u) << "an unchanged font is not realised again";
    TFont blue;
    blue.SetColor(clBlue);
    canvas.SetFont(blue);
    canvas.Handle();
    EXPECT_EQ(canvas.TextColorRGB(), 0xFF0000u);
    // A change made through the font reference has to be noticed just like a whole new font, and
    // the system colour arrives as its RGB value.
    canvas.Font().SetColor(clBtnShadow);
    canvas.Handle();
    EXPECT_EQ(canvas.TextColorRGB(), 0x808080u);
}

TEST(CanvasTextTest, TextOutDrawsInTheFontColourOverTheBrush) {
    TBitmap bitmap;
    Paint(bitmap, Blank(60, 24, 'W'));
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetName("DejaVu Sans");
    canvas.Font().SetColor(clRed);
    canvas.Brush().SetColor(clYellow);
    // Measured after the font is chosen, because the checks below use this size as the exact box
    // that TextOut may touch.
    const Types::TSize extent = canvas.TextExtent("Hi");
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);
    canvas.TextOut(2, 2, "Hi");

    int yellow = 0, reddish = 0, outside = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t rgb = RGBFromPixel(bitmap.Image().Pixel(x, y));
            // The box starts at the text position (2, 2) and excludes its right and bottom edges.
            const bool inside = x >= 2 && x < 2 + extent.cx && y >= 2 && y < 2 + extent.cy;
            if (!inside && rgb != 0xFFFFFF) ++outside;
            if (inside && rgb == 0x00FFFF) ++yellow;
            // Red and yellow both have a full red byte, so the green byte tells them apart. The
            // limits also accept softened glyph edges, as long as they are closer to red than to
            // the yellow behind them.
            if (inside && (rgb & 0xFF) > 0xC0 && ((rgb >> 8) & 0xFF) < 0x80) ++reddish;
        }
    EXPECT_EQ(outside, 0) << "nothing outside the text's extent";
    EXPECT_GT(yellow, 0) << "the brush fills behind the text";
    EXPECT_GT(reddish, 0) << "glyphs in the font colour";

    TBitmap clear;
    Paint(clear, Blank(60, 24, 'W'));
    clear.Canvas().Font().SetColor(clBlue);
    clear.Canvas().Brush().SetStyle(TBrushStyle::bsClear);
    // The text starts at x = 2 and is cut at x = 6, so from column 6 on the bitmap must stay pure
    // white.
    clear.Canvas().TextRect(Types::Rect(0, 0, 6, 24), 2, 2, "Hi");
    for (int y = 0; y < 24; ++y)
        for (int x = 6; x < 60; ++x)
            ASSERT_EQ(RGBFromPixel(clear.Image().Pixel(x, y)), 0xFFFFFFu) << "TextRect clips to its rectangle";
}
