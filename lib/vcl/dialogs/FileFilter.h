// A file dialog's filter as programs write it, "Pictures|*.png;*.bmp|All|*": pairs of a name shown
// to the user and patterns, separated by semicolons, that a file's name must match.
#pragma once

#include <string>
#include <vector>

namespace Dialogs {

/// The filters of a file dialog, read from "Name|*.a;*.b|Name|*" and matched against file names.
class TFileFilter {
public:
    /// One filter: the name shown and the patterns a file name must match one of.
    struct TEntry {
        std::string Name;
        std::vector<std::string> Patterns;
    };

    TFileFilter() = default;
    // Raises EInvalidOperation naming the fault: a name without patterns, an empty name or pattern.
    static TFileFilter Parse(const std::string& text);

    const std::vector<TEntry>& Entries() const { return FEntries; }
    bool Empty() const { return FEntries.empty(); }
    // Whether the name matches one of the entry's patterns (wildcards * ? [..], any case, matched
    // here, never by a shell); every name matches when there are no entries.
    bool Matches(std::size_t entry, const std::string& name) const;

private:
    std::vector<TEntry> FEntries;
};

}  // namespace Dialogs
