// Reading folders for the file dialog.
#include "vcl/dialogs/FolderEntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "rtl/Exception.h"

namespace Dialogs {

namespace {
// Reads folders and handles paths as text for the dialog. ListFolder gives the sorted rows,
// JoinPath resolves typed text to an absolute path, and CompletePath combines the two to extend a
// partly typed name. ShownName makes names fit for display, and its result is not meant to be used
// as a path. The deleter here closes the folder on each way out of ListFolder, exceptions
// included.
struct TCloseDir {
    void operator()(DIR* dir) const { closedir(dir); }
};

bool IsFolder(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    // DT_UNKNOWN means the file system did not give the type, so it has to be looked up as for a
    // link.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    // A link to a folder is entered as a folder; a broken one is a file.
    struct stat status {};
    return fstatat(dirfd(dir), entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// The length of the UTF-8 sequence at text[i] when it is valid and no control character, else 0.
std::size_t PrintableSequence(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
    else return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by sequence length, this rejects overlong forms: E0 80 80 decodes to 0, below the
    // 0x800 a three-byte form must reach.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    // C1 controls and the bidirectional overrides could hide or reorder what the name says.
    const bool control = code < 0xA0 || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    return valid && !control ? length : 0;
}

// Works on the text alone, without looking at the disk: ".." removes the part before it even if
// that is a link, and at the root it does nothing.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME gives the root.
    return home && home[0] == '/' ? home : "/";
}
}  // namespace

std::vector<TFolderEntry> ListFolder(const std::string& folder, const TFileFilter& filter, std::size_t filterEntry,
                                     bool hidden) {
    const std::unique_ptr<DIR, TCloseDir> dir(opendir(folder.c_str()));
    if (!dir) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        std::string message = "Cannot read the folder '";
        message += ShownName(folder);
        throw Sysutils::EFOpenError(message + "': " + std::strerror(error));
    }
    std::vector<TFolderEntry> folders, files;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (!hidden && name[0] == '.')) continue;
        // Folders skip the filter, so the user can still walk through them when no file matches.
        if (IsFolder(dir.get(), *entry)) folders.push_back({name, true});
        else if (filter.Matches(filterEntry, name)) files.push_back({name, false});
    }
    // Compares bytes, so "B" sorts before "a".
    const auto byName = [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // Added after sorting, because a name such as "-x" would otherwise come before it. The root
    // has no parent to offer.
    if (folder != "/") folders.insert(folders.begin(), {"..", true});
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

std::string ShownName(const std::string& name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t i = 0; i < name.size();) {
        if (const std::size_t length = PrintableSequence(name, i)) {
            shown.append(name, i, length);
            i += length;
            continue;
        }
        // Only one byte is consumed, so reading resumes at the next: a newline becomes \x0A and
        // the text after it is kept.
        const auto byte = static_cast<unsigned char>(name[i++]);
        shown += "\\x";
        shown += Hex[byte >> 4];
        shown += Hex[byte & 15];
    }
    return shown;
}

std::string JoinPath(const std::string& folder, const std::string& typed) {
    std::string path;
    // Absolute text ignores the folder, a leading "~" stands for the home folder, and anything
    // else is relative to the folder.
    if (!typed.empty() && typed[0] == '/') path = typed;
    else if (typed == "~" || typed.rfind("~/", 0) == 0) path = HomeFolder() + typed.substr(1);
    else path = folder + "/" + typed;
    std::string joined;
    // Rebuilding from parts drops doubled and trailing slashes: "/data/docs" with "../a.txt" gives
    // "/data/a.txt".
    for (const std::string& part : PathParts(path)) joined += "/" + part;
    return joined.empty() ? "/" : joined;
}

std::string ParentFolder(const std::string& path) { return JoinPath(path, ".."); }

std::string CompletePath(const std::string& folder, const std::string& typed) {
    // Nothing typed is nothing to complete: Tab then moves on, to the list.
    if (typed.empty()) return typed;
    const std::size_t slash = typed.rfind('/');
    // "src/ma" splits into the folder "src/" and the start "ma". The folder part is kept as typed,
    // so "~/" is still "~/" in the result.
    const std::string typedFolder = slash == std::string::npos ? "" : typed.substr(0, slash + 1);
    const std::string start = slash == std::string::npos ? typed : typed.substr(slash + 1);
    std::vector<TFolderEntry> entries;
    try {
        // Hidden names are offered only once the user has typed the leading dot.
        const bool hidden = !start.empty() && start[0] == '.';
        entries = ListFolder(typedFolder.empty() ? folder : JoinPath(folder, typedFolder), {}, 0, hidden);
    } catch (const Sysutils::EFOpenError&) {
        // A folder that cannot be read leaves the text unchanged, and the caller then lets Tab
        // move on.
        return typed;
    }
    const TFolderEntry* only = nullptr;
    std::string common;
    int count = 0;
    for (const TFolderEntry& entry : entries) {
        if (entry.Name == ".." || entry.Name.compare(0, start.size(), start) != 0) continue;
        if (count++ == 0) {
            common = entry.Name;
            // Points into entries, which must not change before the last use below.
            only = &entry;
            continue;
        }
        std::size_t same = 0;
        while (same < common.size() && same < entry.Name.size() && common[same] == entry.Name[same]) ++same;
        // Shortens the common start with each further match: "main.cpp" and "main.h" complete "ma"
        // to "main.".
        common.resize(same);
    }
    if (count == 0) return typed;
    // The slash is added only for a single match that is a folder, so the next Tab completes
    // inside it.
    const bool folderDone = count == 1 && only->Folder;
    return typedFolder + common + (folderDone ? "/" : "");
}

}  // namespace Dialogs
