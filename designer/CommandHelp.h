// The designer's help: a summary of every command, and each command's own page.
#pragma once

#include <string>

namespace Designer {

class TCommandHelp {
public:
    // Empty when there is no such command.
    static std::string Page(const std::string& command);
    static std::string Summary();
    // "Try 'zaqdesigner place --help'.", the line under a usage error.
    static std::string Pointer(const std::string& command);
};

}  // namespace Designer
