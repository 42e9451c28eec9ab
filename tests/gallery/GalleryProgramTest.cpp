// The gallery program run as a user runs it: its own --capture beside the class library's options,
// bad options as usage errors (status 2), and a failure (status 1) that leaves no picture behind,
// in the capture folder or in the current one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "forms/ProgramRun.h"

namespace {

using Testing::RunProgram;
using Testing::TWorkFolder;

TEST(GalleryProgram, BadOptionsAndFailuresEndWithTheirStatusAndWriteNothing) {
    const struct {
        std::vector<std::string> Args;
        int ExitCode;
        std::string Err;  // stderr holds it once
    } cases[] = {
        {{"--scale=0", "--capture=out"}, 2, "ZAQButtonGallery: Option --scale=0 needs a scale from 1 to 4"},
        {{"--bogus"}, 2,
         "ZAQButtonGallery: Unknown option --bogus\nusage: ZAQButtonGallery [--help] [--screen=headless|wayland|x11|sdl] [--scale=F] "
         "[--events=FILE] [--snapshot=FILE.png] [--ready-fd=N] [--capture=DIR]\n"},
        {{"--screen=headless", "--capture"}, 2, "ZAQButtonGallery: Option --capture needs a value"},
        {{"--screen=headless", "--capture=/nonexistent/out"}, 1,
         "ZAQButtonGallery: EFOpenError: Cannot create file \"/nonexistent/out/ZAQButtonGallery.png\""},
        {{"--screen=headless", "--events=typo.events", "--capture=out"}, 1,
         "ZAQButtonGallery: EConvertError: typo.events: Event script line 1: unknown command 'clik'"},
    };
    for (const auto& c : cases) {
        const TWorkFolder folder("gallery_program");
        folder.Write("typo.events", "clik 10 10\n");
        std::filesystem::create_directory(folder.Path("out"));
        const Testing::TProgramRun run = RunProgram(ZAQ_GALLERY_PATH, c.Args, folder.Path(), {"DISPLAY=", "WAYLAND_DISPLAY="});
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args[0] << "\n" << run.Err;
        EXPECT_EQ(Testing::Occurrences(run.Err, c.Err), 1) << c.Args[0] << "\n" << run.Err;
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out", "typo.events"})) << c.Args[0];
    }
}

}  // namespace
