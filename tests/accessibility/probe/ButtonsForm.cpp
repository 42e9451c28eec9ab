// The four buttons' window, made in code.
#include "ButtonsForm.h"

#include <cstdio>

// Every button comes from AddButton already wired to ButtonClick, which prints the click. Off
// alone has its handler replaced by OffClick, so that assignment must follow its AddButton call;
// OffClick calls ButtonClick itself to keep the click printed.
TButtonsForm::TButtonsForm(Classes::TComponent* owner) : Forms::TForm(owner) {
    SetCaption("Accessible buttons");
    SetBounds(40, 40, 400, 100);
    One = AddButton("One", "&One", 10, 0);
    Two = AddButton("Two", "Two", 105, 1);
    Three = AddButton("Three", "Three", 200, 1);
    Off = AddButton("Off", "Off", 295, 0);
    Off->SetHint("Switches One off");
    Off->OnClick = System::TNotifyEvent(this, &TButtonsForm::OffClick);
}

// The callers step left by 95, which is the width of 85 and a gap of 10: 10, 105, 200, 295.
Zaqbutton::TZAQButton* TButtonsForm::AddButton(const char* name, const char* caption, int left, int group) {
    auto* button = new Zaqbutton::TZAQButton(this);
    button->SetName(name);
    button->SetParent(this);
    button->SetBounds(left, 30, 85, 36);
    button->SetCaption(caption);
    button->SetGroupIndex(group);
    button->SetTabStop(true);
    button->OnClick = System::TNotifyEvent(this, &TButtonsForm::ButtonClick);
    return button;
}

void TButtonsForm::ButtonClick(System::TObject* sender) {
    std::printf("clicked %s\n", static_cast<Zaqbutton::TZAQButton*>(sender)->Name().c_str());
    // Standard output is usually fully buffered into a pipe, so without the flush a test reading
    // it would wait for the line.
    std::fflush(stdout);
}

void TButtonsForm::OffClick(System::TObject* sender) {
    ButtonClick(sender);
    One->SetEnabled(false);
}
