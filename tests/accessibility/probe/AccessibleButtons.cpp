// accessible_buttons: the four buttons' window in the application's loop, until it is closed.
#include "ButtonsForm.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    TButtonsForm* form = nullptr;
    Forms::Application->CreateForm(form);
    return Forms::Application->Run();
}
