// The form a message box shows: its text wrapped to a readable width over a centred row of
// buttons, placed over the form that was active.
#pragma once

#include <string>
#include <vector>

#include "vcl/dialogs/MessageDialogs.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Label.h"

namespace Dialogs {

/// A message box's form: the text over a row of buttons, each closing it with its modal result.
class TMessageForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TMessageForm)
public:
    TMessageForm(Classes::TComponent* owner, const std::string& text, const std::string& caption,
                 TMsgDlgButtons buttons);

    Stdctrls::TLabel* Message() const { return FMessage; }
    const std::vector<Stdctrls::TButton*>& Buttons() const { return FButtons; }

private:
    void AddButtons(TMsgDlgButtons buttons);
    void ChooseDefaultAndCancel();
    void Arrange();
    void CentreOverActiveForm();

    Stdctrls::TLabel* FMessage = nullptr;
    std::vector<Stdctrls::TButton*> FButtons;
};

}  // namespace Dialogs
