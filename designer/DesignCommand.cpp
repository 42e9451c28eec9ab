// Opening the designer's window.
#include "DesignCommand.h"

#include <memory>

#include "DesignerWindow.h"
#include "rtl/Module.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Application.h"

namespace Designer {

int TDesignCommand::Run(const TCommandLine& line, TPalette& palette, TPackageHost& host) {
    if (!Classes::GetClass("TZAQButton")) host.Load(ButtonPackage);
    Forms::Application->Initialize(line.ProgramOptions);
    TDesignerWindow* window = nullptr;
    Forms::Application->CreateForm(window);
    // Freed here, while the packages whose components it holds are still loaded.
    const std::unique_ptr<TDesignerWindow> owned(window);
    window->Start(palette, host);
    if (!line.FormPath.empty()) window->OpenFile(line.FormPath);
    const bool headless = Forms::Application->Screen().Name() == "headless";
    if (headless && !line.CapturePath.empty() && !Forms::Application->Options().Unattended()) {
        window->Show();
        // What the window does once idle (the inspector filled in, the form checked) is in the picture.
        Forms::Application->ProcessMessages();
        Forms::Application->PaintPendingForms();
        Pngimage::WritePngFile(line.CapturePath, window->BackBuffer());
        return 0;
    }
    return Forms::Application->Run();
}

}  // namespace Designer
