// modal_probe: a window with one button that asks a question in a modal message box and prints
// what each click on it led to, until the window is closed.
#include <iostream>

#include "vcl/dialogs/MessageDialogs.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Button.h"

namespace {

class TProbeForm : public Forms::TForm {
public:
    explicit TProbeForm(Classes::TComponent* owner) : Forms::TForm(owner) {
        SetCaption("Modal probe");
        SetBounds(100, 100, 320, 220);
        auto* ask = new Stdctrls::TButton(this);
        ask->SetParent(this);
        ask->SetBounds(10, 10, 75, 25);
        ask->SetCaption("Ask");
        ask->OnClick = System::TNotifyEvent(this, &TProbeForm::AskClick);
    }

private:
    void AskClick(System::TObject*) {
        std::cout << "opened" << std::endl;
        const Controls::TModalResult answer = Dialogs::MessageDlg("Go on?", Dialogs::mtConfirmation,
                                                                  {Dialogs::mbYes, Dialogs::mbNo});
        std::cout << "answer " << answer << std::endl;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Forms::Application->Initialize(argc, argv);
    TProbeForm* form = nullptr;
    Forms::Application->CreateForm(form);
    Forms::Application->Run();
    return 0;
}
