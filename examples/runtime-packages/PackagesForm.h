// A window of two picture buttons, "Ping" and a toggle "Sound", whose class comes from the package ZAQ
// loaded with the program.
#pragma once

#include "ZAQButton.h"
#include "vcl/forms/Form.h"

class TPackagesForm : public Forms::TForm {
public:
    explicit TPackagesForm(Classes::TComponent* owner);

private:
    Zaqbutton::TZAQButton* AddButton(const char* name, const char* caption, int left);
    void ButtonClick(System::TObject* sender);
};
