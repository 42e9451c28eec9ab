// WCAG 2 relative luminance and contrast over a caption's pixels.
#include "ContrastMeasure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Designer {

namespace {

// Computes a caption's contrast ratio by comparing renderings pixel by pixel. CaptionContrast
// first picks the rendering that sets the text apart, then in one pass collects the background
// luminance under each text pixel and the colour of the pixel that differs most. The median
// background and that colour's luminance go to ContrastRatio.
double LinearChannel(unsigned value) {
    const double c = value / 255.0;
    // Channel values up to 10 take the linear branch (10 / 255 = 0.0392), and 11 and above the
    // power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int ChannelDifference(Graphics::TPixel a, Graphics::TPixel b) {
    int sum = 0;
    // The casts to int come before the subtraction, which would wrap around in unsigned
    // arithmetic. The sum runs from 0 to 765.
    for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

// Takes a copy because nth_element reorders it. The values must not be empty; for an even count
// the upper of the two middle values is returned, so four values give the third smallest.
double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

double TContrastMeasure::RelativeLuminance(Graphics::TPixel pixel) {
    return 0.2126 * LinearChannel((pixel >> 16) & 0xFF) + 0.7152 * LinearChannel((pixel >> 8) & 0xFF) +
           0.0722 * LinearChannel(pixel & 0xFF);
}

double TContrastMeasure::ContrastRatio(double luminance1, double luminance2) {
    // The order of the arguments does not matter. Black and white give 1.05 / 0.05 = 21, equal
    // luminances 1.
    return (std::max(luminance1, luminance2) + 0.05) / (std::min(luminance1, luminance2) + 0.05);
}

std::optional<double> TContrastMeasure::CaptionContrast(const TRenderings& renderings) {
    // The names bind by position and must follow the order of the fields in TRenderings.
    const auto& [withCaption, inOtherColour, withoutCaption, pictureAlone] = renderings;
    const int width = std::min({withCaption.Width(), inOtherColour.Width(), withoutCaption.Width(), pictureAlone.Width()});
    const int height =
        std::min({withCaption.Height(), inOtherColour.Height(), withoutCaption.Height(), pictureAlone.Height()});
    // Drops the top byte, so that only colour counts as a difference.
    auto at = [](const Graphics::TPixelImage& image, int x, int y) { return image.Pixel(x, y) & 0x00FFFFFF; };
    bool colourShows = false;
    for (int y = 0; y < height && !colourShows; ++y)
        for (int x = 0; x < width && !colourShows; ++x) colourShows = at(withCaption, x, y) != at(inOtherColour, x, y);
    const Graphics::TPixelImage& apart = colourShows ? inOtherColour : withoutCaption;
    std::vector<double> background;
    double textLuminance = 0;
    int widestDifference = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Graphics::TPixel text = at(withCaption, x, y), partner = at(apart, x, y);
            if (text == partner) continue;
            background.push_back(RelativeLuminance(at(pictureAlone, x, y)));
            // Strictly greater, so the first of equally different pixels is kept. Black against
            // white scores 765, a half-blended 0x808080 against white only 381.
            if (ChannelDifference(text, partner) > widestDifference) {
                widestDifference = ChannelDifference(text, partner);
                textLuminance = RelativeLuminance(text);
            }
        }
    if (background.empty()) return std::nullopt;
    return ContrastRatio(textLuminance, Median(std::move(background)));
}

}  // namespace Designer
