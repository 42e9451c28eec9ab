// How well a caption reads against what is drawn under it, measured on three renderings of one
// state: with the caption, with the caption in another colour, and without the caption.
//
// The measure: the text is every pixel where the caption's two colours differ (where the caption
// covers the picture, edges included), or, when they do not (a disabled caption drawn in colours of
// its own), every pixel where the renderings with and without the caption differ. The text's
// colour is that of the text pixel whose relative luminance differs most from the background at
// that pixel (a stroke's fully covered core, not its blended edge). The background is the median
// relative luminance, over the text's pixels, of the rendering without the caption. The result is
// the WCAG 2 contrast ratio (L1 + 0.05) / (L2 + 0.05) between the two, lighter over darker, with
// WCAG 2's relative luminance of sRGB colours.
#pragma once

#include <optional>

#include "vcl/graphics/PixelImage.h"

namespace Designer {

class TContrastMeasure {
public:
    // WCAG 2 contrast below this fails for text of normal size.
    static constexpr double MinimumContrast = 4.5;

    // Null when no text is drawn. The renderings are of one size.
    static std::optional<double> CaptionContrast(const Graphics::TPixelImage& withCaption,
                                                 const Graphics::TPixelImage& inOtherColour,
                                                 const Graphics::TPixelImage& withoutCaption);
    // WCAG 2: 0 for black, 1 for white.
    static double RelativeLuminance(Graphics::TPixel pixel);
    static double ContrastRatio(double luminance1, double luminance2);
};

}  // namespace Designer
