// ZAQButtonDemo: starts the application, creates the window from its stored description and runs
// the message loop until the window is closed; the run's exit status is the program's.
#include "Unit1.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    Forms::Application->CreateForm(Form1);
    return Forms::Application->Run();
}
