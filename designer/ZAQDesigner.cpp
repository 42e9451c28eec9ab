// zaqdesigner: a command-line host for component packages. It loads packages in explicit steps,
// lists what they put on the palette, writes a class's palette bitmap, places, changes, deletes
// and inspects components in form files, paints a form file's client area, runs it in a window
// and writes the C++ unit of a designed form.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

#include "CommandHelp.h"
#include "CommandLine.h"
#include "DesignCommand.h"
#include "FormDesigner.h"
#include "FormFile.h"
#include "FormInspector.h"
#include "FormRenderer.h"
#include "FormUnit.h"
#include "HostUnits.h"
#include "PackageHost.h"
#include "Palette.h"
#include "UsageError.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/PaletteBitmaps.h"

namespace {

using namespace Designer;

// Prints one line per entry, with page, class name and package description separated by tabs, to
// standard output. Warnings and errors go to standard error, so the listing can be piped on its
// own.
void ListPalette(const TPalette& palette) {
    for (const TPaletteEntry& entry : palette.Entries())
        std::cout << entry.Page << '\t' << entry.Class->ClassName() << '\t' << entry.PackageDescription << '\n';
}

void WritePaletteBitmap(const TPalette& palette, const TPackageHost& host, const TCommandLine& line) {
    const TPaletteEntry* entry = palette.Find(line.ClassName);
    if (!entry)
        throw Sysutils::EClassNotFound("unknown class " + line.ClassName + ": the package registers no such class");
    std::string name = entry->Class->ClassName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const TLoadedPackage* package = host.PackageOfClass(entry->Class);
    // The class library's own controls paint their pictures themselves.
    if (!package) {
        const Graphics::TPixelImage picture = Stdctrls::PaletteBitmapOf(entry->Class);
        if (!picture.Empty()) return Pngimage::WritePngFile(line.OutputPath, picture);
    }
    if (!package || !Classes::FindResource(package->Module, "BITMAP", name))
        throw Sysutils::EResNotFound("the package holds no palette bitmap " + name + " for " +
                                     entry->Class->ClassName());
    Graphics::TBitmap bitmap;
    bitmap.LoadFromResourceName(package->Module, name);
    Pngimage::WritePngFile(line.OutputPath, bitmap.Image());
}

void PrintWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) std::cerr << "zaqdesigner: warning: " << warning << '\n';
}

// A new form is named after its class, as designers name one: TMainForm's is MainForm.
void SetFormClass(TFormFile& file, const TCommandLine& line) {
    file.SetRootClassName(line.FormClass);
    if (line.Command != TCommand::Place || line.FormClass.size() < 2 || line.FormClass[0] != 'T') return;
    file.Form().SetName(line.FormClass.substr(1));
    file.Form().SetCaption(line.FormClass.substr(1));
}

// place, add, edit, delete: every change is made on the form in memory first; the file is
// written only when all of them took.
void ChangeForm(const TCommandLine& line) {
    TFormFile file = line.Command == TCommand::Place
                         ? TFormFile::Create(line.FormPath, line.FormWidth, line.FormHeight, line.Binary)
                         : TFormFile::Open(line.FormPath);
    if (!line.FormClass.empty()) SetFormClass(file, line);
    std::vector<std::string> warnings;
    for (const TPlacement& placement : line.Placements) {
        if (line.Command == TCommand::Edit) TFormDesigner::Change(file, placement, warnings);
        else TFormDesigner::Place(file, placement, warnings);
    }
    for (const std::string& name : line.Names) TFormDesigner::Delete(file, name);
    file.Save(line.OutputPath.empty() ? line.FormPath : line.OutputPath);
    PrintWarnings(warnings);
}

bool Exists(const std::string& path) { return static_cast<bool>(std::ifstream(path)); }

std::string TextOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = Exists(path) ? Classes::ReadWholeFile(path) : std::vector<std::uint8_t>();
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw Sysutils::EFOpenError("cannot create " + path);
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())).flush())
        throw Sysutils::EWriteError("cannot write " + path);
}

// A unit that exists is the program's: it is never overwritten, only told what it lacks.
void WriteUnit(const TCommandLine& line) {
    const std::vector<std::uint8_t> bytes = Classes::ReadWholeFile(line.FormPath);
    const TFormUnit unit = TFormUnit::Of(Classes::ParseForm(bytes.data(), bytes.size()), line.OutputPath,
                                         line.FormPath.substr(line.FormPath.find_last_of('/') + 1));
    const std::string header = unit.HeaderName();
    const std::string source = unit.SourceName();
    if (Exists(header) || Exists(source)) {
        const std::vector<std::string> lacks = unit.Lacks(TextOf(header), TextOf(source));
        if (lacks.empty()) {
            std::cout << "zaqdesigner: " << header << " and " << source
                      << " hold every field and handler of the form; nothing written\n";
            return;
        }
        const std::string existing = Exists(header) && Exists(source) ? header + " and " + source + " exist"
                                     : (Exists(header) ? header : source) + " exists";
        std::string message = existing + " already and the unit is not overwritten; it lacks:";
        for (const std::string& lack : lacks) message += "\n  " + lack;
        throw Sysutils::EWriteError(message);
    }
    // Both files written beside their names first, so that a failure leaves neither.
    const std::string suffix = ".zaqdesigner-new";
    WriteText(header + suffix, unit.Header());
    WriteText(source + suffix, unit.Source());
    if (std::rename((header + suffix).c_str(), header.c_str()) != 0 ||
        std::rename((source + suffix).c_str(), source.c_str()) != 0) {
        std::remove((header + suffix).c_str());
        std::remove((source + suffix).c_str());
        throw Sysutils::EWriteError("cannot write " + header + " and " + source);
    }
    std::cout << "zaqdesigner: wrote " << header << " and " << source << '\n';
}

void RenderForm(const TCommandLine& line) {
    const TFormFile file = TFormFile::Open(line.FormPath);
    std::vector<std::string> warnings;
    Pngimage::WritePngFile(line.OutputPath,
                           TFormRenderer::Render(file, warnings, Graphics::TDeviceScale::OfFactor(line.Scale)));
    PrintWarnings(warnings);
}

// The form in run state as the application's main form, until its window closes or the script
// ends; the run's exit status (1 when a script or snapshot failed) is the command's.
int TryForm(const TCommandLine& line) {
    Forms::Application->Initialize(line.ProgramOptions);
    auto* form = dynamic_cast<Forms::TForm*>(Forms::Application->CreateForm(&Forms::TForm::StaticClass()));
    // Freed here, while the packages whose components it holds are still loaded.
    std::unique_ptr<Forms::TForm> owned(form);
    TFormFile::Open(line.FormPath, form);
    return Forms::Application->Run();
}

// The command's exit status: 0 done, 1 failed (a failure that raises is the caller's to report).
int Run(const TCommandLine& line) {
    // Nothing the designer paints goes to a real window, except what `try` opens.
    if (line.Command != TCommand::Try && line.Command != TCommand::Design)
        Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
    THostUnits hostUnits;
    TPalette palette;
    TPackageHost host(palette);
    for (const std::string& path : line.Packages) host.Load(path);
    switch (line.Command) {
        case TCommand::Palette: ListPalette(palette); break;
        case TCommand::Bitmap: WritePaletteBitmap(palette, host, line); break;
        case TCommand::Place:
        case TCommand::Add:
        case TCommand::Edit:
        case TCommand::Delete: ChangeForm(line); break;
        case TCommand::Inspect:
            std::cout << TFormInspector::Inspect(TFormFile::Open(line.FormPath), line.Names.empty() ? "" : line.Names[0]);
            break;
        case TCommand::Render: RenderForm(line); break;
        case TCommand::Try: return TryForm(line);
        case TCommand::Unit: WriteUnit(line); break;
        case TCommand::Design: return TDesignCommand::Run(line, palette, host);
        case TCommand::Help: break;
    }
    return 0;
}

}  // namespace

// With no command, on a display, the designer's window opens.
std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))) args.push_back("design");
    return args;
}

int main(int argc, char** argv) {
    TCommandLine line;
    try {
        line = TCommandLine::Parse(Arguments(argc, argv));
    } catch (const EUsageError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    if (line.Command == TCommand::Help) {
        std::cout << (line.HelpTopic.empty() ? TCommandHelp::Summary() : TCommandHelp::Page(line.HelpTopic));
        return 0;
    }
    try {
        return Run(line);
    } catch (const std::bad_alloc&) {
        std::cerr << "zaqdesigner: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "zaqdesigner: " << error.what() << '\n';
    }
    return 1;
}
