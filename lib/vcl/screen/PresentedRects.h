// Copies the presented rectangles of a back buffer into a window's own copy of its pixels; both
// screen back ends keep such a copy (to show it again on expose, or to let tests look at it).
#pragma once

#include <vector>

#include "rtl/Rect.h"
#include "vcl/graphics/PixelImage.h"

namespace Screen {

// Clips each rectangle to the back buffer, drops empty ones, copies the rest into `windowImage`
// (resized to the back buffer's size first when they differ) and returns the clipped rectangles.
std::vector<Types::TRect> CopyPresentedRects(const Graphics::TPixelImage& backBuffer,
                                             Graphics::TPixelImage& windowImage,
                                             const std::vector<Types::TRect>& rects);

}  // namespace Screen
