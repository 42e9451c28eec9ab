// The form of the file dialog: the folder's entries, filtered, over a path entry, the filter in
// use and Open (or Save) and Cancel. Enter takes what the entry names (a folder is entered, a file
// chosen), Escape cancels, Tab in the entry completes the typed path, a double click opens.
#pragma once

#include <string>

#include "vcl/dialogs/FileDialogOptions.h"
#include "vcl/dialogs/FileList.h"
#include "vcl/dialogs/PathField.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Label.h"

namespace Dialogs {

/// The modal form a file dialog shows: a folder's entries, a path entry that completes, Open and Cancel.
class TFileDialogForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TFileDialogForm)
public:
    // Raises EFOpenError when the request's folder cannot be read.
    TFileDialogForm(Classes::TComponent* owner, const TFileDialogRequest& request);

    const std::string& Folder() const { return FFolder; }
    // The file chosen, once ShowModal has answered mrOk.
    const std::string& Chosen() const { return FChosen; }
    std::size_t FilterIndex() const { return FFilterIndex; }
    TFileList* List() const { return FList; }
    TPathField* Path() const { return FPath; }

    void Dispatch(Messages::TMessage& message) override;

private:
    void Build();
    // Lists the folder and shows it; false (the folder as it was) when it cannot be read.
    bool ShowFolder(const std::string& folder);
    void ShowFilter();
    // What Enter and Open do with the path entry's text.
    void Accept();
    // Whether a file chosen there may be taken: asks or tells the user when it may not.
    bool MayTake(const std::string& path);
    void OkClick(System::TObject* sender);
    void FilterClick(System::TObject* sender);
    void ListSelect(System::TObject* sender);
    void ListOpen(System::TObject* sender);

    TFileDialogRequest FRequest;
    std::string FFolder;
    std::size_t FFilterIndex = 0;
    std::string FChosen;
    Stdctrls::TLabel* FFolderLabel = nullptr;
    TFileList* FList = nullptr;
    TPathField* FPath = nullptr;
    Stdctrls::TButton* FFilterButton = nullptr;
    Stdctrls::TButton* FOk = nullptr;
    Stdctrls::TButton* FCancel = nullptr;
};

}  // namespace Dialogs
