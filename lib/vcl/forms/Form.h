// The form that programs derive their windows from: a custom form with its properties published.
#pragma once

#include "vcl/forms/CustomForm.h"

namespace Forms {

/// The form that programs derive their windows from: a custom form with its properties published.
class TForm : public TCustomForm {
    ZAQ_DECLARE_CLASS(TForm)
public:
    explicit TForm(Classes::TComponent* owner) : TCustomForm(owner) {}
};

}  // namespace Forms
