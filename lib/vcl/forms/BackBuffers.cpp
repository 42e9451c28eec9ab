// Painting into whichever back buffer the screen does not hold, copying only what it lacks.
#include "vcl/forms/BackBuffers.h"

#include <utility>

#include "vcl/graphics/PixelBlit.h"

namespace Forms {

void TBackBuffers::Reset(int width, int height) {
    FCurrent = width > 0 && height > 0 ? Graphics::TPixelImage(width, height) : Graphics::TPixelImage();
    FSpare = Graphics::TPixelImage();
    FSpareLags.Clear();
}

void TBackBuffers::Resize(int width, int height) {
    FCurrent.Resize(width, height);
    FSpare = Graphics::TPixelImage();
    FSpareLags.Clear();
}

Graphics::TPixelImage& TBackBuffers::BeginFrame(const std::vector<Types::TRect>& rects) {
    // A count above 1 means the frame is still held elsewhere, so painting into it would change
    // that holder's picture; a sole owner paints in place, without copying.
    if (FCurrent.UseCount() > 1) {
        CatchUpSpare(rects);
        std::swap(FCurrent, FSpare);
        // The spare is now the previous frame and differs only where the caller is about to paint,
        // which EndFrame records.
        FSpareLags.Clear();
    }
    return FCurrent;
}

void TBackBuffers::EndFrame(const std::vector<Types::TRect>& rects) {
    if (FSpare.Empty()) return;
    for (const Types::TRect& r : rects) FSpareLags.Add(r, Bounds());
}

void TBackBuffers::CatchUpSpare(const std::vector<Types::TRect>& repainted) {
    const bool usable = FSpare.Width() == FCurrent.Width() && FSpare.Height() == FCurrent.Height() &&
                        FSpare.UseCount() == 1;
    // A new or still shared spare starts as lagging everywhere.
    if (!usable) {
        FSpare = Graphics::TPixelImage(FCurrent.Width(), FCurrent.Height());
        FSpareLags.Clear();
        FSpareLags.Add(Bounds(), Bounds());
    }
    // Subtract before copying: with a new 100x100 spare and the top 40 rows repainted, only the
    // lower 60 need copying. The caller must therefore fill its rectangles completely.
    FSpareLags.Subtract(repainted);
    for (const Types::TRect& r : FSpareLags.Rects())
        Graphics::StretchBlit(Graphics::BlitTargetOf(FSpare, r), r, FCurrent, r, Graphics::TBlitMode::Copy, 0);
}

}  // namespace Forms
