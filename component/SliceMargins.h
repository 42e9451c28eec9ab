// The widths of the four slices a frame picture is cut along: its corners keep their size, its
// edges and centre fill the rest of the button. All 0 (the default) draws the picture whole.
#pragma once

#include "ButtonTypes.h"
#include "rtl/Closure.h"
#include "rtl/Persistent.h"
#include "rtl/Rect.h"

namespace Zaqbutton {

/// The margins of a 9-slice picture: corners kept at their size, edges and middle stretched.
class ZAQBUTTON_API TSliceMargins : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TSliceMargins)
public:
    TSliceMargins() = default;

    void Assign(const Classes::TPersistent* source) override;

    int Left() const { return FLeft; }
    void SetLeft(int value) { SetMargin(FLeft, value); }
    int Top() const { return FTop; }
    void SetTop(int value) { SetMargin(FTop, value); }
    int Right() const { return FRight; }
    void SetRight(int value) { SetMargin(FRight, value); }
    int Bottom() const { return FBottom; }
    void SetBottom(int value) { SetMargin(FBottom, value); }

    bool IsEmpty() const { return FLeft == 0 && FTop == 0 && FRight == 0 && FBottom == 0; }
    Types::TRect AsRect() const { return {FLeft, FTop, FRight, FBottom}; }

    System::TNotifyEvent OnChange;

private:
    // A slice narrower than nothing is none.
    void SetMargin(int& margin, int value);

    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
};

}  // namespace Zaqbutton
