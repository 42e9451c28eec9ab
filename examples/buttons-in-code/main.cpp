// buttons-in-code: the window of buttons in the application's loop until it is closed. The class
// library's options apply: --screen=headless|wayland|x11|sdl, --scale=F, --events=FILE, --snapshot=FILE.png.
#include "ButtonsForm.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    TButtonsForm* form = nullptr;
    Forms::Application->CreateForm(form);
    return Forms::Application->Run();
}
