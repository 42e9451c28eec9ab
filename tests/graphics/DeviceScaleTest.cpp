// Logical and device pixels: every scale tiles the device edge to edge, each device pixel maps back
// to the logical pixel whose device rectangle holds it, and primitives drawn at a scale are whole
// device pixels wide with no blended neighbours.
#include <gtest/gtest.h>

#include <set>

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/windows/Windows.h"

namespace {

using Graphics::TDeviceScale;

// Each TEST_P below runs once for each of these. The fractional ones matter most: at 1.1 some
// logical pixels are one device pixel wide and others two, so edges can't be found by multiplying
// a fixed pixel width.
const double Factors[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0, 1.1};

// Builds the scale from the factor of the current run, so the test bodies work with Scale and go
// back to GetParam only for expected values.
class TDeviceScaleFactor : public ::testing::TestWithParam<double> {
protected:
    TDeviceScale Scale = TDeviceScale::OfFactor(GetParam());
};

// Logical pixel v owns the device pixels from Edge(v) up to, but not including, Edge(v + 1).
// Neighbours share that edge, so there are no gaps or overlaps; each must own at least one pixel,
// and each owned pixel must map back to v. Negative values are included because rounding towards
// zero would break the pattern there.
TEST_P(TDeviceScaleFactor, LogicalPixelsTileTheDeviceAndMapBack) {
    for (std::int64_t v = -300; v <= 300; ++v) {
        const std::int64_t first = Scale.Edge(v), next = Scale.Edge(v + 1);
        ASSERT_GE(next - first, 1) << v;
        for (std::int64_t d = first; d < next; ++d) ASSERT_EQ(Scale.LogicalOf(d), v) << d;
    }
    EXPECT_EQ(Scale.Edge(0), 0);
    // Lengths round to the nearest device pixel: 16 at 1.1 is 17.6, which gives 18.
    EXPECT_EQ(Scale.Length(16), static_cast<int>(16 * GetParam() + 0.5));
    // Going from device to logical must not lose room. At factor 2, 18 logical pixels cover only
    // 36 device pixels, so the answer for 37 has to be at least 19.
    EXPECT_GE(Scale.Length(Scale.LogicalLength(37)), 37);
}

TEST_P(TDeviceScaleFactor, AnEdgeDrawnIsSolidWholeDevicePixels) {
    const Types::TRect rect{3, 2, 23, 17};
    // Larger than the rectangle on each side, so the ground stays visible around the edge and a
    // line that spills over can be seen.
    const int width = Scale.Length(26), height = Scale.Length(20);
    Graphics::TPixelImage image(width, height, Graphics::PixelFromRGB(0x00FF00));
    Graphics::TCanvas canvas;
    canvas.Bind(&image, {0, 0}, {0, 0, width, height}, Scale);
    Types::TRect edge = rect;
    Windows::DrawEdge(canvas.Handle(), &edge, Windows::EDGE_RAISED, Windows::BF_RECT);
    const Graphics::TPixel light = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::cl3DLight));
    const Graphics::TPixel highlight = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnHighlight));
    const Graphics::TPixel ground = Graphics::PixelFromRGB(0x00FF00);
    std::set<Graphics::TPixel> colours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colours.insert(image.Pixel(x, y));
    // Two borders of two colours each and the ground: nothing blended between them.
    EXPECT_LE(colours.size(), 5u);
    // The outer border's top line spans the device rows of logical row 2 only, along its whole length.
    const int top = static_cast<int>(Scale.Edge(2)), below = static_cast<int>(Scale.Edge(3));
    // Stops before logical column 22, the last one of the rectangle, where the right border runs
    // instead of the top one.
    const int left = static_cast<int>(Scale.Edge(3)), right = static_cast<int>(Scale.Edge(22));
    for (int y = top; y < below; ++y)
        for (int x = left; x < right; ++x) ASSERT_EQ(image.Pixel(x, y), light) << x << "," << y;
    // One device row above the line is still ground, and the row right below it already belongs to
    // the inner border: the line is neither thicker nor thinner than logical row 2.
    EXPECT_EQ(image.Pixel(left + 1, top - 1), ground);
    EXPECT_EQ(image.Pixel(static_cast<int>(Scale.Edge(5)), below), highlight);
}

TEST_P(TDeviceScaleFactor, AFocusRectangleIsOneLogicalPixelOfDeviceDots) {
    const int size = Scale.Length(12);
    Graphics::TPixelImage image(size, size, Graphics::PixelFromRGB(0xFFFFFF));
    Graphics::TCanvas canvas;
    canvas.Bind(&image, {0, 0}, {0, 0, size, size}, Scale);
    const Types::TRect rect{1, 1, 11, 11};
    Windows::DrawFocusRect(canvas.Handle(), &rect);
    const int inner = static_cast<int>(Scale.Edge(2)), outer = static_cast<int>(Scale.Edge(1));
    int dots = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // True inside the outer rectangle but outside its interior, which leaves a frame one
            // logical pixel wide: columns and rows 1 and 10.
            const bool onLine = x >= outer && y >= outer && x < Scale.Edge(11) && y < Scale.Edge(11) &&
                                (x < inner || y < inner || x >= Scale.Edge(10) || y >= Scale.Edge(10));
            const Graphics::TPixel p = image.Pixel(x, y);
            // Off the frame only white is allowed; on it a pixel may be a black dot or a white
            // gap, but nothing in between.
            if (!onLine) ASSERT_EQ(p, Graphics::PixelFromRGB(0xFFFFFF)) << x << "," << y;
            else if (p == Graphics::OpaqueAlpha) ++dots;
            else ASSERT_EQ(p, Graphics::PixelFromRGB(0xFFFFFF)) << x << "," << y;
        }
    // Without this an untouched white image would pass.
    EXPECT_GT(dots, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, TDeviceScaleFactor, ::testing::ValuesIn(Factors));

// Plain factors and percentages are both read, and the limits 1 and 4 themselves are valid while
// 0.5 and 4.5 are not. Text left over after the number, as in "1.5x", makes the whole input
// invalid.
TEST(DeviceScaleTest, FactorsAreReadAsUsersWriteThem) {
    const struct {
        const char* Text;
        bool Valid;
        double Factor;
    } cases[] = {{"1.5", true, 1.5}, {"150%", true, 1.5}, {"2", true, 2}, {"1", true, 1}, {"4", true, 4},
                 {"1.333", true, 1.333}, {"0.5", false, 0}, {"4.5", false, 0}, {"abc", false, 0}, {"", false, 0},
                 {"1.5x", false, 0}, {"nan", false, 0}};
    for (const auto& c : cases) {
        TDeviceScale scale;
        ASSERT_EQ(TDeviceScale::Parse(c.Text, scale), c.Valid) << c.Text;
        if (c.Valid) { EXPECT_NEAR(scale.Factor(), c.Factor, 0.001) << c.Text; }
    }
}

// Text on a scaled canvas is rendered at the device size: it is not the small rendering enlarged,
// and its stems have fully dark device pixels.
TEST(DeviceScaleTest, TextIsRenderedAtTheDeviceSize) {
    const TDeviceScale two = TDeviceScale::OfFactor(2);
    // Runs the same logical drawing at either scale; only the image size and the scale differ, so
    // any difference in shape comes from how the glyphs are rendered.
    const auto render = [](TDeviceScale scale, int width, int height) {
        Graphics::TPixelImage image(width, height, Graphics::PixelFromRGB(0xFFFFFF));
        Graphics::TCanvas canvas;
        canvas.Bind(&image, {0, 0}, {0, 0, width, height}, scale);
        canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
        canvas.Font().SetColor(Graphics::clBlack);
        canvas.TextOut(2, 2, "Hill");
        return image;
    };
    const Graphics::TPixelImage small = render({}, 40, 20);
    const Graphics::TPixelImage large = render(two, 80, 40);
    bool differsFromEnlarged = false;
    int longestDarkRun = 0;
    for (int x = 0; x < 80; ++x) {
        int run = 0;
        for (int y = 0; y < 40; ++y) {
            // Halving the coordinates looks up the small image as if enlarged twice: device pixel
            // (5, 7) is compared with small pixel (2, 3). One mismatch is enough.
            if (large.Pixel(x, y) != small.Pixel(x / 2, y / 2)) differsFromEnlarged = true;
            // Counts black pixels down a column and starts again at any other shade, so a long run
            // means a stem without grey rows in it.
            run = large.Pixel(x, y) == Graphics::OpaqueAlpha ? run + 1 : 0;
            longestDarkRun = std::max(longestDarkRun, run);
        }
    }
    EXPECT_TRUE(differsFromEnlarged);
    EXPECT_GE(longestDarkRun, 12);
    // Measured on the scaled canvas, the text's logical extent holds what is drawn.
    Graphics::TCanvas canvas;
    Graphics::TPixelImage image(80, 40);
    canvas.Bind(&image, {0, 0}, {0, 0, 80, 40}, two);
    const Types::TSize extent = canvas.TextExtent("Hill");
    // Measures the font at its scaled size directly, in device pixels. The logical extent, scaled
    // up, must be at least as large, or a box sized from it would cut the text.
    const Types::TSize device = Graphics::TTextEngine::Instance().TextExtent(
        Graphics::TTextEngine::ScaledFont(canvas.Font().Request(), two), "Hill");
    EXPECT_GE(two.Length(extent.cx), device.cx);
    EXPECT_GE(two.Length(extent.cy), device.cy);
}

}  // namespace
