// ZAQButtonGallery: the window of the button's opt-in features. In a window it runs until closed;
// headless (no display, or --screen=headless) it writes, into the directory --capture names (the
// current one by default), ZAQButtonGallery.png, the window at rest, and ZAQButtonGallery-states.png,
// every button at rest, hovered, pressed and disabled in the light and the dark scheme.
#include <cstdio>
#include <string>

#include "ContactSheet.h"
#include "GalleryForm.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Application.h"

namespace {
std::string CaptureDirectory() {
    for (const std::string& arg : Forms::Application->Options().Others)
        if (arg.rfind("--capture=", 0) == 0) return arg.substr(10);
    return ".";
}

void WriteCapture(const std::string& dir) {
    auto* screen = dynamic_cast<Screens::THeadlessScreen*>(&Forms::Application->Screen());
    GalleryForm->Show();
    Forms::Application->PaintPendingForms();
    // A point on the bare face, under no button.
    const Types::TPoint resting{GalleryForm->ClientWidth() - 4, GalleryForm->ClientHeight() - 4};
    TContactSheet sheet(*GalleryForm, *screen);
    sheet.Capture(GalleryForm->Buttons(), resting);
    Forms::Application->PaintPendingForms();
    Pngimage::WritePngFile(dir + "/ZAQButtonGallery.png", *screen->WindowImage(GalleryForm->WindowId()));
    Pngimage::WritePngFile(dir + "/ZAQButtonGallery-states.png", sheet.Sheet().Image());
}
}  // namespace

int main(int argc, char** argv) {
    try {
        Forms::Application->Initialize(argc, argv);
        Forms::Application->CreateForm(GalleryForm);
        const Forms::TProgramOptions& options = Forms::Application->Options();
        const bool scripted = !options.Events.empty() || !options.Snapshot.empty();
        if (Forms::Application->Screen().Name() == "headless" && !scripted) {
            WriteCapture(CaptureDirectory());
            return 0;
        }
        Forms::Application->Run();
        return Forms::Application->ExitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZAQButtonGallery: %s\n", e.what());
        return 1;
    }
}
