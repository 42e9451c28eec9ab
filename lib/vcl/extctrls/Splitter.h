// A bar between aligned controls that resizes the one before it as it is dragged, keeping both
// that control and the one taking the rest (the client-aligned one, else the parent's remaining
// space) at least MinSize wide or high.
#pragma once

#include "rtl/ObjectWatch.h"
#include "vcl/controls/GraphicControl.h"

namespace Extctrls {

// How the bar shows a drag under way. Every style but rsNone resizes as the pointer moves;
// rsNone resizes once, when the button is released.
enum class TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
using enum TResizeStyle;

/// A splitter bar: dragged, it resizes the control aligned beside it.
class TSplitter : public Controls::TGraphicControl {
    ZAQ_DECLARE_CLASS(TSplitter)
public:
    explicit TSplitter(Classes::TComponent* owner);
    ~TSplitter() override;

    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool value);
    int MinSize() const { return FMinSize; }
    void SetMinSize(int value);  // at least 1
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle value) { FResizeStyle = value; }

    // The control it resizes: the sibling aligned the same way whose edge it touches; nullptr when none.
    Controls::TControl* ResizedControl() const;

    // After a drag changed the resized control's size.
    System::TNotifyEvent OnMoved;
    System::TNotifyEvent GetOnMoved() const { return OnMoved; }
    void SetOnMoved(System::TNotifyEvent e) { OnMoved = e; }

    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    bool Horizontal() const { return Align() == Controls::alLeft || Align() == Controls::alRight; }
    // The resized control's size for the pointer at pos (parent coordinates), within the limits.
    int SizeFor(Types::TPoint pos) const;
    // How far the resized control may grow: what the other side has beyond its MinSize.
    int GrowRoom() const;
    void ApplySize(int size);

    bool FBeveled = false;
    int FMinSize = 30;
    TResizeStyle FResizeStyle = rsPattern;
    // The drag under way: the control (watched: a handler may free it), where the drag started
    // (parent coordinates), its size then and the room it had to grow.
    System::TWatch<Controls::TControl> FDragged;
    Types::TPoint FDownPos;
    int FDownSize = 0;
    int FRoom = 0;
};

}  // namespace Extctrls
