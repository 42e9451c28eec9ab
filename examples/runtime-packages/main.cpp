// runtime-packages: the window in the application's loop until it is closed; the class library's
// options apply (--screen=headless|wayland|x11|sdl, --events=FILE, --snapshot=FILE.png).
#include "PackagesForm.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    TPackagesForm* form = nullptr;
    Forms::Application->CreateForm(form);
    return Forms::Application->Run();
}
