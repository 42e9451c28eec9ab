// The action that form files create: a custom action with its properties published.
#pragma once

#include "vcl/controls/CustomAction.h"

namespace Actnlist {

/// The action that form files create: a custom action with its properties published.
class TAction : public TCustomAction {
    ZAQ_DECLARE_CLASS(TAction)
public:
    explicit TAction(Classes::TComponent* owner) : TCustomAction(owner) {}
};

}  // namespace Actnlist
