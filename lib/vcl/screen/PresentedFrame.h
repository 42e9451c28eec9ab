// A window's presented frame: both screen back ends keep the back buffer they were given (to show it
// again on expose, or to let tests look at it) instead of copying its changed rectangles.
#pragma once

#include <vector>

#include "rtl/Rect.h"
#include "vcl/graphics/PixelImage.h"

namespace Screens {

// Makes `windowImage` share the back buffer's pixels and returns the changed rectangles clipped to
// it, empty ones dropped. An empty back buffer changes nothing.
std::vector<Types::TRect> KeepPresentedFrame(const Graphics::TPixelImage& backBuffer,
                                             Graphics::TPixelImage& windowImage,
                                             const std::vector<Types::TRect>& rects);

}  // namespace Screens
