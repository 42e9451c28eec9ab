// The program's own command-line options: --screen=headless|x11|sdl, --events=FILE, --snapshot=FILE,
// --ready-fd=N, --scale=F.
#pragma once

#include <string>
#include <vector>

namespace Forms {

/// The program's own command-line options: --screen, --events, --snapshot, --ready-fd and --scale.
struct TProgramOptions {
    std::string Screen;    // empty: the default back end
    std::string Events;    // an event script to run against the main form
    std::string Snapshot;  // a PNG of the main form to write once it has painted
    int ReadyFd = -1;      // a descriptor that gets one line once the main form's first frame is presented
    double Scale = 0;      // device pixels per logical pixel, 1 to 4; 0: the display's own
    std::vector<std::string> Others;  // arguments that are not ours, in order
};

// Reads the options from the arguments (the program name not included). Raises EConvertError for
// a screen name other than headless, x11 or sdl, a descriptor that is not a number, a scale that is
// not a factor from 1 to 4 ("1.5" or "150%"), or an option of ours without its value.
TProgramOptions ParseProgramOptions(const std::vector<std::string>& args);
// The arguments of this process from /proc/self/cmdline, without the program name.
std::vector<std::string> ReadProcessArguments();
// The program's file name without its directory, from /proc/self/exe ("" when unknown).
std::string ProgramName();

}  // namespace Forms
