// Reading a written text form in tests: the lines of one object.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace Testing {

// The text between "object <name>: ..." and its "end", each line without its indentation.
inline std::vector<std::string> ObjectLines(const std::string& text, const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = line.substr(line.find_first_not_of(' '));
        if (!inside) {
            inside = trimmed.rfind("object " + name + ":", 0) == 0;
            continue;
        }
        if (trimmed == "end") break;
        lines.push_back(trimmed);
    }
    return lines;
}

}  // namespace Testing
