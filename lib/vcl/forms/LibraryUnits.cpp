// The class library's start-up registrations, in the order the units were always linked.
#include "vcl/forms/LibraryUnits.h"

#include "vcl/accessibility/AccessibilityBridge.h"
#include "vcl/formats/GIFImage.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/formats/PngImage.h"
#include "vcl/forms/LoopCompanion.h"
#include "vcl/forms/StandardClasses.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"

namespace Forms {

// Runs the registrations inside the initialiser of a function-local static, so the first call does
// the work and later calls find it done. C++ makes concurrent first callers wait, and if a
// registration throws, the next call starts again from the top.
void InitializeLibraryUnits() {
    static const bool initialized = [] {
        RegisterStandardClasses();
        Gifimg::TGIFImage::RegisterFileFormats();
        Jpeg::TJPEGImage::RegisterFileFormats();
        Graphics::TMultiScaleImage::RegisterFileFormats();
        Pngimage::TPngImage::RegisterFileFormats();
        Graphics::TIcon::RegisterFileFormats();
        Graphics::TMetafile::RegisterFileFormats();
        // Only passes the function's address; the bridge is not started here.
        RegisterLoopCompanion(&Accessibility::TAccessibilityBridge::StartIfWanted);
        return true;
    }();
    (void)initialized;
}

}  // namespace Forms
