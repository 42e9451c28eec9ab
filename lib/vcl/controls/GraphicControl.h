// A control without a window of its own: it paints on its parent's back buffer through a canvas
// whose origin is its top-left corner and whose clip is its own area.
#pragma once

#include <memory>

#include "vcl/controls/Control.h"
#include "vcl/graphics/Canvas.h"

namespace Controls {

/// A control without a window of its own: it paints on its parent's back buffer through a canvas clipped to
/// its area.
class TGraphicControl : public TControl {
    ZAQ_DECLARE_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(Classes::TComponent* owner);
    ~TGraphicControl() override;

    // Bound to the parent's back buffer while Paint runs.
    Graphics::TCanvas* Canvas() const { return FCanvas.get(); }

    // Binds the canvas to the target (origin: this control's top-left in the target; clip in target
    // coordinates, already narrowed to this control) and its covers, runs Paint and unbinds, also
    // when Paint raises.
    void PaintCovered(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                      const Graphics::TCovers& covers, Graphics::TDeviceScale scale) override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<Graphics::TCanvas> FCanvas;
};

}  // namespace Controls
