// The title bar a Wayland window draws above its client area where the compositor draws none: the
// form's caption on the active caption's colour and a close button at its right end, in the current
// colour scheme, at any scale.
#pragma once

#include <string>

#include "rtl/Rect.h"
#include "vcl/graphics/PixelImage.h"

namespace Screens {

class TTitleBarPicture {
public:
    // The bar's height in logical pixels; its width is the client area's.
    static constexpr int Height = 28;

    // The close button's square in logical pixels of a bar `width` wide.
    static Types::TRect CloseButton(int width);
    // Device pixels that hold `logical` logical pixels at `scale`.
    static int DeviceLength(int logical, double scale);
    // The bar `width` logical pixels wide at `scale` device pixels a logical one; `closeLit` when the
    // pointer is over the close button.
    static Graphics::TPixelImage Draw(int width, double scale, const std::string& caption, bool closeLit);

private:
    static void DrawCross(Graphics::TPixelImage& image, const Types::TRect& button, double scale, Graphics::TPixel color);
    static void DrawCaption(Graphics::TPixelImage& image, int width, double scale, const std::string& caption);
};

}  // namespace Screens
