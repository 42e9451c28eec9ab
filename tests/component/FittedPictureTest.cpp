// Frame pictures cut into nine slices: corners kept, edges stretched or tiled along their own axis,
// the centre filling the rest without a seam; margins wider than the picture or the destination.
#include <gtest/gtest.h>

#include <memory>

#include "FittedPicture.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace {

using namespace Zaqbutton;
using Graphics::TPixel;
using Graphics::TPixelImage;

// A 64 x 24 frame with 6-pixel slices: every pixel its own colour, so each one's origin shows.
TPixel SourcePixel(int x, int y) { return Graphics::MakePixel(x * 4, y * 10, (x * 7 + y * 13) % 256); }

std::unique_ptr<Graphics::TBitmap> Frame() {
    auto bitmap = std::make_unique<Graphics::TBitmap>();
    bitmap->SetSize(64, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 64; ++x) bitmap->MutableImage().SetPixel(x, y, SourcePixel(x, y));
    return bitmap;
}

constexpr int W = 300, H = 40, M = 6;

TPictureFit SixPixelSlices(TSliceMode mode) { return {.Smooth = false, .Slices = {M, M, M, M}, .SliceMode = mode}; }

// Which source column (or row) a destination column (or row) of the output shows, found by its colour.
int SourceX(const TPixelImage& out, int x, int y) { return static_cast<int>((out.Pixel(x, y) >> 16) & 0xFF) / 4; }
int SourceY(const TPixelImage& out, int x, int y) { return static_cast<int>((out.Pixel(x, y) >> 8) & 0xFF) / 10; }

class TSlicedFrame : public ::testing::TestWithParam<TSliceMode> {};

TEST_P(TSlicedFrame, CornersStayAsInTheSourceAndEdgesFollowOnlyTheirOwnAxis) {
    auto framed = Frame();
    Graphics::TBitmap& frame = *framed;
    TFittedPicture fits;
    const Graphics::TBitmap* fitted = fits.For(frame, W, H, SixPixelSlices(GetParam()));
    ASSERT_TRUE(fitted);
    const TPixelImage& out = fitted->Image();
    ASSERT_EQ(out.Width(), W);
    ASSERT_EQ(out.Height(), H);
    for (int y = 0; y < M; ++y)
        for (int x = 0; x < M; ++x) {
            EXPECT_EQ(out.Pixel(x, y), SourcePixel(x, y));
            EXPECT_EQ(out.Pixel(W - M + x, y), SourcePixel(64 - M + x, y));
            EXPECT_EQ(out.Pixel(x, H - M + y), SourcePixel(x, 24 - M + y));
            EXPECT_EQ(out.Pixel(W - M + x, H - M + y), SourcePixel(64 - M + x, 24 - M + y));
        }
    // The top and bottom bands keep the source's rows; the left and right bands its columns.
    for (int x = M; x < W - M; ++x)
        for (int y = 0; y < M; ++y) {
            EXPECT_EQ(SourceY(out, x, y), y);
            EXPECT_EQ(SourceY(out, x, H - M + y), 24 - M + y);
            EXPECT_GE(SourceX(out, x, y), M);
            EXPECT_LT(SourceX(out, x, y), 64 - M);
        }
    for (int y = M; y < H - M; ++y)
        for (int x = 0; x < M; ++x) {
            EXPECT_EQ(SourceX(out, x, y), x);
            EXPECT_EQ(SourceX(out, W - M + x, y), 64 - M + x);
        }
}

INSTANTIATE_TEST_SUITE_P(Modes, TSlicedFrame, ::testing::Values(smStretch, smTile),
                         [](const auto& info) { return info.param == smStretch ? "Stretch" : "Tile"; });

TEST(FittedPictureTest, TileRepeatsTheCentreWithoutASeam) {
    auto framed = Frame();
    Graphics::TBitmap& frame = *framed;
    TFittedPicture fits;
    const TPixelImage& out = fits.For(frame, W, H, SixPixelSlices(smTile))->Image();
    // The centre is 52 x 12 in the source: each destination pixel shows the one its period says.
    for (int y = M; y < H - M; ++y)
        for (int x = M; x < W - M; ++x)
            ASSERT_EQ(out.Pixel(x, y), SourcePixel(M + (x - M) % 52, M + (y - M) % 12)) << x << "," << y;
}

TEST(FittedPictureTest, StretchSpreadsTheCentreEvenly) {
    auto framed = Frame();
    Graphics::TBitmap& frame = *framed;
    TFittedPicture fits;
    const TPixelImage& out = fits.For(frame, W, H, SixPixelSlices(smStretch))->Image();
    // 288 columns from 52: each source column shows 5 or 6 times, in order.
    int previous = M - 1;
    for (int x = M; x < W - M; ++x) {
        const int column = SourceX(out, x, 10);
        EXPECT_TRUE(column == previous || column == previous + 1) << x;
        previous = column;
    }
    EXPECT_EQ(previous, 64 - M - 1);
}

TEST(FittedPictureTest, MarginsBeyondTheDestinationShrinkInProportion) {
    auto framed = Frame();
    Graphics::TBitmap& frame = *framed;
    TFittedPicture fits;
    // 10 wide for 6 + 6 of margins: 5 columns of each side's corner, no centre.
    const TPixelImage& out = fits.For(frame, 10, 24, SixPixelSlices(smStretch))->Image();
    EXPECT_EQ(SourceX(out, 0, 0), 0);
    EXPECT_EQ(SourceX(out, 9, 0), 63);
    EXPECT_LT(SourceX(out, 4, 0), M);
    EXPECT_GE(SourceX(out, 5, 0), 64 - M);
}

TEST(FittedPictureTest, AtItsOwnSizeOrWithNothingAskedThePictureIsDrawnItself) {
    auto framed = Frame();
    Graphics::TBitmap& frame = *framed;
    TFittedPicture fits;
    EXPECT_EQ(fits.For(frame, 64, 24, SixPixelSlices(smTile)), nullptr);
    EXPECT_EQ(fits.For(frame, W, H, TPictureFit{}), nullptr);
    EXPECT_EQ(fits.Size(), 0u);
}

TEST(FittedPictureTest, AKeyedFrameStaysKeyedAndKeepsItsKeyPixels) {
    auto framed = Frame();
    Graphics::TBitmap& frame = *framed;
    frame.SetTransparentColor(static_cast<Graphics::TColor>(Graphics::RGBFromPixel(SourcePixel(0, 0))));
    frame.SetTransparent(true);
    TFittedPicture fits;
    const Graphics::TBitmap* fitted = fits.For(frame, W, H, SixPixelSlices(smStretch));
    EXPECT_TRUE(fitted->Transparent());
    EXPECT_EQ(Graphics::ColorToRGB(fitted->TransparentColor()), Graphics::RGBFromPixel(SourcePixel(0, 0)));
    EXPECT_EQ(fitted->Image().Pixel(0, 0), SourcePixel(0, 0));
    // The same picture asked again is the kept one.
    EXPECT_EQ(fits.For(frame, W, H, SixPixelSlices(smStretch)), fitted);
    EXPECT_EQ(fits.Size(), 1u);
}

// A picture kind whose pixels are read by drawing it: a red 8 x 6 block, counting its draws.
class TDrawnOnlyGraphic : public Graphics::TGraphic {
    ZAQ_DECLARE_CLASS(TDrawnOnlyGraphic)
public:
    bool Empty() const override { return false; }
    int Width() const override { return 8; }
    int Height() const override { return 6; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void LoadFromStream(Classes::TStream&) override {}
    void SaveToStream(Classes::TStream&) const override {}
    void Draw(Graphics::TCanvas& canvas, const Types::TRect& rect) override {
        ++Draws;
        canvas.Brush().SetColor(Graphics::clRed);
        canvas.FillRect(rect);
    }
    int Draws = 0;
};
ZAQ_IMPLEMENT_PLAIN(TDrawnOnlyGraphic, Graphics::TGraphic, "Tests", nullptr)

TEST(FittedPictureTest, AKindReadByDrawingItIsDrawnOncePerFitAndForgottenWithItsGraphic) {
    TDrawnOnlyGraphic graphic;
    TFittedPicture fits;
    const TPictureFit smooth{.Smooth = true};
    const Graphics::TBitmap* fitted = fits.For(graphic, 24, 12, smooth);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->Image().Pixel(11, 5), Graphics::MakePixel(255, 0, 0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fits.For(graphic, 24, 12, smooth), fitted);
    EXPECT_EQ(graphic.Draws, 1);
    fits.ForgetGraphics();
    EXPECT_EQ(fits.Size(), 0u);
    fits.For(graphic, 24, 12, smooth);
    EXPECT_EQ(graphic.Draws, 2);
}

}  // namespace
