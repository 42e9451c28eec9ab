// The program's command-line options: the class library's own (--screen=headless|wayland|x11|sdl,
// --events=FILE, --snapshot=FILE, --ready-fd=N, --scale=F), those a program declares for itself,
// and the arguments that are no options.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Forms {

/// An option a program declares and reads itself (`--Name=VALUE`, or a switch `--Name`).
// The hint stands for the value in the usage line ("DIR" in [--capture=DIR]). Without a hint it is a
// switch, --Name, with no value.
struct TProgramOption {
    std::string Name;
    std::string ValueHint;
};

/// The program's own command-line options: --screen, --events, --snapshot, --ready-fd and --scale.
struct TProgramOptions {
    std::string Screen;    // empty: the default back end
    std::string Events;    // an event script to run against the main form
    std::string Snapshot;  // a PNG of the main form to write once it has painted
    int ReadyFd = -1;      // a descriptor that gets one line once the main form's first frame is presented
    double Scale = 0;      // device pixels per logical pixel, 1 to 4; 0: the display's own
    std::map<std::string, std::string> Declared;  // the values of the program's own options, by name
    std::vector<std::string> Others;  // arguments that are no options ("-" and all after "--" included), in order
    bool Help = false;     // --help or -h: the usage line is asked for

    // A run that nobody watches: it runs the script or writes the snapshot, then ends.
    bool Unattended() const { return !Events.empty() || !Snapshot.empty(); }
    // The value given for one of the program's own options, else the fallback.
    std::string Value(const std::string& name, const std::string& fallback = {}) const;
    // Whether one of the program's own options (a switch, or one with a value) was given.
    bool Given(const std::string& name) const { return Declared.count(name) > 0; }
};

// Reads the options from the arguments (the program name not included). Raises EConvertError,
// naming the argument, for an option that is neither ours nor declared, a screen name other than
// headless, x11 or sdl, a descriptor that is not a number, a scale that is not a factor from 1 to 4
// ("1.5" or "150%"), or an option without its value.
TProgramOptions ParseProgramOptions(const std::vector<std::string>& args,
                                    const std::vector<TProgramOption>& declared = {});
// "usage: PROGRAM [--screen=headless|wayland|x11|sdl] ... [--capture=DIR]", for the report of a bad option.
std::string ProgramUsage(const std::string& program, const std::vector<TProgramOption>& declared);
// The arguments of this process from /proc/self/cmdline, without the program name.
std::vector<std::string> ReadProcessArguments();
// The program's file name without its directory, from /proc/self/exe ("" when unknown).
std::string ProgramName();

}  // namespace Forms
