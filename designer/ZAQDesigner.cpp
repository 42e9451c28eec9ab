// zaqdesigner: a command-line host for component packages. It loads packages in explicit steps,
// lists what they put on the palette, writes a class's palette bitmap, places components on a
// design-state form written as a form file, and paints a form file's client area.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <memory>

#include "CommandLine.h"
#include "FormDesigner.h"
#include "HostUnits.h"
#include "PackageHost.h"
#include "Palette.h"
#include "rtl/Exception.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

using namespace Designer;

// Prints one line per entry, with page, class name and package description separated by tabs, to
// standard output. Warnings and errors go to standard error, so the listing can be piped on its
// own.
void ListPalette(const TPalette& palette) {
    for (const TPaletteEntry& entry : palette.Entries())
        std::cout << entry.Page << '\t' << entry.Class->ClassName() << '\t' << entry.PackageDescription << '\n';
}

// Resolves the class to its palette entry, then to the package that registered it, then to the
// bitmap resource named after it. The output file is written last, so a failed lookup leaves it
// untouched.
void WritePaletteBitmap(const TPalette& palette, const TPackageHost& host, const TCommandLine& line) {
    const TPaletteEntry* entry = palette.Find(line.ClassName);
    if (!entry)
        throw Sysutils::EClassNotFound("unknown class " + line.ClassName + ": the package registers no such class");
    // Resource names are in upper case, so a class TMyButton is looked up as TMYBUTTON. The lambda
    // takes unsigned char because toupper is undefined for negative values.
    std::string name = entry->Class->ClassName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const TLoadedPackage* package = host.PackageOfClass(entry->Class);
    // The null test must come first, since the resource lookup reads package->Module.
    if (!package || !Classes::FindResource(package->Module, "BITMAP", name))
        throw Sysutils::EResNotFound("the package holds no palette bitmap " + name + " for " +
                                     entry->Class->ClassName());
    Graphics::TBitmap bitmap;
    bitmap.LoadFromResourceName(package->Module, name);
    Pngimage::WritePngFile(line.OutputPath, bitmap.Image());
}

// Binary mode keeps the line ends exactly as the text holds them. An existing file is replaced.
void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw Sysutils::EFOpenError("cannot create " + path);
    file << text;
    // The stream buffers its output, so a write error may show only at the flush; the destructor
    // would drop it silently.
    if (!file.flush()) throw Sysutils::EWriteError("cannot write " + path);
}

void Run(const TCommandLine& line) {
    // Nothing the designer paints goes to a real window.
    Forms::Application->SetScreenBackend(std::make_unique<Screen::THeadlessScreen>());
    // Declaration order matters: the host keeps using the palette, so it is declared after it and
    // destroyed before it, and the host units outlive both. Packages load in command-line order
    // before any command runs.
    THostUnits hostUnits;
    TPalette palette;
    TPackageHost host(palette);
    for (const std::string& path : line.Packages) host.Load(path);
    switch (line.Command) {
        case TCommand::Palette:
            ListPalette(palette);
            break;
        case TCommand::Bitmap:
            WritePaletteBitmap(palette, host, line);
            break;
        case TCommand::Place:
            WriteTextFile(line.OutputPath,
                          TFormDesigner::PlaceComponents(line.FormWidth, line.FormHeight, line.Placements));
            break;
        case TCommand::Render: {
            std::vector<std::string> warnings;
            Pngimage::WritePngFile(line.OutputPath, TFormDesigner::RenderFormFile(line.FormPath, warnings));
            // Reached only when the image was written. Warnings leave the exit code at 0.
            for (const std::string& warning : warnings) std::cerr << "zaqdesigner: warning: " << warning << '\n';
            break;
        }
    }
}

}  // namespace

// Parsing happens inside the try block too, so a bad command line ends like a failed command, with
// a message and exit code 1.
int main(int argc, char** argv) {
    try {
        Run(TCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc)));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "zaqdesigner: " << error.what() << '\n';
        return 1;
    }
}
