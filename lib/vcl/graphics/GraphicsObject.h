// The common base of the canvas's tools (font, brush, pen): an OnChange notification.
#pragma once

#include "rtl/Closure.h"
#include "rtl/Persistent.h"

namespace Graphics {

/// The common base of the canvas's tools (font, brush, pen): an OnChange notification.
class TGraphicsObject : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TGraphicsObject)
public:
    System::TNotifyEvent OnChange;

protected:
    void Changed();
};

}  // namespace Graphics
