// zaqdesigner: a command-line host for component packages. It loads packages in explicit steps,
// lists what they put on the palette, writes a class's palette bitmap, places, changes, deletes
// and inspects components in form files, paints a form file's client area and runs it in a window.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

#include "CommandHelp.h"
#include "CommandLine.h"
#include "FormDesigner.h"
#include "FormFile.h"
#include "FormInspector.h"
#include "FormRenderer.h"
#include "HostUnits.h"
#include "PackageHost.h"
#include "Palette.h"
#include "UsageError.h"
#include "rtl/Exception.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/PaletteBitmaps.h"

namespace {

using namespace Designer;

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

// place, add, edit, delete: every change is made on the form in memory first; the file is
// written only when all of them took.
void ChangeForm(const TCommandLine& line) {
    TFormFile file = line.Command == TCommand::Place
                         ? TFormFile::Create(line.FormPath, line.FormWidth, line.FormHeight, line.Binary)
                         : TFormFile::Open(line.FormPath);
    std::vector<std::string> warnings;
    for (const TPlacement& placement : line.Placements) {
        if (line.Command == TCommand::Edit) TFormDesigner::Change(file.Form(), placement, warnings);
        else TFormDesigner::Place(file.Form(), placement, warnings);
    }
    for (const std::string& name : line.Names) TFormDesigner::Delete(file.Form(), name);
    file.Save(line.OutputPath.empty() ? line.FormPath : line.OutputPath);
    PrintWarnings(warnings);
}

void RenderForm(const TCommandLine& line) {
    const TFormFile file = TFormFile::Open(line.FormPath);
    std::vector<std::string> warnings;
    Pngimage::WritePngFile(line.OutputPath,
                           TFormRenderer::Render(file, warnings, Graphics::TDeviceScale::OfFactor(line.Scale)));
    PrintWarnings(warnings);
}

void CheckReadable(const std::string& path, const std::string& what) {
    if (!std::ifstream(path)) throw Sysutils::EFOpenError("cannot open the " + what + " " + path);
}

// The form in run state as the application's main form, until its window closes or the script ends.
void TryForm(const TCommandLine& line) {
    for (const std::string& option : line.ProgramOptions)
        if (option.rfind("--events=", 0) == 0) CheckReadable(option.substr(9), "event script");
    Forms::Application->Initialize(line.ProgramOptions);
    auto* form = dynamic_cast<Forms::TForm*>(Forms::Application->CreateForm(&Forms::TForm::StaticClass()));
    // Freed here, while the packages whose components it holds are still loaded.
    std::unique_ptr<Forms::TForm> owned(form);
    TFormFile::Open(line.FormPath, form);
    Forms::Application->Run();
}

void Run(const TCommandLine& line) {
    // Nothing the designer paints goes to a real window, except what `try` opens.
    if (line.Command != TCommand::Try)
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
        case TCommand::Try: TryForm(line); break;
        case TCommand::Help: break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    TCommandLine line;
    try {
        line = TCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsageError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    if (line.Command == TCommand::Help) {
        std::cout << (line.HelpTopic.empty() ? TCommandHelp::Summary() : TCommandHelp::Page(line.HelpTopic));
        return 0;
    }
    try {
        Run(line);
        return 0;
    } catch (const std::bad_alloc&) {
        std::cerr << "zaqdesigner: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "zaqdesigner: " << error.what() << '\n';
    }
    return 1;
}
