// The pixels of a Wayland window's own title bar.
#include "vcl/screen/TitleBarPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vcl/graphics/Color.h"
#include "vcl/graphics/TextEngine.h"

namespace Screens {

namespace {

// The lit close button's red, as desktops light a close button, the same in both schemes.
constexpr Graphics::TPixel CloseLitPixel = Graphics::MakePixel(196, 43, 28);
// The left margin of the caption in logical pixels, and also the smallest right edge its text
// rectangle may have.
constexpr int CaptionIndent = 8;
constexpr int CaptionFontHeight = -12;
// The cross spans this share of the button's side, its strokes 1.5 logical pixels wide.
constexpr double CrossShare = 0.36, CrossStroke = 1.5;

Graphics::TPixel SchemePixel(Graphics::TColor color) { return Graphics::PixelFromRGB(Graphics::ColorToRGB(color)); }

// Each edge is converted on its own rather than as origin plus size, so rectangles that share a
// logical edge share the device edge too. A bar 101 wide at scale 1.5 has its button start at 73,
// which becomes 110, and the caption's clip ends at the same 110.
Types::TRect DeviceRect(const Types::TRect& logical, double scale) {
    return {TTitleBarPicture::DeviceLength(logical.Left, scale), TTitleBarPicture::DeviceLength(logical.Top, scale),
            TTitleBarPicture::DeviceLength(logical.Right, scale), TTitleBarPicture::DeviceLength(logical.Bottom, scale)};
}

// Right and bottom are exclusive, and the rectangle is cut to the image first.
void FillRect(Graphics::TPixelImage& image, const Types::TRect& rect, Graphics::TPixel color) {
    for (int y = std::max(0, rect.Top); y < std::min(image.Height(), rect.Bottom); ++y)
        std::fill(image.MutableRow(y) + std::max(0, rect.Left), image.MutableRow(y) + std::min(image.Width(), rect.Right), color);
}

}  // namespace

// A bar 300 wide gives {272, 0, 300, 28}. One narrower than the button, say 20, gives {0, 0, 20,
// 28}, so the left edge is never negative.
Types::TRect TTitleBarPicture::CloseButton(int width) { return {std::max(0, width - Height), 0, width, Height}; }

int TTitleBarPicture::DeviceLength(int logical, double scale) {
    // Rounds up so that a partly covered pixel counts: 21 at 1.5 is 31.5 and gives 32. The small
    // subtraction absorbs floating-point noise: 100 * 1.1 comes out a hair above 110 and would
    // otherwise give 111.
    return static_cast<int>(std::ceil(logical * scale - 1e-9));
}

Graphics::TPixelImage TTitleBarPicture::Draw(int width, double scale, const std::string& caption, bool closeLit) {
    // At least one pixel wide even for a width of 0. The background fills the image at
    // construction, so the lit button, the cross and the caption must follow in that order.
    Graphics::TPixelImage image(std::max(1, DeviceLength(width, scale)), DeviceLength(Height, scale),
                                SchemePixel(Graphics::clActiveCaption));
    const Types::TRect button = DeviceRect(CloseButton(width), scale);
    if (closeLit) FillRect(image, button, CloseLitPixel);
    DrawCross(image, button, scale, closeLit ? Graphics::MakePixel(255, 255, 255) : SchemePixel(Graphics::clCaptionText));
    DrawCaption(image, width, scale, caption);
    return image;
}

// Two diagonal strokes through the button's centre: the pixels whose centres lie near either.
void TTitleBarPicture::DrawCross(Graphics::TPixelImage& image, const Types::TRect& button, double scale,
                                 Graphics::TPixel color) {
    // At scale 1 the button is 28 high, so half is 5.04. The test below compares |dx - dy|, which
    // is the distance from the diagonal times the root of 2, so the half stroke of 0.75 is widened
    // to about 1.06 to match.
    const double half = button.Height() * CrossShare / 2, stroke = CrossStroke * scale / 2 * std::sqrt(2.0);
    const double cx = (button.Left + button.Right) / 2.0, cy = (button.Top + button.Bottom) / 2.0;
    for (int y = static_cast<int>(cy - half); y <= static_cast<int>(cy + half); ++y) {
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const bool inside = std::abs(dx) <= half && std::abs(dy) <= half;
            if (inside && (std::abs(dx - dy) <= stroke || std::abs(dx + dy) <= stroke) && x >= 0 && y >= 0 &&
                x < image.Width() && y < image.Height())
                image.SetPixel(x, y, color);
        }
    }
}

void TTitleBarPicture::DrawCaption(Graphics::TPixelImage& image, int width, double scale, const std::string& caption) {
    // The clip is in device pixels and keeps a long caption off the close button.
    const Types::TRect clip = DeviceRect({0, 0, std::max(0, width - Height), Height}, scale);
    Graphics::TTextTarget target{image.MutableBits(), image.Width(), image.Height(), image.Width(), clip, {0, 0},
                                 Graphics::TDeviceScale::OfFactor(scale)};
    Graphics::TFontRequest font;
    font.Height = CaptionFontHeight;
    font.Bold = true;
    // This rectangle stays logical, as the target carries the scale. At width 30 the right edge
    // would be 2, left of the indent, so it is held at 8 and the rectangle is empty, not inverted.
    Types::TRect rect{CaptionIndent, 0, std::max(CaptionIndent, width - Height), Height};
    Graphics::TTextEngine::Instance().DrawText(&target, font, caption, rect,
                                               Graphics::DT_LEFT | Graphics::DT_VCENTER | Graphics::DT_SINGLELINE |
                                                   Graphics::DT_NOPREFIX,
                                               Graphics::ColorToRGB(Graphics::clCaptionText));
}

}  // namespace Screens
