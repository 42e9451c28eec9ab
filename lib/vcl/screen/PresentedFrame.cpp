// Keeping a presented back buffer: the window shares its pixels, which the form no longer draws on.
#include "vcl/screen/PresentedFrame.h"

namespace Screens {

std::vector<Types::TRect> KeepPresentedFrame(const Graphics::TPixelImage& backBuffer,
                                             Graphics::TPixelImage& windowImage,
                                             const std::vector<Types::TRect>& rects) {
    std::vector<Types::TRect> clipped;
    if (backBuffer.Empty()) return clipped;
    const Types::TRect bounds{0, 0, backBuffer.Width(), backBuffer.Height()};
    for (const Types::TRect& r : rects) {
        const Types::TRect visible = r.Intersect(bounds);
        if (!visible.IsEmpty()) clipped.push_back(visible);
    }
    windowImage = backBuffer;
    return clipped;
}

}  // namespace Screens
