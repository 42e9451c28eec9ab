// A program made from a designed form: the unit zaqdesigner wrote for it, its handlers filled in,
// and the form file linked in. It exits with 0 when each click reached its button's handler.
#include <cstdio>
#include <string>

#include "HelloForm.h"
#include "vcl/forms/Application.h"

namespace {
std::string Heard;
}

void Clicked(const char* handler, System::TObject* sender) {
    const auto* component = dynamic_cast<Classes::TComponent*>(sender);
    const std::string line = std::string(handler) + " from " + (component ? component->Name() : "?");
    std::puts(line.c_str());
    Heard += line + "\n";
}

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    Forms::Application->CreateForm(HelloForm);
    Forms::Application->Run();
    return Heard == "HelloButtonClick from HelloButton\nByeButtonClick from ByeButton\n" ? 0 : 1;
}
