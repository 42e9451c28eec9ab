// ShowMessage and MessageDlg.
#include "vcl/dialogs/MessageDialogs.h"

#include <memory>

#include "vcl/dialogs/MessageForm.h"
#include "vcl/forms/Application.h"

namespace Dialogs {

namespace {
// Builds a message form for each request, shows it modally and hands back its modal result, which
// ShowMessage drops. The type only picks the caption; the text and the buttons go to the form as
// they are.
std::string CaptionOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        case mtCustom: break;
    }
    // Reached for mtCustom; the application object may be null, and the caption is then empty.
    return Forms::Application ? Forms::Application->Title() : "";
}

Controls::TModalResult ShowMessageForm(const std::string& text, const std::string& caption, TMsgDlgButtons buttons) {
    const auto form = std::make_unique<TMessageForm>(nullptr, text, caption, buttons);
    return form->ShowModal();
}
}  // namespace

void ShowMessage(const std::string& text) { ShowMessageForm(text, CaptionOf(mtCustom), {mbOK}); }

Controls::TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return ShowMessageForm(text, CaptionOf(type), buttons);
}

}  // namespace Dialogs
