// Drawing decoded pictures (JPEG, GIF, PNG, icons) onto a canvas: nearest-neighbour stretch, clipped
// to the canvas, either as plain pixels or composited through their straight alpha.
#pragma once

#include <cstdint>
#include <optional>

#include "rtl/Rect.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics {

class TCanvas;

enum class TPictureDrawMode {
    Opaque,       // every pixel is written as it is
    Alpha,        // source-over: alpha 0 leaves the canvas pixel, 255 replaces it, others blend
    AlphaSkipKey  // as Alpha, and pixels whose RGB equals the key colour are left undrawn too
};

// Draws the whole image scaled into rect (canvas coordinates). Empty or mirrored rectangles draw
// nothing; keyRGB (0x00BBGGRR) is used by AlphaSkipKey only. The image stands for a picture of
// logicalSize (its own size when none is given: a variant for a larger scale is larger). On a
// scaled canvas a rectangle of that size is drawn from the image resampled to its device size;
// any other rectangle is a stretch the caller chose, drawn nearest neighbour as on any canvas.
void DrawPicturePixels(TCanvas& canvas, const Types::TRect& rect, const TPixelImage& image, TPictureDrawMode mode,
                       std::uint32_t keyRGB = 0, std::optional<Types::TSize> logicalSize = std::nullopt);

// One straight-alpha pixel composited over another (source-over), the result in straight alpha.
TPixel BlendPixel(TPixel source, TPixel target);

}  // namespace Graphics
