// The open and save dialogs.
#include "vcl/dialogs/OpenDialog.h"

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "rtl/Module.h"
#include "rtl/TypeInfo.h"
#include "vcl/dialogs/FileDialogForm.h"
#include "vcl/dialogs/SaveDialog.h"

namespace Dialogs {

namespace {
// Keeps the settings of the open and save dialogs as published properties and turns them into a
// request for the modal file form. Execute builds the request, shows the form and, only when it
// ends with mrOk, writes the chosen path and filter back, so a cancelled dialog leaves the
// settings as they were. The save dialog shares this path and differs in what Saving answers,
// which also picks the default title.
const Typinfo::TTypeInfo* OpenOptionsTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeSetType(
        "TOpenOptions", "Dialogs",
        Typinfo::MakeEnumType("TOpenOption", "Dialogs",
                              {"ofOverwritePrompt", "ofPathMustExist", "ofFileMustExist", "ofForceShowHidden"}));
    return t;
}

template <class D>
void PublishFileDialog(const System::TMetaClass& meta) {
    Typinfo::TPublisher<D> p(meta);
    p.Text("DefaultExt", &D::DefaultExt, &D::SetDefaultExt);
    p.Text("FileName", &D::FileName, &D::SetFileName);
    p.Text("Filter", &D::Filter, &D::SetFilter);
    p.Ordinal("FilterIndex", Typinfo::IntegerType(), &D::FilterIndex, &D::SetFilterIndex).WithDefault(1);
    p.Text("InitialDir", &D::InitialDir, &D::SetInitialDir);
    p.Ordinal("Options", OpenOptionsTypeInfo(), &D::Options, &D::SetOptions).WithDefault(0);
    p.Text("Title", &D::Title, &D::SetTitle);
}

// Form files create them by their class names.
const bool Registered = [] {
    Classes::RegisterClass(&TOpenDialog::StaticClass());
    Classes::RegisterClass(&TSaveDialog::StaticClass());
    return true;
}();

std::string CurrentFolder() {
    // Given a null buffer and size 0, getcwd allocates the result itself, so free has to release
    // it. It answers null on failure, for example when the current folder has been removed, and
    // "/" stands in.
    std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder ? folder.get() : "/";
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TOpenDialog, Classes::TComponent, "Dialogs", PublishFileDialog<TOpenDialog>)
ZAQ_IMPLEMENT_CREATABLE(TSaveDialog, TOpenDialog, "Dialogs", PublishFileDialog<TSaveDialog>)

TOpenDialog::TOpenDialog(Classes::TComponent* owner) : Classes::TComponent(owner) {}

void TOpenDialog::SetFilter(const std::string& value) {
    // Checked when set: a form file with a broken filter is refused as it is read.
    TFileFilter::Parse(value);
    // Not reached when Parse raises, so a refused filter leaves the earlier one in place.
    FFilter = value;
}

std::string TOpenDialog::StartFolder() const {
    const std::string current = CurrentFolder();
    // A relative InitialDir counts from the current folder: "docs" under /home/u gives
    // /home/u/docs.
    if (!FInitialDir.empty()) return JoinPath(current, FInitialDir);
    if (FFileName.find('/') != std::string::npos) return ParentFolder(JoinPath(current, FFileName));
    return current;
}

TFileDialogRequest TOpenDialog::Request() const {
    TFileDialogRequest request;
    request.Saving = Saving();
    request.Title = !FTitle.empty() ? FTitle : request.Saving ? "Save As" : "Open";
    request.Folder = StartFolder();
    const std::size_t slash = FFileName.rfind('/');
    // Only the last part goes into the name, as StartFolder has dealt with the rest: "/tmp/a.txt"
    // gives "a.txt".
    request.FileName = slash == std::string::npos ? FFileName : FFileName.substr(slash + 1);
    request.Filter = TFileFilter::Parse(FFilter);
    const int count = static_cast<int>(request.Filter.Entries().size());
    // FilterIndex counts from 1, the request from 0, and a value out of range takes the nearest
    // entry: with three entries, 0 gives entry 0 and 9 gives entry 2. An empty filter is handled
    // first because clamp needs a lower bound that is not above the upper one.
    request.FilterIndex = count == 0 ? 0 : static_cast<std::size_t>(std::clamp(FFilterIndex, 1, count) - 1);
    request.DefaultExt = FDefaultExt;
    request.Options = FOptions;
    return request;
}

bool TOpenDialog::Execute() {
    const auto form = std::make_unique<TFileDialogForm>(nullptr, Request());
    if (form->ShowModal() != Controls::mrOk) return false;
    FFileName = form->Chosen();
    FFilterIndex = static_cast<int>(form->FilterIndex()) + 1;
    return true;
}

}  // namespace Dialogs
