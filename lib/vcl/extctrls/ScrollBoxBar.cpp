// A scroll box's own scroll bars.
#include "vcl/extctrls/ScrollBoxBar.h"

#include <algorithm>

#include "rtl/Module.h"

namespace Extctrls {

ZAQ_IMPLEMENT_CLASS(TScrollBoxBar, Controls::TGraphicControl, "ExtCtrls", nullptr)

TScrollBoxBar::TScrollBoxBar(Classes::TComponent* owner, TScrollBoxBarKind kind)
    : Controls::TGraphicControl(owner), FKind(kind) {
    SetControlStyle(ControlStyle() << Controls::csOpaque >> Controls::csSetCaption >> Controls::csDoubleClicks);
}

TScrollBoxBar::~TScrollBoxBar() = default;

void TScrollBoxBar::SetParams(int position, int range, int pageSize) {
    range = std::max(range, 0);
    pageSize = std::max(pageSize, 0);
    position = std::clamp(position, 0, range > pageSize ? range - pageSize : 0);
    if (position == FPosition && range == FRange && pageSize == FPageSize) return;
    FPosition = position;
    FRange = range;
    FPageSize = pageSize;
    Invalidate();
}

// Positions 0 to Range - PageSize: a page of the range's last position ends at Max.
Stdctrls::TScrollBarParts TScrollBoxBar::Parts() const {
    const Stdctrls::TScrollRange range{0, FPageSize > 0 ? std::max(FRange - 1, 0) : FRange, FPageSize, FPosition};
    return {ClientRect(), FKind == TScrollBoxBarKind::Horizontal ? Stdctrls::sbHorizontal : Stdctrls::sbVertical,
            range};
}

Types::TRect TScrollBoxBar::ThumbRect() const { return Parts().Part(Stdctrls::TScrollBarPart::Thumb); }

void TScrollBoxBar::Ask(int position) {
    // The owner may free the bar: nothing follows the handler.
    if (OnScroll) OnScroll(this, position);
}

// Pointer handling:
//   down on the first arrow     a step back          down on the last arrow    a step forward
//   down on the track before    a page back          down on the track after   a page forward
//   down on the thumb           tracking starts; moves ask for the position the thumb is dragged to
//   up                          tracking ends
// The part held shows pressed until the button goes up.
void TScrollBoxBar::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseDown(button, shift, x, y);
    if (button != Controls::mbLeft || MaxPosition() == 0) return;
    using Stdctrls::TScrollBarPart;
    const TScrollBarPart part = FTracker.Press(Parts(), {x, y});
    Invalidate();
    switch (part) {
        case TScrollBarPart::LineBack: Ask(FPosition - LineStep); break;
        case TScrollBarPart::LineForward: Ask(FPosition + LineStep); break;
        case TScrollBarPart::PageBack: Ask(FPosition - FPageSize); break;
        case TScrollBarPart::PageForward: Ask(FPosition + FPageSize); break;
        case TScrollBarPart::Thumb:
        case TScrollBarPart::NoPart: break;
    }
}

void TScrollBoxBar::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseMove(shift, x, y);
    int position = 0;
    if (FTracker.Drag(Parts(), {x, y}, position)) Ask(position);
}

void TScrollBoxBar::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseUp(button, shift, x, y);
    if (button != Controls::mbLeft || FTracker.Pressed() == Stdctrls::TScrollBarPart::NoPart) return;
    FTracker.Release();
    Invalidate();
}

void TScrollBoxBar::Paint() { Stdctrls::DrawScrollBar(*Canvas(), Parts(), FTracker.Pressed(), Enabled()); }

// Its look follows from what invalidates it: every change of its parameters and every press does.
bool TScrollBoxBar::LookKey(Controls::TLookKey& key) const {
    key.State = 0;
    return true;
}

Controls::TAccessibleDescription TScrollBoxBar::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TGraphicControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::ScrollBar;
    return description;
}

}  // namespace Extctrls
