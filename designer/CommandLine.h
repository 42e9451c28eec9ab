// The designer's command line: which command, which packages, and the command's own arguments.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Designer {

enum class TCommand { Palette, Bitmap, Place, Render };

// One component to put on the form: `--class C [--name N] [--bounds L,T,W,H] [--set Prop=Value]...`.
struct TPlacement {
    std::string ClassName;
    std::string Name;  // empty: the designer makes one from the class name
    bool HasBounds = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::pair<std::string, std::string>> Properties;
};

struct TCommandLine {
    TCommand Command = TCommand::Palette;
    std::vector<std::string> Packages;
    std::string ClassName;   // bitmap
    std::string FormPath;    // render: the form file to read
    std::string OutputPath;  // bitmap, place, render
    int FormWidth = 0;       // place: the form's client size
    int FormHeight = 0;
    std::vector<TPlacement> Placements;

    // Raises Sysutils::EConvertError with a message saying what is wrong and how the command is used.
    static TCommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace Designer
