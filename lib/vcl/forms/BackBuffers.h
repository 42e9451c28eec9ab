// A window's back buffers. A screen may keep the frame it was last given (as a compositor keeps a
// client's buffer); then a form paints its next frame into a second buffer, which is first brought
// up to date where it lags behind the shown one, except where the new frame repaints anyway. A
// screen that keeps no share leaves the form one buffer.
#pragma once

#include <vector>

#include "rtl/Rect.h"
#include "vcl/forms/InvalidRegion.h"
#include "vcl/graphics/PixelImage.h"

namespace Forms {

/// A window's two back buffers: the frame the screen shows and the one painted next.
class TBackBuffers {
public:
    // One buffer of the given size, black; none when the size is empty.
    void Reset(int width, int height);
    // A new size: the current frame keeps its top-left part, the other buffer is dropped.
    void Resize(int width, int height);
    // The last painted frame.
    const Graphics::TPixelImage& Current() const { return FCurrent; }
    // The buffer to paint `rects` into: one no screen shares, equal to the current frame elsewhere.
    Graphics::TPixelImage& BeginFrame(const std::vector<Types::TRect>& rects);
    // The rectangles painted into the frame begun last; the other buffer now lags behind there.
    void EndFrame(const std::vector<Types::TRect>& rects);

private:
    Types::TRect Bounds() const { return {0, 0, FCurrent.Width(), FCurrent.Height()}; }
    void CatchUpSpare(const std::vector<Types::TRect>& repainted);

    Graphics::TPixelImage FCurrent;
    Graphics::TPixelImage FSpare;
    TInvalidRegion FSpareLags;  // where the spare differs from the current frame
};

}  // namespace Forms
