// A window's two back buffers: a frame the screen keeps is never drawn on again, and the buffer
// painted instead shows everything earlier frames painted, copied only where it lagged behind.
#include <gtest/gtest.h>

#include "vcl/forms/BackBuffers.h"

using Graphics::MakePixel;
using Graphics::TPixel;
using Graphics::TPixelImage;
using Types::TRect;

namespace {

const TPixel Red = MakePixel(255, 0, 0);
const TPixel Green = MakePixel(0, 255, 0);
const TPixel Blue = MakePixel(0, 0, 255);

// Paints one frame of `rect` in `colour`; `shown` then holds it, as a screen that keeps frames does.
void PaintFrame(Forms::TBackBuffers& buffers, const TRect& rect, TPixel colour, TPixelImage* shown) {
    TPixelImage& frame = buffers.BeginFrame({rect});
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) frame.SetPixel(x, y, colour);
    buffers.EndFrame({rect});
    if (shown) *shown = frame;
}

}  // namespace

TEST(BackBuffers, WithNobodyKeepingTheFrameOneBufferIsPaintedAgain) {
    Forms::TBackBuffers buffers;
    buffers.Reset(8, 8);
    const TPixel* first = buffers.Current().Bits();
    PaintFrame(buffers, {0, 0, 8, 8}, Red, nullptr);
    PaintFrame(buffers, {2, 2, 4, 4}, Blue, nullptr);
    EXPECT_EQ(buffers.Current().Bits(), first);
    EXPECT_EQ(buffers.Current().Pixel(2, 2), Blue);
    EXPECT_EQ(buffers.Current().Pixel(5, 5), Red);
}

TEST(BackBuffers, AKeptFrameStaysAsShownAndTheNextFrameCarriesEverythingPaintedBefore) {
    Forms::TBackBuffers buffers;
    buffers.Reset(8, 8);
    TPixelImage shown;
    PaintFrame(buffers, {0, 0, 8, 8}, Red, &shown);
    PaintFrame(buffers, {0, 0, 2, 2}, Green, &shown);
    const TPixelImage kept = shown;
    PaintFrame(buffers, {6, 6, 8, 8}, Blue, &shown);
    PaintFrame(buffers, {0, 6, 2, 8}, Green, &shown);

    EXPECT_EQ(kept.Pixel(7, 7), Red) << "a kept frame is never drawn on";
    EXPECT_FALSE(kept.SharesPixelsWith(buffers.Current()));
    const TPixelImage& now = buffers.Current();
    EXPECT_EQ(now.Pixel(1, 1), Green);
    EXPECT_EQ(now.Pixel(7, 7), Blue);
    EXPECT_EQ(now.Pixel(1, 7), Green);
    EXPECT_EQ(now.Pixel(4, 4), Red);
}

TEST(BackBuffers, ResizingKeepsTheTopLeftOfTheCurrentFrame) {
    Forms::TBackBuffers buffers;
    buffers.Reset(4, 4);
    TPixelImage shown;
    PaintFrame(buffers, {0, 0, 4, 4}, Red, &shown);
    PaintFrame(buffers, {0, 0, 1, 1}, Blue, &shown);
    buffers.Resize(6, 3);
    ASSERT_EQ(buffers.Current().Width(), 6);
    EXPECT_EQ(buffers.Current().Pixel(0, 0), Blue);
    EXPECT_EQ(buffers.Current().Pixel(3, 2), Red);
    PaintFrame(buffers, {5, 0, 6, 1}, Green, &shown);
    EXPECT_EQ(buffers.Current().Pixel(0, 0), Blue);
    EXPECT_EQ(buffers.Current().Pixel(5, 0), Green);
}
