// What a file dialog is asked for: its options as programs set them, and everything the dialog's
// form needs to open.
#pragma once

#include <string>

#include "rtl/Set.h"
#include "vcl/dialogs/FileFilter.h"

namespace Dialogs {

enum class TOpenOption { ofOverwritePrompt, ofPathMustExist, ofFileMustExist, ofForceShowHidden };
using enum TOpenOption;
using TOpenOptions = System::Set<TOpenOption, TOpenOption::ofOverwritePrompt, TOpenOption::ofForceShowHidden>;

/// What a file dialog's form is opened with: title, folder, filter, options, opening or saving.
struct TFileDialogRequest {
    std::string Title;
    std::string Folder;      // absolute
    std::string FileName;    // shown in the path entry at the start
    TFileFilter Filter;
    std::size_t FilterIndex = 0;  // into Filter's entries
    std::string DefaultExt;  // added to a typed name without one
    TOpenOptions Options;
    bool Saving = false;
};

}  // namespace Dialogs
