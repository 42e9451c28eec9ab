// The save-file dialog: the open dialog's form with Save, where a file that exists already is
// replaced only when the user says so (with ofOverwritePrompt) and a new one may be named.
#pragma once

#include "vcl/dialogs/OpenDialog.h"

namespace Dialogs {

/// A dialog that lets the user name a file to save: Execute, then FileName.
class TSaveDialog : public TOpenDialog {
    ZAQ_DECLARE_CLASS(TSaveDialog)
public:
    explicit TSaveDialog(Classes::TComponent* owner) : TOpenDialog(owner) {}

protected:
    bool Saving() const override { return true; }
};

}  // namespace Dialogs
