// accessible_items: the window of items in the application's loop, until it is closed.
#include "ItemsForm.h"
#include "vcl/forms/Application.h"

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    TItemsForm* form = nullptr;
    Forms::Application->CreateForm(form);
    return Forms::Application->Run();
}
