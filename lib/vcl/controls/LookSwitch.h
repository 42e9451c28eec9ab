// A control switching between looks its LookKey tells apart: while the switch lives, the control's
// invalidations keep the looks kept for it (those of the controls it overlaps are dropped anyway).
#pragma once

#include "vcl/controls/Control.h"

namespace Controls {

/// While it lives, a control's invalidations keep the looks kept for it: it is switching between looks its
/// key tells apart.
class TLookSwitch {
public:
    explicit TLookSwitch(TControl& control) : FControl(control) { ++FControl.FLookSwitches; }
    ~TLookSwitch() { --FControl.FLookSwitches; }
    TLookSwitch(const TLookSwitch&) = delete;
    TLookSwitch& operator=(const TLookSwitch&) = delete;

private:
    TControl& FControl;
};

}  // namespace Controls
