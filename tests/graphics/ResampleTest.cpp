// Smooth resampling in premultiplied alpha: no fringe from transparent neighbours, exact averages
// when shrinking, untouched pixels at the picture's own size, and keys made masks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "vcl/formats/PictureDraw.h"
#include "vcl/graphics/LinearUpscale.h"
#include "vcl/graphics/Resample.h"

using namespace Graphics;

namespace {

// Pixels hold alpha in bits 24 to 31, red from 16, green from 8 and blue from 0. MakePixel with
// three channels gives full alpha.
constexpr TPixel White = MakePixel(255, 255, 255);
constexpr TPixel Magenta = MakePixel(255, 0, 255);

// Returns int so that two channels can be subtracted and give a negative difference; shift 24
// reads the alpha.
int Channel(TPixel p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// White dots on transparent black: where straight alpha were interpolated, black would bleed in.
TPixelImage WhiteDotsOnTransparentBlack() {
    // The fill value 0 is black with alpha 0, so a resampler that ignored alpha would mix that
    // black into the dots.
    TPixelImage image(5, 4, 0);
    for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {4, 3}, {1, 3}}) image.SetPixel(x, y, White);
    // Straight alpha: the colour stays at 255 while the alpha is 0x80. Premultiplied, the same
    // pixel would hold 0x80 in its colour channels too.
    image.SetPixel(3, 0, 0x80FFFFFFu);
    return image;
}

TEST(ResampleTest, WhiteOnTransparentStaysWhiteOverWhiteAtEverySize) {
    const TPixelImage source = WhiteDotsOnTransparentBlack();
    // The sizes cover a whole multiple (15x12), wider but lower (7x3), smaller both ways (2x2) and
    // uneven enlargement (16x5).
    for (auto [w, h] : {std::pair{15, 12}, {7, 3}, {2, 2}, {16, 5}}) {
        const TPixelImage out = ResampleStraightAlpha(source, w, h);
        ASSERT_EQ(out.Width(), w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // White of any alpha over white is white again, so a channel below 254 means that
                // black got in. A half-covered pixel mixed in straight alpha would be grey 127 at
                // alpha 127 and blend to about 191.
                const TPixel blended = BlendPixel(out.Pixel(x, y), White);
                for (int shift : {0, 8, 16})
                    EXPECT_NEAR(Channel(blended, shift), 255, 1) << w << "x" << h << " at " << x << "," << y;
            }
    }
}

TEST(ResampleTest, HalvingAveragesEachBlockOfFourExactly) {
    TPixelImage source(4, 2);
    const int reds[] = {0, 100, 200, 255, 10, 30, 50, 1};
    for (int i = 0; i < 8; ++i) source.SetPixel(i % 4, i / 4, MakePixel(reds[i], 0, 0));
    // Each output pixel covers two columns of both rows. The added 2 rounds to nearest: 140 gives
    // 142 / 4 = 35, and 506 gives 508 / 4 = 127, where plain division would give 126.
    const TPixelImage out = ResampleStraightAlpha(source, 2, 1);
    EXPECT_EQ(out.Pixel(0, 0), MakePixel((0 + 100 + 10 + 30 + 2) / 4, 0, 0));
    EXPECT_EQ(out.Pixel(1, 0), MakePixel((200 + 255 + 50 + 1 + 2) / 4, 0, 0));
}

TEST(ResampleTest, HalfTransparentNeighbourWeighsByItsAlpha) {
    // Opaque red beside half-transparent blue: the mean keeps red twice as strong as blue.
    TPixelImage source(2, 1);
    source.SetPixel(0, 0, MakePixel(255, 0, 0));
    source.SetPixel(1, 0, 0x800000FFu);
    // Expected are alpha 383 / 2 = 191, red 65025 / 383 = 169 and blue 32640 / 383 = 85. An
    // average that ignored alpha would give 127 for both colours. The tolerance of 1 covers the
    // truncating divisions.
    const TPixel out = ResampleStraightAlpha(source, 1, 1).Pixel(0, 0);
    EXPECT_NEAR(static_cast<int>(out >> 24), (255 + 128) / 2, 1);
    EXPECT_NEAR(Channel(out, 16), 255 * 255 / (255 + 128), 1);
    EXPECT_NEAR(Channel(out, 0), 255 * 128 / (255 + 128), 1);
}

TEST(ResampleTest, OwnSizeAndOpaqueSourcesStayAsTheyWere) {
    const TPixelImage source = WhiteDotsOnTransparentBlack();
    // Sharing the pixel storage proves that nothing was converted, so no rounding through
    // premultiplied form can have changed a value.
    EXPECT_TRUE(ResampleStraightAlpha(source, 5, 4).SharesPixelsWith(source));
    TPixelImage opaque(3, 3, MakePixel(10, 20, 30));
    opaque.SetPixel(1, 1, MakePixel(200, 100, 0));
    // The filter weights must add up to exactly one: a rounding loss would leave alpha at 254 and
    // the picture no longer opaque.
    EXPECT_TRUE(IsOpaque(ResampleStraightAlpha(opaque, 10, 7)));
    EXPECT_TRUE(IsOpaque(ResampleStraightAlpha(opaque, 2, 1)));
}

TEST(ResampleTest, KeyedPixelsBecomeTransparentAndNoKeyColourSurvivesResampling) {
    // Red and magenta differ only in blue, so blue in a visible output pixel can only have come
    // from the key.
    TPixelImage keyed(4, 4, Magenta);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) keyed.SetPixel(x, y, MakePixel(255, 0, 0));
    const TPixelImage masked = KeyToAlpha(keyed, 0xFF00FF);
    EXPECT_EQ(masked.Pixel(0, 0), 0u);
    EXPECT_EQ(masked.Pixel(1, 1), MakePixel(255, 0, 0));
    const TPixelImage out = ResampleStraightAlpha(masked, 13, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            if ((out.Pixel(x, y) >> 24) != 0) { EXPECT_EQ(Channel(out.Pixel(x, y), 0), 0) << x << "," << y; }
}

// The fixed-point enlargement stays within a couple of steps of the float one, translucent or not,
// for small pictures and for those large enough to be made in two halves.
TEST(ResampleTest, TheFixedPointEnlargementFollowsTheFloatOne) {
    const struct {
        int Width, Height, ToWidth, ToHeight;
        bool Translucent;
    } cases[] = {{7, 5, 14, 10, false}, {7, 5, 9, 13, true}, {16, 16, 20, 28, true}, {3, 1, 11, 4, true},
                 {600, 500, 1200, 1000, true}};
    for (const auto& c : cases) {
        TPixelImage source(c.Width, c.Height);
        // A fixed seed and wrapping unsigned arithmetic give the same picture on each run.
        std::uint32_t seed = 12345;
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x) {
                seed = seed * 1103515245u + 12345u;
                const TPixel rgb = (seed >> 4) & 0xFFFFFFu;
                // Or-ing in 0x20 keeps translucent alphas at 32 or more, so no source pixel is
                // fully transparent.
                source.SetPixel(x, y, rgb | (c.Translucent ? ((seed >> 24) | 0x20u) << 24 : OpaqueAlpha));
            }
        const TPixelImage fast = LinearUpscale(source, c.ToWidth, c.ToHeight);
        const TPixelImage exact = ResampleStraightAlpha(source, c.ToWidth, c.ToHeight);
        ASSERT_EQ(fast.Width(), c.ToWidth);
        ASSERT_EQ(fast.Height(), c.ToHeight);
        // Collects the largest difference of a case, so that a failure is reported once and not
        // for each of up to 1.2 million pixels.
        int worst = 0;
        for (int y = 0; y < c.ToHeight; ++y)
            for (int x = 0; x < c.ToWidth; ++x) {
                const TPixel a = fast.Pixel(x, y), b = exact.Pixel(x, y);
                worst = std::max(worst, std::abs(Channel(a, 24) - Channel(b, 24)));
                // Straight colours of faint pixels are a division by little: only the strong ones are compared.
                if (Channel(b, 24) >= 128)
                    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
            }
        EXPECT_LE(worst, 4) << c.Width << "x" << c.Height << " to " << c.ToWidth << "x" << c.ToHeight;
        if (!c.Translucent) { EXPECT_TRUE(IsOpaque(fast)); }
    }
}

}  // namespace

namespace {
// Enlarging straight into a part of a target gives there what the whole enlargement has.
TEST(ResampleTest, EnlargingIntoAPartGivesThePixelsOfTheWhole) {
    Graphics::TPixelImage source(31, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 31; ++x) source.SetPixel(x, y, Graphics::MakePixel(x * 8, y * 11, (x * y) & 255));
    const Graphics::TPixelImage whole = Graphics::LinearUpscale(source, 70, 47);
    // The clips are one larger than the picture, one inside it, its single top left pixel, and one
    // hanging over its bottom right corner, where only columns 60 to 74 and rows 40 to 51 may
    // change.
    const Types::TRect clips[] = {{0, 0, 80, 60}, {13, 7, 29, 40}, {5, 5, 6, 6}, {60, 40, 80, 60}};
    for (const Types::TRect& clip : clips) {
        Graphics::TPixelImage target(80, 60, Graphics::MakePixel(1, 2, 3));
        // The destination is 70 by 47, the size of `whole`, placed at (5, 5); 80 is the target's
        // row length in pixels.
        Graphics::LinearUpscaleOpaqueInto(source, {5, 5, 75, 52}, target.MutableBits(), 80, clip);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool inside = clip.Contains({x, y}) && x >= 5 && y >= 5 && x < 75 && y < 52;
                // Pixels outside the clip or the destination must keep the fill colour, which also
                // catches writes past either edge.
                ASSERT_EQ(target.Pixel(x, y), inside ? whole.Pixel(x - 5, y - 5) : Graphics::MakePixel(1, 2, 3))
                    << x << "," << y;
            }
    }
}
}  // namespace
