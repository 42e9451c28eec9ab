// A windowed container larger inside than out: its children are scrolled by its scroll bars, the
// wheel and the focus, which it keeps in view.
#pragma once

#include "vcl/controls/CustomControl.h"
#include "vcl/extctrls/ScrollBoxBar.h"

namespace Extctrls {

/// A container that scrolls its children, with scroll bars shown where they do not fit.
class TScrollBox : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TScrollBox)
public:
    // A turn of the wheel by one notch scrolls this many logical pixels.
    static constexpr int WheelStep = 3 * TScrollBoxBar::LineStep;

    explicit TScrollBox(Classes::TComponent* owner);
    ~TScrollBox() override;

    // Scroll bars are shown where the children reach past the box; off, the box does not scroll.
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);

    // How far the children are scrolled, and how far they reach (unscrolled).
    Types::TPoint ScrollPos() const { return FScrollPos; }
    Types::TPoint Range() const { return FRange; }
    // Scrolls to the point, kept within the range; the children move by the difference.
    void ScrollTo(Types::TPoint position);
    // Scrolls as little as brings the control (a child or one inside one) wholly into view.
    void ScrollInView(const Controls::TControl* control);
    // The range and the bars follow the children; the box calls it itself when they move.
    void UpdateScrollBars() { UpdateScrollBars(nullptr); }
    TScrollBoxBar* HorzScrollBar() const { return FHorz; }
    TScrollBoxBar* VertScrollBar() const { return FVert; }

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;
    void Dispatch(Messages::TMessage& message) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;
    void AdjustClientRect(Types::TRect& rect) const override;
    void ControlListChanged(Controls::TControl* control, bool inserted) override;
    void ControlBoundsChanged(Controls::TControl* control) override;

private:
    bool IsBar(const Controls::TControl* control) const { return control == FHorz || control == FVert; }
    // Scrolled with the box: not a bar, and not aligned (aligned children stay in place).
    bool Scrolls(const Controls::TControl* control) const;
    // The part of the box not under a bar.
    Types::TRect ViewRect() const;
    // The range and the bars, leaving out a child on its way out.
    void UpdateScrollBars(const Controls::TControl* leaving);
    void KeepBarsOnTop();
    void BarScrolled(System::TObject* sender, int position);
    void WMMouseWheel(Messages::TMessage& message);

    TScrollBoxBar* FHorz;
    TScrollBoxBar* FVert;
    bool FAutoScroll = true;
    bool FUpdating = false;
    Types::TPoint FScrollPos;
    Types::TPoint FRange;
};

}  // namespace Extctrls
