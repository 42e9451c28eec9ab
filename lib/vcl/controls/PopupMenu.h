// A pop-up menu component: only what a control's PopupMenu property needs to refer to.
#pragma once

#include "rtl/Component.h"

namespace Controls {

/// A pop-up menu component, as far as a control's PopupMenu property refers to one.
class TPopupMenu : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(Classes::TComponent* owner) : Classes::TComponent(owner) {}

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }

private:
    bool FAutoPopup = true;
};

}  // namespace Controls
