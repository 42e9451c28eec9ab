// The scroll bars a scroll box draws for itself: two arrows, a track and a thumb, moved by clicks
// on the arrows (a step), on the track (a page) and by dragging the thumb. The scroll box only sets
// their range and position and hears where the user moved them, so a fuller scroll bar control
// can stand in for them.
// Its geometry, hit test, thumb drag and drawing repeat what Stdctrls::TScrollBarParts (over a
// TScrollRange of 0..Range with PageSize) and TScrollBarTracker already do for the scroll bar and
// the list box: it could keep only its position and OnScroll and take those, so that the scroll
// box's bars look and answer as the others do.
#pragma once

#include "rtl/Closure.h"
#include "vcl/controls/GraphicControl.h"

namespace Extctrls {

enum class TScrollBoxBarKind { Horizontal, Vertical };

/// A minimal scroll bar that a TScrollBox keeps along its right or bottom edge.
class TScrollBoxBar : public Controls::TGraphicControl {
    ZAQ_DECLARE_CLASS(TScrollBoxBar)
public:
    // Logical pixels across the bar, and the length of its arrows.
    static constexpr int Thickness = 16;
    // An arrow's step.
    static constexpr int LineStep = 16;

    TScrollBoxBar(Classes::TComponent* owner, TScrollBoxBarKind kind);
    ~TScrollBoxBar() override;

    TScrollBoxBarKind Kind() const { return FKind; }
    int Position() const { return FPosition; }
    int Range() const { return FRange; }
    int PageSize() const { return FPageSize; }
    // What the bar shows: the content's length, the part seen and where it starts.
    void SetParams(int position, int range, int pageSize);
    int MaxPosition() const { return FRange > FPageSize ? FRange - FPageSize : 0; }

    // The user asked for a new position (not yet clamped); the owner scrolls and sets it.
    System::TClosure<System::TObject*, int> OnScroll;

    // Where the thumb stands along the bar, in the bar's client coordinates.
    Types::TRect ThumbRect() const;

    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    int Length() const { return FKind == TScrollBoxBarKind::Horizontal ? Width() : Height(); }
    int Along(int x, int y) const { return FKind == TScrollBoxBarKind::Horizontal ? x : y; }
    int TrackLength() const;
    // The part of the bar from `from` to `to` along it, across its whole thickness.
    Types::TRect Span(int from, int to) const;
    void Ask(int position);
    void PaintArrow(const Types::TRect& rect, bool towardsStart);

    TScrollBoxBarKind FKind;
    int FPosition = 0, FRange = 0, FPageSize = 0;
    bool FTracking = false;
    int FTrackFrom = 0, FTrackPosition = 0;  // where the thumb drag started, and the position then
};

}  // namespace Extctrls
