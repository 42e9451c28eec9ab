// Controls without a window: painting on the parent's back buffer through their own canvas.
#include "vcl/controls/GraphicControl.h"

namespace Controls {

ZAQ_IMPLEMENT_CLASS(TGraphicControl, TControl, "Controls", nullptr)

TGraphicControl::TGraphicControl(Classes::TComponent* owner)
    : TControl(owner), FCanvas(std::make_unique<Graphics::TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintCovered(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                                   const Graphics::TCovers& covers, Graphics::TDeviceScale scale) {
    FCanvas->Bind(&target, origin, clip, scale);
    if (!covers.empty()) FCanvas->SetCovers(&covers);
    try {
        Paint();
    } catch (...) {
        FCanvas->Unbind();
        throw;
    }
    FCanvas->Unbind();
}

}  // namespace Controls
