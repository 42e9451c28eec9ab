// A scroll box's own scroll bars.
#include "vcl/extctrls/ScrollBoxBar.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/stdctrls/ControlDrawing.h"

namespace Extctrls {

namespace {
constexpr int MinThumb = 8;
}  // namespace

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

int TScrollBoxBar::TrackLength() const { return std::max(Length() - 2 * Thickness, 0); }

Types::TRect TScrollBoxBar::Span(int from, int to) const {
    return FKind == TScrollBoxBarKind::Horizontal ? Types::TRect{from, 0, to, Height()}
                                                  : Types::TRect{0, from, Width(), to};
}

Types::TRect TScrollBoxBar::ThumbRect() const {
    const int track = TrackLength();
    if (FRange <= 0 || FPageSize >= FRange || track <= MinThumb) return {};
    const int length = std::clamp(static_cast<int>(static_cast<long long>(track) * FPageSize / FRange), MinThumb, track);
    const int start = Thickness + static_cast<int>(static_cast<long long>(track - length) * FPosition / MaxPosition());
    return Span(start, start + length);
}

void TScrollBoxBar::Ask(int position) {
    // The owner may free the bar: nothing follows the handler.
    if (OnScroll) OnScroll(this, position);
}

// Pointer handling:
//   down on the first arrow     a step back          down on the last arrow    a step forward
//   down on the track before    a page back          down on the track after   a page forward
//   down on the thumb           tracking starts; moves ask for the position the thumb is dragged to
//   up                          tracking ends
void TScrollBoxBar::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseDown(button, shift, x, y);
    if (button != Controls::mbLeft || MaxPosition() == 0) return;
    const int at = Along(x, y);
    const Types::TRect thumb = ThumbRect();
    const int thumbFrom = Along(thumb.Left, thumb.Top), thumbTo = Along(thumb.Right, thumb.Bottom);
    if (at < Thickness) Ask(FPosition - LineStep);
    else if (at >= Length() - Thickness) Ask(FPosition + LineStep);
    else if (at < thumbFrom) Ask(FPosition - FPageSize);
    else if (at >= thumbTo) Ask(FPosition + FPageSize);
    else {
        FTracking = true;
        FTrackFrom = at;
        FTrackPosition = FPosition;
    }
}

void TScrollBoxBar::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseMove(shift, x, y);
    if (!FTracking) return;
    const Types::TRect thumb = ThumbRect();
    const int free = TrackLength() - Along(thumb.Right - thumb.Left, thumb.Bottom - thumb.Top);
    if (free <= 0) return;
    const long long moved = Along(x, y) - FTrackFrom;
    Ask(FTrackPosition + static_cast<int>(moved * MaxPosition() / free));
}

void TScrollBoxBar::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseUp(button, shift, x, y);
    if (button == Controls::mbLeft) FTracking = false;
}

void TScrollBoxBar::PaintArrow(const Types::TRect& rect, bool towardsStart) {
    Graphics::TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(Graphics::clBtnFace);
    canvas.FillRect(rect);
    Types::TRect face = rect;
    Stdctrls::Frame3D(canvas, face, Graphics::clBtnHighlight, Graphics::cl3DDkShadow, 1);
    Stdctrls::Frame3D(canvas, face, Graphics::clBtnFace, Graphics::clBtnShadow, 1);
    // A small triangle, one line at a time, pointing where the arrow scrolls.
    canvas.Brush().SetColor(MaxPosition() > 0 ? Graphics::clBtnText : Graphics::clBtnShadow);
    const int midX = (rect.Left + rect.Right) / 2, midY = (rect.Top + rect.Bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        const int at = towardsStart ? i - 2 : 1 - i;
        if (FKind == TScrollBoxBarKind::Horizontal)
            canvas.FillRect({midX + at, midY - i, midX + at + 1, midY + i + 1});
        else
            canvas.FillRect({midX - i, midY + at, midX + i + 1, midY + at + 1});
    }
}

void TScrollBoxBar::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(Graphics::cl3DLight);
    canvas.FillRect(ClientRect());
    PaintArrow(Span(0, Thickness), true);
    PaintArrow(Span(Length() - Thickness, Length()), false);
    Types::TRect thumb = ThumbRect();
    if (thumb.IsEmpty()) return;
    canvas.Brush().SetColor(Graphics::clBtnFace);
    canvas.FillRect(thumb);
    Stdctrls::Frame3D(canvas, thumb, Graphics::clBtnHighlight, Graphics::cl3DDkShadow, 1);
    Stdctrls::Frame3D(canvas, thumb, Graphics::clBtnFace, Graphics::clBtnShadow, 1);
}

// Its look follows from what invalidates it: every change of its parameters does.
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
