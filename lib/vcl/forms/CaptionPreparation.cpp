// Renders the glyphs of a window's captions on a worker thread ahead of the first paint.
#include "vcl/forms/CaptionPreparation.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/FontRequest.h"
#include "vcl/graphics/TextEngine.h"

namespace Forms {

namespace {

using TCaptions = std::vector<std::pair<Graphics::TFontRequest, std::string>>;

void CollectCaptions(const Controls::TWinControl& parent, TCaptions& captions) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const Controls::TControl* control = parent.Controls(i);
        if (!control->Visible()) continue;
        if (!control->Caption().empty()) captions.emplace_back(control->Font()->Request(), control->Caption());
        if (const auto* inner = dynamic_cast<const Controls::TWinControl*>(control)) CollectCaptions(*inner, captions);
    }
}

void Prepare(const TCaptions& captions) {
    for (const auto& [font, text] : captions) {
        try {
            Graphics::TTextEngine::Instance().PrepareGlyphs(font, text);
        } catch (const std::exception&) {
            // The same failure comes back when the caption is painted, and is reported there.
        }
    }
}

}  // namespace

void TCaptionPreparation::Start(const Controls::TWinControl& root) {
    Wait();
    FStarted = true;
    TCaptions captions;
    CollectCaptions(root, captions);
    if (captions.empty()) return;
    try {
        // Anywhere: the creator soon waits for it, and the photograph's decode holds the other processor.
        FWork = System::TWorker<void>([captions = std::move(captions)] { Prepare(captions); });
    } catch (const std::system_error&) {
        // No thread to spare: the captions are rendered as they are painted.
    }
}

void TCaptionPreparation::Wait() {
    if (FWork.Valid()) FWork.Get();
}

}  // namespace Forms
