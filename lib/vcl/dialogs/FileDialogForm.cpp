// The file dialog's form.
#include "vcl/dialogs/FileDialogForm.h"

#include <sys/stat.h>

#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/dialogs/MessageDialogs.h"
#include "vcl/forms/Application.h"

namespace Dialogs {

using namespace Messages;

namespace {
// Runs a modal form that turns a folder plus typed or picked text into one chosen path. The
// constructor builds the controls, then fills them from the request. Picking a row copies its name
// into the path entry; the Open button or a double click hands that text to Accept, which enters a
// folder, or checks a file and ends the dialog with mrOk. FFolder is the base for relative text
// and changes only after its listing has been read, so list, label and base agree.
bool IsFolderPath(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name between quotes, shown safely.
std::string Quoted(const std::string& name) {
    std::string quoted(1, '\'');
    quoted += ShownName(name);
    quoted += '\'';
    return quoted;
}

// The form is passed both as the control's owner and as its parent, so T needs a constructor that
// takes the form.
template <class T>
T* Add(Forms::TForm* form, int left, int top, int width, int height) {
    auto* control = new T(form);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    return control;
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TFileDialogForm, Forms::TForm, "Dialogs", nullptr)

TFileDialogForm::TFileDialogForm(Classes::TComponent* owner, const TFileDialogRequest& request)
    : Forms::TForm(owner), FRequest(request), FFilterIndex(request.FilterIndex) {
    SetCaption(request.Title);
    SetBorderStyle(Forms::bsDialog);
    SetBorderIcons({Forms::biSystemMenu});
    SetBounds(0, 0, 440, 310);
    // Must run before the lines below, since the list, the labels and the path entry are null
    // until then.
    Build();
    // Read before the form is shown: a folder that cannot be read leaves nothing behind.
    const bool hidden = request.Options.Contains(ofForceShowHidden);
    FList->SetEntries(ListFolder(request.Folder, request.Filter, FFilterIndex, hidden));
    FFolder = request.Folder;
    FFolderLabel->SetCaption("Look in: " + ShownName(FFolder));
    FPath->SetText(request.FileName);
    // Uses FFilterIndex as a subscript, so the request's index must be within the filter's entries
    // unless there are none.
    ShowFilter();
    // Centres over the active form: with one at left 100 and 640 wide, the left edge becomes 100 +
    // (640 - 440) / 2 = 200. Without one the position stays 0, 0.
    if (Forms::TCustomForm* over = Forms::Application ? Forms::Application->ActiveForm() : nullptr)
        SetBounds(over->Left() + (over->Width() - Width()) / 2, over->Top() + (over->Height() - Height()) / 2,
                  Width(), Height());
}

void TFileDialogForm::Build() {
    FFolderLabel = Add<Stdctrls::TLabel>(this, 8, 8, 424, 17);
    // An ampersand in a folder's name is shown as it is, not taken for an accelerator mark.
    FFolderLabel->SetShowAccelChar(false);
    FFolderLabel->SetAutoSize(false);
    FList = Add<TFileList>(this, 8, 28, 424, 206);
    FList->OnSelect = System::TNotifyEvent(this, &TFileDialogForm::ListSelect);
    FList->OnOpen = System::TNotifyEvent(this, &TFileDialogForm::ListOpen);
    // No accelerators: the input router offers plain letters to them before the focused control, and
    // every letter typed into the path entry must reach it.
    auto* nameLabel = Add<Stdctrls::TLabel>(this, 8, 248, 70, 17);
    nameLabel->SetCaption("File name:");
    FPath = Add<TPathField>(this, 80, 244, 270, 23);
    FOk = Add<Stdctrls::TButton>(this, 357, 243, 75, 25);
    FOk->SetCaption(FRequest.Saving ? "Save" : "Open");
    FOk->SetDefault(true);
    FOk->OnClick = System::TNotifyEvent(this, &TFileDialogForm::OkClick);
    FFilterButton = Add<Stdctrls::TButton>(this, 80, 276, 270, 25);
    FFilterButton->OnClick = System::TNotifyEvent(this, &TFileDialogForm::FilterClick);
    FCancel = Add<Stdctrls::TButton>(this, 357, 276, 75, 25);
    FCancel->SetCaption("Cancel");
    FCancel->SetCancel(true);
    FCancel->SetModalResult(Controls::mrCancel);
    int order = 0;
    const std::initializer_list<Controls::TControl*> tabOrder{FPath, FList, FOk, FFilterButton, FCancel};
    // The path entry comes first in the tab order, although the list is created before it.
    for (Controls::TControl* control : tabOrder) control->SetTabOrder(order++);
}

bool TFileDialogForm::ShowFolder(const std::string& folder) {
    try {
        // ListFolder raises before SetEntries is called, so a failure leaves the old rows, FFolder
        // and the label as they were.
        FList->SetEntries(
            ListFolder(folder, FRequest.Filter, FFilterIndex, FRequest.Options.Contains(ofForceShowHidden)));
    } catch (const Sysutils::EFOpenError& error) {
        MessageDlg(error.Message(), mtError, {mbOK});
        return false;
    }
    FFolder = folder;
    FFolderLabel->SetCaption("Look in: " + ShownName(FFolder));
    return true;
}

void TFileDialogForm::ShowFilter() {
    const auto& entries = FRequest.Filter.Entries();
    FFilterButton->SetVisible(!entries.empty());
    if (!entries.empty()) FFilterButton->SetCaption("Type: " + entries[FFilterIndex].Name);
}

void TFileDialogForm::FilterClick(System::TObject*) {
    const std::size_t count = FRequest.Filter.Entries().size();
    if (count == 0) return;
    // Steps to the next filter and wraps round: with three entries, 0, 1, 2, then 0 again.
    FFilterIndex = (FFilterIndex + 1) % count;
    ShowFilter();
    // Lists the same folder again under the new filter. The selection is lost, but the path entry
    // keeps its text.
    ShowFolder(FFolder);
}

void TFileDialogForm::ListSelect(System::TObject*) {
    // The slash marks the text as a folder; JoinPath drops it again when the text is taken.
    if (const TFolderEntry* entry = FList->Selected()) FPath->SetText(entry->Folder ? entry->Name + "/" : entry->Name);
}

void TFileDialogForm::ListOpen(System::TObject*) {
    // Copies the name again because the user may have edited the entry since selecting, and a
    // click on the row already selected raises no OnSelect.
    ListSelect(nullptr);
    Accept();
}

void TFileDialogForm::OkClick(System::TObject*) { Accept(); }

void TFileDialogForm::Accept() {
    const std::string typed = FPath->Text();
    if (typed.empty()) return;
    std::string path = JoinPath(FFolder, typed);
    // Tested before the extension is added, so typing "docs" enters a folder of that name instead
    // of choosing "docs.txt".
    if (IsFolderPath(path)) {
        // The text is cleared only when the folder was entered; after a failure it stays for the
        // user to correct.
        if (ShowFolder(path)) FPath->SetText("");
        return;
    }
    const std::string name = NameOf(path);
    // With DefaultExt "txt", "report" becomes "report.txt", while "report.md" and ".profile"
    // already hold a dot and stay. Only the last part of the path is looked at, so dots in folder
    // names do not count.
    if (!FRequest.DefaultExt.empty() && name.find('.') == std::string::npos) path += "." + FRequest.DefaultExt;
    if (!MayTake(path)) return;
    FChosen = path;
    SetModalResult(Controls::mrOk);
}

bool TFileDialogForm::MayTake(const std::string& path) {
    const std::string folder = ParentFolder(path);
    if (!IsFolderPath(folder)) {
        MessageDlg("The folder " + Quoted(folder) + " does not exist.", mtError, {mbOK});
        return false;
    }
    // Looked up once, for both the must-exist check and the overwrite question.
    const bool exists = Exists(path);
    if (!FRequest.Saving && FRequest.Options.Contains(ofFileMustExist) && !exists) {
        MessageDlg("The file " + Quoted(path) + " does not exist.", mtError, {mbOK});
        return false;
    }
    // Any answer but Yes returns false, which leaves the dialog open with the text in place.
    if (FRequest.Saving && exists && FRequest.Options.Contains(ofOverwritePrompt))
        return MessageDlg(Quoted(path) + " already exists. Replace it?", mtConfirmation, {mbYes, mbNo}) ==
               Controls::mrYes;
    return true;
}

void TFileDialogForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_ACTIVATE:
            Forms::TForm::Dispatch(message);
            // Focus goes to the path entry only if no control has it, so coming back to the dialog
            // keeps the user's place.
            if (!Focus().Focused()) Focus().SetFocused(FPath);
            break;
        case CM_DIALOGKEY:
            // Tab in the path entry completes what is typed, as far as it goes; then it moves on.
            if (message.WParam == VK_TAB && FPath->Focused()) {
                const std::string completed = CompletePath(FFolder, FPath->Text());
                if (completed != FPath->Text()) {
                    FPath->SetText(completed);
                    // Marks the key as handled and skips the inherited handling, which would move
                    // the focus. Unchanged text falls through to it instead.
                    message.Result = 1;
                    break;
                }
            }
            Forms::TForm::Dispatch(message);
            break;
        default: Forms::TForm::Dispatch(message); break;
    }
}

}  // namespace Dialogs
