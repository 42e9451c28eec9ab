// Names compared and folded without regard to case, as the platform does for component, property,
// unit, resource, picture-kind and font names. Only ASCII letters fold; other bytes (UTF-8
// included) compare as they are, whatever the process's locale.
#pragma once

#include <string>
#include <string_view>

namespace Sysutils {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

inline std::string LowerCase(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

}  // namespace Sysutils
