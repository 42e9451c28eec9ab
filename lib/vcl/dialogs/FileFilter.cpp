// File dialog filters.
#include "vcl/dialogs/FileFilter.h"

#include <fnmatch.h>

#include "rtl/Exception.h"

namespace Dialogs {

namespace {
// Turns a filter string into named pattern lists and tests file names against them. Parse cuts the
// text at each bar into name and pattern parts, cuts the patterns at semicolons, and trims both.
// The splitting keeps empty pieces, so Parse can see a missing name or pattern and raise instead
// of passing over it.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text of spaces alone gives an empty string, which Parse rejects.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

TFileFilter TFileFilter::Parse(const std::string& text) {
    TFileFilter filter;
    if (text.empty()) return filter;
    const std::vector<std::string> parts = Split(text, '|');
    // Names and patterns come in pairs: "A|*.a|B" gives three parts, and the last, "B", is the
    // name reported.
    if (parts.size() % 2 != 0)
        throw Sysutils::EInvalidOperation("The file filter '" + text + "' has a name without patterns: '" +
                                          parts.back() + "'");
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        TEntry entry{Trimmed(parts[i]), {}};
        if (entry.Name.empty())
            throw Sysutils::EInvalidOperation("The file filter '" + text + "' has an empty name at part " +
                                              std::to_string(i + 1));
        for (const std::string& pattern : Split(parts[i + 1], ';')) {
            const std::string trimmed = Trimmed(pattern);
            if (trimmed.empty())
                throw Sysutils::EInvalidOperation("The file filter '" + text + "' has an empty pattern in '" +
                                                  entry.Name + "'");
            entry.Patterns.push_back(trimmed);
        }
        filter.FEntries.push_back(std::move(entry));
    }
    return filter;
}

bool TFileFilter::Matches(std::size_t entry, const std::string& name) const {
    // An index past the end matches every name, which is how an empty filter lets all files
    // through.
    if (entry >= FEntries.size()) return true;
    for (const std::string& pattern : FEntries[entry].Patterns)
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    // Reached when no pattern returned 0; an fnmatch error also counts as no match.
    return false;
}

}  // namespace Dialogs
