// Checks a composition against a fresh one: what a window shows in some rectangles against what
// composing them without any shortcut gives. A build configured to verify compositions runs it
// after every frame that took a shortcut and stops at the first difference; tests call it directly.
#pragma once

#include <string>
#include <vector>

#include "rtl/Rect.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/PixelImage.h"

namespace Controls {

class TWinControl;

/// Checks what a window shows in some rectangles against a fresh composition of them.
class TCompositionCheck {
public:
    // Empty when `shown` (the window's client area, at its top-left, at the scale given) equals a
    // fresh composition in every rectangle (device pixels); else the rectangle, the first pixel that
    // differs and the children there.
    static std::string Difference(TWinControl& window, const Graphics::TPixelImage& shown,
                                  const std::vector<Types::TRect>& rects, Graphics::TDeviceScale scale = {});
    // True while a check composes: what is painted then is compared, not shown.
    static bool Running() { return FRunning > 0; }

private:
    static std::string Describe(TWinControl& window, const Types::TRect& rect, Types::TPoint at,
                                Graphics::TPixel shown, Graphics::TPixel fresh, Graphics::TDeviceScale scale);
    static inline int FRunning = 0;
};

}  // namespace Controls
