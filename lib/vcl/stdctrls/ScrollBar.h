// A scroll bar control: arrows step by SmallChange, the track either side of the thumb by
// LargeChange, the thumb drags, the wheel and the keyboard scroll; OnScroll hears each scroll
// (and may change where it lands), OnChange each change of Position.
#pragma once

#include "rtl/Closure.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/stdctrls/ScrollBarParts.h"
#include "vcl/stdctrls/ScrollBarTracker.h"

namespace Stdctrls {

using TScrollEvent = System::TClosure<System::TObject*, TScrollCode, int&>;

/// A horizontal or vertical scroll bar over a range of positions, with OnScroll and OnChange.
class TScrollBar : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TScrollBar)
public:
    explicit TScrollBar(Classes::TComponent* owner);
    ~TScrollBar() override;

    TScrollBarKind Kind() const { return FKind; }
    // Turning the bar swaps its width and height, as a designer expects.
    void SetKind(TScrollBarKind value);
    int Min() const { return FRange.Min; }
    void SetMin(int value);
    int Max() const { return FRange.Max; }
    void SetMax(int value);
    int PageSize() const { return FRange.PageSize; }
    void SetPageSize(int value);
    int Position() const { return FRange.Position; }
    // Clamped to the range; a change fires OnChange.
    void SetPosition(int value);
    // Min, Max and Position at once, as the class library's SetParams: raises EInvalidOperation
    // when max is below min.
    void SetParams(int position, int min, int max);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int value);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value);

    System::TNotifyEvent OnChange;
    TScrollEvent OnScroll;
    System::TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(System::TNotifyEvent e) { OnChange = e; }
    TScrollEvent GetOnScroll() const { return OnScroll; }
    void SetOnScroll(TScrollEvent e) { OnScroll = e; }

    // Scrolls as a user does: OnScroll hears the code and the target, which it may change.
    void Scroll(TScrollCode code);

    void Dispatch(Messages::TMessage& message) override;
    void Loaded() override;
    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    TScrollBarParts Parts() const;
    void ScrollTo(TScrollCode code, int target);
    void Changed();
    void RangeChanged();
    void WMKeyDown(Messages::TWMKey& message);
    void WMMouseWheel(Messages::TWMMouseWheel& message);

    TScrollBarKind FKind = sbHorizontal;
    TScrollRange FRange;
    int FSmallChange = 1;
    int FLargeChange = 1;
    TScrollBarTracker FTracker;
};

// The type information form files name these by.
const Typinfo::TTypeInfo* ScrollBarKindTypeInfo();

}  // namespace Stdctrls
