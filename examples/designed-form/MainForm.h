// TMainForm: the form designed in MainForm.dfm (zaqdesigner place ... --out MainForm.dfm), its
// published fields and its handlers, bound by name from the form file.
#pragma once

#include "ZAQButton.h"
#include "vcl/forms/Form.h"

class TMainForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TMainForm)
public:
    Zaqbutton::TZAQButton* HelloButton = nullptr;
    Zaqbutton::TZAQButton* QuitButton = nullptr;

    explicit TMainForm(Classes::TComponent* owner);

    void HelloButtonClick(System::TObject* sender);
    void QuitButtonClick(System::TObject* sender);
};

extern TMainForm* MainForm;
