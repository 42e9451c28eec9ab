// A window of four buttons that take the focus, for reading with a screen reader's client: "One"
// pushes, "Two" and "Three" are a group, and "Off" switches "One" off. Every click is printed on
// standard output as "clicked NAME", so that a test sees the handler run.
#pragma once

#include "ZAQButton.h"
#include "vcl/forms/Form.h"

class TButtonsForm : public Forms::TForm {
public:
    explicit TButtonsForm(Classes::TComponent* owner);

    Zaqbutton::TZAQButton* One = nullptr;
    Zaqbutton::TZAQButton* Two = nullptr;
    Zaqbutton::TZAQButton* Three = nullptr;
    Zaqbutton::TZAQButton* Off = nullptr;

private:
    Zaqbutton::TZAQButton* AddButton(const char* name, const char* caption, int left, int group);
    void ButtonClick(System::TObject* sender);
    void OffClick(System::TObject* sender);
};
