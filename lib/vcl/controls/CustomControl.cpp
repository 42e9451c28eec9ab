// Windowed controls that paint themselves under their children.
#include "vcl/controls/CustomControl.h"

namespace Controls {

// Lends the control's single canvas to Paint for the length of one PaintFace call, bound to the
// caller's target and set to the control's font.
ZAQ_IMPLEMENT_CLASS(TCustomControl, TWinControl, "Controls", nullptr)

TCustomControl::TCustomControl(Classes::TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<Graphics::TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Invalidate() {
    if (Visible() && Parent()) InvalidateRect(ClientRect());
}

void TCustomControl::PaintFace(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                               Graphics::TDeviceScale scale) {
    FCanvas->Bind(&target, origin, clip, scale);
    FCanvas->SetFont(*Font());
    try {
        Paint();
    } catch (...) {
        // Unbinds before the error travels on, so the canvas does not stay bound to the target
        // after a failed Paint.
        FCanvas->Unbind();
        throw;
    }
    FCanvas->Unbind();
}

}  // namespace Controls
