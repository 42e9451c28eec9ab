// A window of picture buttons made in code: a push button, a group of three toggles, a button
// switched off and a picture-only button. Every click prints a line on standard output.
#pragma once

#include "ZAQButton.h"
#include "vcl/forms/Form.h"

class TButtonsForm : public Forms::TForm {
public:
    explicit TButtonsForm(Classes::TComponent* owner);

private:
    Zaqbutton::TZAQButton* AddButton(const char* name, const char* caption, int left, int top);
    void LoadPictures(Zaqbutton::TZAQButton* button);
    void OkClick(System::TObject* sender);
    void AlignClick(System::TObject* sender);
    void IconClick(System::TObject* sender);

    Zaqbutton::TZAQButton* FOk = nullptr;
    Zaqbutton::TZAQButton* FOff = nullptr;
};
