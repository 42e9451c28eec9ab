// The smallest and largest size a control may take; zero means no limit.
#pragma once

#include "rtl/Closure.h"
#include "rtl/Persistent.h"

namespace Controls {

class TControl;

/// The smallest and largest size a control may take; zero means no limit.
class TSizeConstraints : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TSizeConstraints)
public:
    explicit TSizeConstraints(TControl* control) : FControl(control) {}

    void Assign(const Classes::TPersistent* source) override;

    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value);

    // A size moved into the limits: the minimum wins over a smaller maximum.
    int ConstrainWidth(int width) const { return Constrain(width, FMinWidth, FMaxWidth); }
    int ConstrainHeight(int height) const { return Constrain(height, FMinHeight, FMaxHeight); }

    TControl* Control() const { return FControl; }
    System::TNotifyEvent OnChange;

private:
    static int Constrain(int value, int minimum, int maximum);
    void SetLimit(int& limit, int value);
    void Change();

    TControl* FControl;
    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMinWidth = 0;
};

}  // namespace Controls
