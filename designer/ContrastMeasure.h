// How well a caption reads against what is drawn under it, measured on renderings of one state:
// with the caption, with the caption in another colour, without the caption, and without caption
// or glyph (the state's picture and border alone, where a glyph that moves when the caption goes
// does not stand in for them).
//
// The measure: the text is every pixel where the caption's two colours differ (where the caption
// covers the picture, edges included), or, when they do not (a disabled caption drawn in colours of
// its own), every pixel where the renderings with and without the caption differ. The text's
// colour is that of the text pixel that changes most between those two renderings (a stroke's fully
// covered core, not an edge blended with what lies under it). The background is the median
// relative luminance, over the text's pixels, of the picture alone. The result is the WCAG 2
// contrast ratio (L1 + 0.05) / (L2 + 0.05) between the two, lighter over darker, with WCAG 2's
// relative luminance of sRGB colours.
#pragma once

#include <optional>

#include "vcl/graphics/PixelImage.h"

namespace Designer {

class TContrastMeasure {
public:
    // WCAG 2 contrast below this fails for text of normal size.
    static constexpr double MinimumContrast = 4.5;

    struct TRenderings {
        Graphics::TPixelImage WithCaption, InOtherColour, WithoutCaption, PictureAlone;
    };

    // Null when no text is drawn. The renderings are of one size.
    static std::optional<double> CaptionContrast(const TRenderings& renderings);
    // WCAG 2: 0 for black, 1 for white.
    static double RelativeLuminance(Graphics::TPixel pixel);
    static double ContrastRatio(double luminance1, double luminance2);
};

}  // namespace Designer
