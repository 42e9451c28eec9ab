// A windowed control that draws itself: a canvas bound to its window's back buffer while Paint
// runs, under its children, as the standard windowed controls (panels, check boxes) paint.
#pragma once

#include <memory>

#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Canvas.h"

namespace Controls {

/// A windowed control that paints itself on a canvas of its own.
class TCustomControl : public TWinControl {
    ZAQ_DECLARE_CLASS(TCustomControl)
public:
    explicit TCustomControl(Classes::TComponent* owner);
    ~TCustomControl() override;

    // Bound to the back buffer while Paint runs; its origin is the client area's top-left.
    Graphics::TCanvas* Canvas() const { return FCanvas.get(); }

    // Its own look changed: its client area is painted again, and looks kept of its children,
    // which were composed over the old one, go.
    void Invalidate() override;

protected:
    // Reads state only; the children are drawn over what it paints.
    virtual void Paint() {}
    void PaintFace(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                   Graphics::TDeviceScale scale) override;

private:
    std::unique_ptr<Graphics::TCanvas> FCanvas;
};

}  // namespace Controls
