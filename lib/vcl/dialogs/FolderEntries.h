// What a file dialog reads of a folder: its entries (read directly, never through a shell), names
// shown safely whatever bytes they hold, and the completion of a typed path.
#pragma once

#include <string>
#include <vector>

#include "vcl/dialogs/FileFilter.h"

namespace Dialogs {

/// One entry of a folder as the file dialog lists it: its name's bytes and whether it is a folder.
struct TFolderEntry {
    std::string Name;  // the name's bytes as the file system holds them
    bool Folder = false;
};

// The folder's sub-folders (".." first, below the root) and then its files that match the filter's
// entry, each sorted by name; names starting with "." are left out unless `hidden`. Raises
// EFOpenError naming the folder and the reason when it cannot be read.
std::vector<TFolderEntry> ListFolder(const std::string& folder, const TFileFilter& filter, std::size_t filterEntry,
                                     bool hidden = false);

// The name as it can be shown: valid UTF-8 as it is, control characters and bytes that are no
// UTF-8 as \xNN, so no name can break a line, hide itself or upset the text engine.
std::string ShownName(const std::string& name);

// `folder` and a path typed relative to it (or absolute, or from ~/) made one path; "." and ".."
// are resolved as written, without following links.
std::string JoinPath(const std::string& folder, const std::string& typed);
// The folder that holds the path ("/" for one at the root).
std::string ParentFolder(const std::string& path);

// A typed path completed as far as the entries of its folder agree: the common start of every
// entry whose name starts with the typed last part, with a "/" after a folder that is the only one.
// The text stays as typed when it is empty or nothing (more) completes it.
std::string CompletePath(const std::string& folder, const std::string& typed);

}  // namespace Dialogs
