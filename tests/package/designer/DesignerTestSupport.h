// Helpers of the designer tests: running zaqdesigner with arguments and reading what it wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace DesignerTest {

struct TRunResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

// A file name in the test's temporary folder, unique to this process.
// The lines of a palette listing that packages added, without the class library's own.
inline std::string PackageLines(const std::string& palette) {
    std::string lines;
    std::size_t start = 0;
    while (start < palette.size()) {
        const std::size_t end = std::min(palette.find('\n', start), palette.size());
        const std::string line = palette.substr(start, end - start + 1);
        if (line.find("\tZAQ class library") == std::string::npos) lines += line;
        start = end + 1;
    }
    return lines;
}

inline std::string TempPath(const std::string& name) {
    return testing::TempDir() + "zaqdesigner_" + std::to_string(getpid()) + "_" + name;
}

inline std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'') quoted.append("'\\''");
        else quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

// Runs the designer with the arguments, catching its output and error text; `environment` is
// "NAME=value ..." put before the program, in the shell's syntax.
inline TRunResult RunDesigner(const std::vector<std::string>& args, const std::string& environment = "") {
    const std::string out = TempPath("stdout.txt");
    const std::string err = TempPath("stderr.txt");
    // Appended piece by piece: GCC 12 warns wrongly about `" >" + text` (-Wrestrict).
    std::string command = environment;
    command.append(environment.empty() ? "" : " ").append(Quoted(ZAQ_DESIGNER_PATH));
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command.append(" >").append(Quoted(out)).append(" 2>").append(Quoted(err));
    const int status = std::system(command.c_str());
    TRunResult result;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadText(out);
    result.Err = ReadText(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return result;
}

}  // namespace DesignerTest
