// The demo program run as a user runs it: bad options are usage errors (status 2), failures of an
// unattended run are reported with what and where (status 1) and write nothing after them, and a
// display that cannot be reached is said once before the window runs headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/ProgramRun.h"

namespace {

using Testing::RunProgram;
using Testing::TWorkFolder;

const std::string Demo = ZAQ_DEMO_PATH;
const std::string Usage = "usage: ZAQButtonDemo [--help] [--screen=headless|wayland|x11|sdl] [--scale=F] [--events=FILE] "
                          "[--snapshot=FILE.png] [--ready-fd=N]\n";

struct TCase {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err;  // a line stderr must hold once; "" for none at all
    std::vector<std::string> Written;  // what the folder holds afterwards, beside the scripts
    std::vector<std::string> Environment = {"DISPLAY=", "WAYLAND_DISPLAY="};
};

TEST(DemoProgram, BadOptionsFailuresAndMissingDisplaysEndWithTheirStatusAndMessage) {
    const std::string script = "move 10 10\nsnap one.png\n";
    const TCase cases[] = {
        {{"--scale=0"}, 2, "ZAQButtonDemo: Option --scale=0 needs a scale from 1 to 4", {}},
        {{"--screen=foo"}, 2, "ZAQButtonDemo: Unknown screen \"foo\" in --screen=foo", {}},
        {{"--bogus", "--snapshot=shot.png"}, 2, "ZAQButtonDemo: Unknown option --bogus\n" + Usage, {}},
        {{"--help", "--snapshot=shot.png"}, 0, "", {}},
        {{"-v"}, 2, "ZAQButtonDemo: Unknown option -v", {}},
        {{"--events"}, 2, "ZAQButtonDemo: Option --events needs a value", {}},
        {{"--screen=headless", "--events=missing.events", "--snapshot=shot.png"}, 1,
         "ZAQButtonDemo: EFOpenError: Cannot open the event script 'missing.events': No such file or directory", {}},
        {{"--screen=headless", "--events=typo.events", "--snapshot=shot.png"}, 1,
         "ZAQButtonDemo: EConvertError: typo.events: Event script line 2: unknown command 'clik'", {}},
        {{"--screen=headless", "--snapshot=/nonexistent/x.png"}, 1,
         "ZAQButtonDemo: EFOpenError: Cannot create file \"/nonexistent/x.png\": No such file or directory", {}},
        // The first picture is written, the script's failing second ends the run: no third, no final one.
        {{"--screen=headless", "--events=unwritable.events", "--snapshot=shot.png"}, 1,
         "ZAQButtonDemo: EFOpenError: unwritable.events: Event script line 3: Cannot create file \"/nonexistent/two.png\"",
         {"one.png"}},
        {{"--screen=headless", "--events=good.events", "--snapshot=shot.png"}, 0, "", {"one.png", "shot.png"}},
        {{}, 0, "ZAQButtonDemo: no display is reachable (neither DISPLAY nor WAYLAND_DISPLAY is set): the window runs headless\n", {}},
        {{"--snapshot=shot.png"},
         0,
         "ZAQButtonDemo: Cannot open the display: no X server answered at display ':239'; the window runs headless\n",
         {"shot.png"},
         {"DISPLAY=:239", "WAYLAND_DISPLAY="}},
    };
    for (const TCase& c : cases) {
        const TWorkFolder folder("demo_program");
        folder.Write("typo.events", "move 10 10\nclik 10 10\n");
        folder.Write("good.events", script);
        folder.Write("unwritable.events", script + "snap /nonexistent/two.png\nsnap three.png\n");
        const Testing::TProgramRun run = RunProgram(Demo, c.Args, folder.Path(), c.Environment);
        const std::string args = c.Args.empty() ? "(none)" : c.Args[0] + (c.Args.size() > 1 ? " " + c.Args[1] : "");
        EXPECT_EQ(run.ExitCode, c.ExitCode) << args << "\n" << run.Err;
        // Said once; a run with nothing to report prints nothing.
        if (c.Err.empty()) {
            EXPECT_EQ(run.Err, "") << args;
        } else {
            EXPECT_EQ(Testing::Occurrences(run.Err, c.Err), 1) << args << "\n" << run.Err;
        }
        std::vector<std::string> expected{"good.events", "typo.events", "unwritable.events"};
        expected.insert(expected.end(), c.Written.begin(), c.Written.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.Names(), expected) << args;
        EXPECT_EQ(run.Out, !c.Args.empty() && c.Args[0] == "--help" ? Usage : "") << args;
    }
}

}  // namespace
