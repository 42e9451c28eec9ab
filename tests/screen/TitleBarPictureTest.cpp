// The title bar a Wayland window draws for itself where the compositor draws none: at every scale
// and in both colour schemes it fills the client area's width on the active caption's colour, shows
// the caption and a cross, and lights the close button under the pointer.
#include <gtest/gtest.h>

#include <string>

#include "vcl/graphics/Color.h"
#include "vcl/screen/TitleBarPicture.h"

namespace {

using Screens::TTitleBarPicture;

// Draws title bars into pixel images and checks them by counting pixels of one exact colour inside
// chosen rectangles. The parameterised tests run once for each scheme and scale pair listed at the
// end. The fixture sets the colour scheme before each run, so expected colours are looked up under
// the same scheme the bar is drawn in. Rectangles are given in logical units and converted to
// device pixels by the picture's own DeviceLength.
struct TBarCase {
    Graphics::TColorScheme Scheme;
    double Scale;
};

class TitleBarPicture : public ::testing::TestWithParam<TBarCase> {
protected:
    // The scheme is not an argument of Draw, so it has to be in place before a test draws or looks
    // up a colour.
    void SetUp() override { Graphics::SetColorScheme(GetParam().Scheme); }
    // Goes back to Light whichever scheme the case used, so a Dark case does not affect tests that
    // run later in the same process.
    void TearDown() override { Graphics::SetColorScheme(Graphics::TColorScheme::Light); }

    static Graphics::TPixel Scheme(Graphics::TColor color) { return Graphics::PixelFromRGB(Graphics::ColorToRGB(color)); }
    // Pixels of the device rectangle of a logical one that have the colour.
    static int Count(const Graphics::TPixelImage& image, const Types::TRect& logical, double scale, Graphics::TPixel color) {
        int found = 0;
        // Each edge is converted by itself, not the width or height, so rectangles sharing a
        // logical edge meet without a gap or overlap whatever the rounding. Right and bottom are
        // exclusive: at scale 1.25 the logical span 0 to 4 covers device pixels 0 to 4, five in
        // all.
        for (int y = TTitleBarPicture::DeviceLength(logical.Top, scale); y < TTitleBarPicture::DeviceLength(logical.Bottom, scale); ++y)
            for (int x = TTitleBarPicture::DeviceLength(logical.Left, scale); x < TTitleBarPicture::DeviceLength(logical.Right, scale); ++x)
                found += image.Pixel(x, y) == color;
        return found;
    }
};

constexpr int Width = 300;

TEST_P(TitleBarPicture, SpansTheClientAreaAtTheDeviceSizeOnTheActiveCaptionColour) {
    const double scale = GetParam().Scale;
    const Graphics::TPixelImage bar = TTitleBarPicture::Draw(Width, scale, "Settings", false);
    EXPECT_EQ(bar.Width(), TTitleBarPicture::DeviceLength(Width, scale));
    EXPECT_EQ(bar.Height(), TTitleBarPicture::DeviceLength(TTitleBarPicture::Height, scale));
    // Between the caption's end and the close button nothing but the bar's colour.
    const Types::TRect gap{200, 0, Width - TTitleBarPicture::Height, TTitleBarPicture::Height};
    // The two bar widths cancel out, leaving the device position of the button's left edge minus
    // that of 200, times the full height. That is the whole area of the gap, so a single pixel of
    // another colour fails the test.
    EXPECT_EQ(Count(bar, gap, scale, Scheme(Graphics::clActiveCaption)),
              (bar.Width() - TTitleBarPicture::DeviceLength(200, scale) -
               (bar.Width() - TTitleBarPicture::DeviceLength(Width - TTitleBarPicture::Height, scale))) *
                  bar.Height());
}

TEST_P(TitleBarPicture, ShowsTheCaptionInTheCaptionTextColourAtItsLeft) {
    const double scale = GetParam().Scale;
    const Types::TRect captionArea{0, 0, 200, TTitleBarPicture::Height};
    const Graphics::TPixelImage titled = TTitleBarPicture::Draw(Width, scale, "Settings", false);
    const Graphics::TPixelImage untitled = TTitleBarPicture::Draw(Width, scale, "", false);
    // With no caption the text colour is absent from this area, so the pixels counted in the
    // titled bar come from the caption alone.
    EXPECT_EQ(Count(untitled, captionArea, scale, Scheme(Graphics::clCaptionText)), 0);
    // The threshold grows with the area of the letters: 20 pixels at scale 1, 31.25 at 1.25, 45 at
    // 1.5 and 80 at 2.
    EXPECT_GT(Count(titled, captionArea, scale, Scheme(Graphics::clCaptionText)), 20 * scale * scale);
}

TEST_P(TitleBarPicture, DrawsACrossAndLightsTheCloseButtonUnderThePointer) {
    const double scale = GetParam().Scale;
    const Types::TRect button = TTitleBarPicture::CloseButton(Width);
    EXPECT_EQ(button, (Types::TRect{Width - TTitleBarPicture::Height, 0, Width, TTitleBarPicture::Height}));
    const Graphics::TPixelImage resting = TTitleBarPicture::Draw(Width, scale, "Settings", false);
    const Graphics::TPixelImage lit = TTitleBarPicture::Draw(Width, scale, "Settings", true);
    // The button is a square as high as the bar, so half the bar's height leads from its left edge
    // to its centre, where the strokes of the cross meet.
    const int centreX = TTitleBarPicture::DeviceLength(button.Left, scale) + resting.Height() / 2;
    const int centreY = resting.Height() / 2;
    EXPECT_EQ(resting.Pixel(centreX, centreY), Scheme(Graphics::clCaptionText));
    // The top right pixel lies clear of the cross and so shows the button's background: the bar's
    // own colour at rest, the highlight when lit.
    EXPECT_EQ(resting.Pixel(resting.Width() - 1, 0), Scheme(Graphics::clActiveCaption));
    // The lit colours are fixed RGB values, the same in both schemes, while the resting ones
    // follow the scheme.
    EXPECT_EQ(lit.Pixel(centreX, centreY), Graphics::MakePixel(255, 255, 255));
    EXPECT_EQ(lit.Pixel(lit.Width() - 1, 0), Graphics::MakePixel(196, 43, 28));
    // The caption's side of the bar is the same lit or not.
    const Types::TRect captionSide{0, 0, button.Left, TTitleBarPicture::Height};
    EXPECT_EQ(Count(resting, captionSide, scale, Scheme(Graphics::clCaptionText)),
              Count(lit, captionSide, scale, Scheme(Graphics::clCaptionText)));
}

TEST_P(TitleBarPicture, ACaptionLongerThanTheBarStopsShortOfTheCloseButton) {
    const double scale = GetParam().Scale;
    // Sixty letters in 120 units leave two units for each, even before the button takes its share,
    // so the caption has to be cut.
    const Graphics::TPixelImage bar = TTitleBarPicture::Draw(120, scale, std::string(60, 'W'), false);
    const Types::TRect button = TTitleBarPicture::CloseButton(120);
    // Two squares of 4 by 4 units at the top and bottom of the button's left edge, away from the
    // cross. The button is at rest, so they must be wholly in the bar's colour; text running into
    // them would lower the count.
    const Types::TRect corners[] = {{button.Left, 0, button.Left + 4, 4}, {button.Left, button.Bottom - 4, button.Left + 4, button.Bottom}};
    for (const Types::TRect& corner : corners)
        EXPECT_EQ(Count(bar, corner, scale, Scheme(Graphics::clActiveCaption)),
                  (TTitleBarPicture::DeviceLength(corner.Right, scale) - TTitleBarPicture::DeviceLength(corner.Left, scale)) *
                      (TTitleBarPicture::DeviceLength(corner.Bottom, scale) - TTitleBarPicture::DeviceLength(corner.Top, scale)));
}

// Fractional scales are included to exercise rounding: the 300 unit bar becomes 300, 450, 600 and
// 375 pixels wide in these cases.
INSTANTIATE_TEST_SUITE_P(SchemesAndScales, TitleBarPicture,
                         ::testing::Values(TBarCase{Graphics::TColorScheme::Light, 1.0},
                                           TBarCase{Graphics::TColorScheme::Light, 1.5},
                                           TBarCase{Graphics::TColorScheme::Dark, 2.0},
                                           TBarCase{Graphics::TColorScheme::Dark, 1.25}));

}  // namespace
