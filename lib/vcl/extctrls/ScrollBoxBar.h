// The scroll bars a scroll box draws for itself: two arrows, a track and a thumb, moved by clicks
// on the arrows (a step), on the track (a page) and by dragging the thumb. The scroll box only sets
// their range and position and hears where the user moved them. Where the parts lie, which one a
// press takes, where a dragged thumb shows and how the parts are drawn are the scroll bar
// control's and the list box's (Stdctrls::TScrollBarParts over the positions 0 to Range - PageSize,
// and TScrollBarTracker), so that every scroll bar looks and answers alike.
#pragma once

#include "rtl/Closure.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/stdctrls/ScrollBarParts.h"
#include "vcl/stdctrls/ScrollBarTracker.h"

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
    Stdctrls::TScrollBarParts Parts() const;
    void Ask(int position);

    TScrollBoxBarKind FKind;
    int FPosition = 0, FRange = 0, FPageSize = 0;
    Stdctrls::TScrollBarTracker FTracker;
};

}  // namespace Extctrls
