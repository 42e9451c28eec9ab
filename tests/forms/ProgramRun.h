// Running a built program as a user runs it: in a folder of the test's own, with arguments and
// changes to the environment, its exit status and what it printed caught.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Testing {

struct TProgramRun {
    int ExitCode = -1;  // -1 when the program did not exit by itself (a signal)
    std::string Out;
    std::string Err;
};

// A fresh, empty folder under the test's temporary one, removed with everything in it at the end.
class TWorkFolder {
public:
    explicit TWorkFolder(const std::string& name)
        : FPath(std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TWorkFolder() { std::filesystem::remove_all(FPath); }
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    std::string Path(const std::string& name = {}) const { return (FPath / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(FPath / name) << text; }
    // The names the folder holds, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(FPath))
            names.push_back(std::filesystem::relative(entry.path(), FPath).string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path FPath;
};

inline std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The environment of this process with the changes made: "NAME=value" sets, "NAME=" takes out.
inline std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    const auto changed = [&changes](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        return std::any_of(changes.begin(), changes.end(), [&](const std::string& c) { return c.rfind(name, 0) == 0; });
    };
    for (char** entry = environ; *entry; ++entry)
        if (!changed(*entry)) result.emplace_back(*entry);
    for (const std::string& change : changes)
        if (change.back() != '=') result.push_back(change);
    return result;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program in `folder` with `args` and the environment changed as ChangedEnvironment
// says. Output goes to files outside the folder, so the folder shows only what the program wrote.
inline TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& folder, const std::vector<std::string>& environment = {}) {
    const std::string stem = ::testing::TempDir() + "program_run_" + std::to_string(getpid());
    const std::string outPath = stem + ".out", errPath = stem + ".err";
    // Everything made before the fork: the child of a process with threads may only make system calls.
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = ChangedEnvironment(environment);
    const std::vector<char*> argv = Pointers(argStrings), envp = Pointers(envStrings);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0 && err >= 0 && dup2(out, 1) >= 0 && dup2(err, 2) >= 0 && chdir(folder.c_str()) == 0)
            execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    TProgramRun run;
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadWhole(outPath);
    run.Err = ReadWhole(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// How often `part` occurs in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace Testing
