// designed-form: the form made with zaqdesigner, read from the program's own resources at start.
#include "MainForm.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    Forms::Application->CreateForm(MainForm);
    return Forms::Application->Run();
}
