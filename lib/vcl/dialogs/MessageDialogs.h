// Message boxes of our own: a small modal form with the text and a row of buttons, on every screen
// (the headless one included), answering the button chosen as a modal result.
#pragma once

#include <string>

#include "rtl/Set.h"
#include "vcl/controls/ModalResult.h"

namespace Dialogs {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll };
using enum TMsgDlgBtn;
using TMsgDlgButtons = System::Set<TMsgDlgBtn, TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll>;

// The text with an OK button, under the application's title; returns once it is closed.
void ShowMessage(const std::string& text);
// The text under the caption of its type ("Warning", "Error" ...) with the buttons asked for
// (OK when none is), in the order above; answers the modal result of the one chosen (mrCancel when
// the dialog is closed otherwise). Enter clicks the first of OK, Yes, Retry, All; Escape clicks
// Cancel, else No, else OK, else the only button.
Controls::TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

}  // namespace Dialogs
