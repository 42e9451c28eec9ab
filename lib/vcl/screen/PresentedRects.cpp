// Copies the presented rectangles of a back buffer into a window's own copy of its pixels.
#include "vcl/screen/PresentedRects.h"

#include <algorithm>

namespace Screen {

namespace {

Types::TRect ImageBounds(const Graphics::TPixelImage& image) {
    return {0, 0, image.Width(), image.Height()};
}

void CopyRect(const Graphics::TPixelImage& from, Graphics::TPixelImage& to, const Types::TRect& r) {
    Graphics::TPixel* const bits = to.MutableBits();
    for (int y = r.Top; y < r.Bottom; ++y)
        std::copy_n(from.Row(y) + r.Left, r.Width(), bits + static_cast<std::size_t>(y) * to.Width() + r.Left);
}

}  // namespace

std::vector<Types::TRect> CopyPresentedRects(const Graphics::TPixelImage& backBuffer,
                                             Graphics::TPixelImage& windowImage,
                                             const std::vector<Types::TRect>& rects) {
    std::vector<Types::TRect> clipped;
    if (backBuffer.Empty()) return clipped;
    const Types::TRect bounds = ImageBounds(backBuffer);
    // A whole frame is shared rather than copied; the back buffer copies itself once it is drawn on again.
    if (std::any_of(rects.begin(), rects.end(), [&](const Types::TRect& r) { return r.Intersect(bounds) == bounds; })) {
        windowImage = backBuffer;
        return {bounds};
    }
    if (windowImage.Width() != backBuffer.Width() || windowImage.Height() != backBuffer.Height())
        windowImage.Resize(backBuffer.Width(), backBuffer.Height());
    for (const Types::TRect& r : rects) {
        const Types::TRect visible = r.Intersect(bounds);
        if (visible.IsEmpty()) continue;
        CopyRect(backBuffer, windowImage, visible);
        clipped.push_back(visible);
    }
    return clipped;
}

}  // namespace Screen
