// A temporary folder of pictures and other files for the file dialog's tests, removed afterwards:
// a.png, b.BMP, c.txt, a name of odd bytes, a hidden file and a sub-folder holding d.png.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Testing {

struct TTemporaryFolder {
    std::string Path;

    TTemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zaq-dialogs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        Path = pattern;
        for (const char* name : {"a.png", "b.BMP", "c.txt", "odd\x01\xff.png", ".hidden.png"}) Touch(name);
        std::filesystem::create_directory(Path + "/sub");
        Touch("sub/d.png");
    }
    ~TTemporaryFolder() { std::filesystem::remove_all(Path); }
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    void Touch(const std::string& name) const { std::ofstream(Path + "/" + name) << "x"; }
};

}  // namespace Testing
