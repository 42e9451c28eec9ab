// ZAQControlsDemo: a settings window holding one of each standard control. In a window it runs
// until closed; headless (no display, or --screen=headless) it writes, into the directory --capture
// names (the current one by default), ZAQControlsDemo.png: the window in the light and the dark
// scheme at scales 1 and 2.
#include <string>

#include "ControlsForm.h"
#include "ControlsSheet.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Application.h"

namespace {
void WriteCapture(const std::string& dir) {
    ControlsForm->Show();
    TControlsSheet sheet(*ControlsForm);
    sheet.Capture();
    Pngimage::WritePngFile(dir + "/ZAQControlsDemo.png", sheet.Sheet().Image());
}
}  // namespace

int main(int argc, char** argv) {
    Forms::Application->DeclareOption("capture", "DIR");
    Forms::Application->Initialize(argc, argv);
    Forms::Application->CreateForm(ControlsForm);
    // An error here leaves main and is reported by the application, with status 1.
    if (Forms::Application->Screen().Name() == "headless" && !Forms::Application->Options().Unattended()) {
        WriteCapture(Forms::Application->Options().Value("capture", "."));
        return 0;
    }
    return Forms::Application->Run();
}
