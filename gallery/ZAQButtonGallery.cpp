// ZAQButtonGallery: the window of the button's opt-in features. In a window it runs until closed;
// headless (no display, or --screen=headless) it writes, into the directory --capture names (the
// current one by default), ZAQButtonGallery.png, the window at rest, and ZAQButtonGallery-states.png,
// every button at rest, hovered, pressed and disabled in the light and the dark scheme.
#include <string>

#include "ContactSheet.h"
#include "GalleryForm.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Application.h"

namespace {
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
    Forms::Application->DeclareOption("capture", "DIR");
    Forms::Application->Initialize(argc, argv);
    Forms::Application->CreateForm(GalleryForm);
    // An error here leaves main and is reported by the application, with status 1.
    if (Forms::Application->Screen().Name() == "headless" && !Forms::Application->Options().Unattended()) {
        WriteCapture(Forms::Application->Options().Value("capture", "."));
        return 0;
    }
    return Forms::Application->Run();
}
