// Covers: which parts of a row drawing underneath may leave out, and plain copies that do so while
// every other kind of drawing carries on as before.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Cover.h"
#include "vcl/graphics/PixelBlit.h"
#include "vcl/graphics/UncoveredRows.h"

using Graphics::TCover;
using Graphics::TCovers;
using Graphics::TPixel;
using Graphics::TPixelImage;
using Graphics::TSpans;
using Types::TRect;

namespace {

constexpr TPixel White = 0xFFFFFFFFu;
constexpr TPixel Ink = 0xFF102030u;

// A 6 x 2 image whose first row is "W I I W I W" and whose second is all white; white is the key.
std::shared_ptr<const Graphics::TKeyRuns> SampleRuns() {
    static TPixelImage image = [] {
        TPixelImage i(6, 2, White);
        for (int x : {1, 2, 4}) i.SetPixel(x, 0, Ink);
        return i;
    }();
    return std::make_shared<const Graphics::TKeyRuns>(Graphics::FindKeyRuns(image, 0xFFFFFF));
}

// The parts of [left, right) on row y that no cover reaches.
TSpans Uncovered(const TCovers& covers, int y, int left, int right) {
    return Graphics::TUncoveredRows(covers, {left, y, right, y + 1}).Spans(y);
}

struct TSpanCase {
    const char* Name;
    TCovers Covers;
    int Y, Left, Right;
    TSpans Expected;
};

}  // namespace

TEST(Cover, UncoveredSpansOfARow) {
    const auto runs = SampleRuns();
    const TCover solid{{2, 0, 5, 3}, nullptr, {}};
    const TCover keyed{{0, 0, 20, 20}, runs, {10, 0}};  // runs at 11-12 and 14 on row 0
    const TSpanCase cases[] = {
        {"no cover", {}, 0, 0, 8, {{0, 8}}},
        {"solid area", {solid}, 1, 0, 8, {{0, 2}, {5, 8}}},
        {"row outside the area", {solid}, 3, 0, 8, {{0, 8}}},
        {"area wider than the row", {solid}, 0, 3, 4, {}},
        {"runs shifted by their origin", {keyed}, 0, 8, 18, {{8, 11}, {13, 14}, {15, 18}}},
        {"a row of the runs with none", {keyed}, 1, 8, 18, {{8, 18}}},
        {"runs cut by the area", {TCover{{12, 0, 20, 1}, runs, {10, 0}}}, 0, 10, 16, {{10, 12}, {13, 14}, {15, 16}}},
        {"overlapping covers in any order", {keyed, TCover{{9, 0, 12, 1}, nullptr, {}}}, 0, 8, 18,
         {{8, 9}, {13, 14}, {15, 18}}},
    };
    for (const TSpanCase& c : cases) EXPECT_EQ(Uncovered(c.Covers, c.Y, c.Left, c.Right), c.Expected) << c.Name;
}

TEST(Cover, APlainCopyLeavesCoveredPixelsAndAKeyedCopyIgnoresTheCovers) {
    const TPixel Mark = 0xFF777777u;
    const TPixelImage source(6, 2, Ink);
    const TCovers covers{TCover{{0, 0, 20, 20}, SampleRuns(), {0, 0}}};
    for (const auto mode : {Graphics::TBlitMode::Copy, Graphics::TBlitMode::SkipKey}) {
        TPixelImage target(6, 2, Mark);
        Graphics::TBlitTarget blit = Graphics::BlitTargetOf(target, {0, 0, 6, 2});
        blit.Covers = &covers;
        Graphics::StretchBlit(blit, {0, 0, 6, 2}, source, {0, 0, 6, 2}, mode, 0xFFFFFF);
        const bool copy = mode == Graphics::TBlitMode::Copy;
        for (int x = 0; x < 6; ++x) {
            const bool covered = x == 1 || x == 2 || x == 4;
            EXPECT_EQ(target.Pixel(x, 0), copy && covered ? Mark : Ink) << x;
            EXPECT_EQ(target.Pixel(x, 1), Ink) << x;
        }
    }
}

TEST(Cover, ABitmapCoversWhatItDrawsWhereItsRunsAreLongEnoughToLeaveOut) {
    Graphics::TBitmap bitmap;
    bitmap.SetWidth(400);
    bitmap.SetHeight(2);
    bitmap.Canvas().Brush().SetColor(Graphics::clWhite);
    bitmap.Canvas().FillRect({0, 0, 400, 2});
    bitmap.Canvas().Brush().SetColor(Graphics::clRed);
    bitmap.Canvas().FillRect({4, 0, 300, 1});
    TCover cover;
    ASSERT_TRUE(bitmap.OpaqueCover({3, 4, 403, 6}, cover)) << "opaque: the whole rectangle";
    EXPECT_EQ(cover.Area, (TRect{3, 4, 403, 6}));
    EXPECT_EQ(cover.Runs, nullptr);

    bitmap.SetTransparent(true);
    ASSERT_TRUE(bitmap.OpaqueCover({3, 4, 403, 6}, cover)) << "transparent: the runs at their place";
    ASSERT_NE(cover.Runs, nullptr);
    EXPECT_EQ(Uncovered({cover}, 4, 0, 450), (TSpans{{0, 7}, {303, 450}}));
    EXPECT_EQ(Uncovered({cover}, 5, 0, 450), (TSpans{{0, 450}}));
    EXPECT_FALSE(bitmap.OpaqueCover({3, 4, 803, 8}, cover)) << "stretched and transparent: unknown";

    // Runs so short that leaving them out would cost more than copying them.
    bitmap.Canvas().Brush().SetColor(Graphics::clWhite);
    for (int x = 20; x < 300; x += 40) bitmap.Canvas().FillRect({x, 0, x + 1, 1});
    EXPECT_FALSE(bitmap.OpaqueCover({3, 4, 403, 6}, cover));
}
