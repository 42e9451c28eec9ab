// The designer's command line: which command, which packages, and the command's own arguments.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Designer {

enum class TCommand { Help, Palette, Bitmap, Place, Add, Edit, Delete, Inspect, Render, Try, Unit, Design };

// One component to put on the form or to change: `--class C` (place, add) or `--name N` (edit),
// then `[--bounds L,T,W,H] [--set Prop=Value]...`.
struct TPlacement {
    std::string ClassName;
    std::string Name;  // place, add: empty for a name made from the class
    bool HasBounds = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::pair<std::string, std::string>> Properties;
};

struct TCommandLine {
    TCommand Command = TCommand::Help;
    std::string HelpTopic;              // help: the command asked about, empty for all
    std::vector<std::string> Packages;  // the leading arguments that end in ".so" (unit: none or more)
    std::string ClassName;              // bitmap
    std::string FormPath;               // the form file read (or, for place, written)
    std::string OutputPath;             // bitmap, render: the PNG; add, edit, delete: another form file;
                                        // unit: the files' path without extension
    std::string FormClass;              // place, add, edit: the root's class, a plain identifier
    int FormWidth = 0;                  // place: the form's client size
    int FormHeight = 0;
    bool Binary = false;                // place: write the binary syntax
    std::vector<TPlacement> Placements; // place, add, edit
    std::vector<std::string> Names;     // delete: the components; inspect: at most one
    std::vector<std::string> ProgramOptions;  // try, design: --screen, --events, --snapshot, --scale as given
    std::string CapturePath;            // design: the PNG a headless window is written to
    double Scale = 1;                   // render: device pixels per logical pixel

    // Raises EUsageError saying what is wrong and where to find the command's help.
    static TCommandLine Parse(const std::vector<std::string>& args);
};

}  // namespace Designer
