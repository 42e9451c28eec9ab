// Reads its form, then prints the class of each component the form holds.
#include <cstdio>

#include "rtl/Module.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"

class TPlainForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TPlainForm)
public:
    explicit TPlainForm(Classes::TComponent* owner) : Forms::TForm(owner) {}
};

ZAQ_IMPLEMENT_CREATABLE(TPlainForm, Forms::TForm, "Plain", nullptr)

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    TPlainForm* form = nullptr;
    Forms::Application->CreateForm(form);
    for (int i = 0; i < form->ComponentCount(); ++i) std::printf("%s\n", form->Components(i)->ClassName().c_str());
    return 0;
}
