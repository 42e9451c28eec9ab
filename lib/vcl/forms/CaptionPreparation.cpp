// Renders the glyphs of a window's captions ahead of the first paint.
#include "vcl/forms/CaptionPreparation.h"

#include <exception>

#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/FontRequest.h"
#include "vcl/graphics/TextEngine.h"

namespace Forms {

void PrepareCaptions(const Controls::TWinControl& root) {
    for (int i = 0; i < root.ControlCount(); ++i) {
        const Controls::TControl* control = root.Controls(i);
        if (!control->Visible()) continue;
        if (!control->Caption().empty()) {
            try {
                Graphics::TTextEngine::Instance().PrepareGlyphs(control->Font()->Request(), control->Caption());
            } catch (const std::exception&) {
                // The same failure comes back when the caption is painted, and is reported there.
            }
        }
        if (const auto* inner = dynamic_cast<const Controls::TWinControl*>(control)) PrepareCaptions(*inner);
    }
}

}  // namespace Forms
