// The open-file dialog of our own, used on every screen: Execute shows a modal form listing a
// folder's files through the filter, with a path entry that completes typed paths, and answers
// whether a file was chosen; FileName then holds its full path.
#pragma once

#include <string>

#include "rtl/Component.h"
#include "vcl/dialogs/FileDialogOptions.h"

namespace Dialogs {

/// A dialog that lets the user choose a file to open: Execute, then FileName.
class TOpenDialog : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TOpenDialog)
public:
    explicit TOpenDialog(Classes::TComponent* owner);

    // True when the user chose a file (FileName holds it), false when the dialog was cancelled.
    // Raises EInvalidOperation for a filter that cannot be read and EFOpenError for a folder that
    // cannot be, before anything shows.
    bool Execute();

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& value) { FFileName = value; }
    // "Name|*.a;*.b|Name|*": names shown to the user and the patterns of each.
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& value);
    // The filter shown first, from 1; afterwards the one the user left chosen.
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int value) { FFilterIndex = value; }
    // Where the dialog starts: this folder, else FileName's, else the current one.
    const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& value) { FInitialDir = value; }
    const std::string& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& value) { FDefaultExt = value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions value) { FOptions = value; }

protected:
    // Saving or opening; a save dialog says so.
    virtual bool Saving() const { return false; }

private:
    TFileDialogRequest Request() const;
    std::string StartFolder() const;

    std::string FFileName;
    std::string FFilter;
    int FFilterIndex = 1;
    std::string FInitialDir;
    std::string FDefaultExt;
    std::string FTitle;
    TOpenOptions FOptions;
};

}  // namespace Dialogs
