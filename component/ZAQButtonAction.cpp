// The action link: the speed-button link couples Checked and GroupIndex, and an empty glyph takes the
// action's image.
#include "ZAQButton.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/CustomAction.h"
#include "vcl/controls/ImageList.h"
#include "vcl/controls/SpeedButtonActionLink.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace Zaqbutton {

System::TClass TZAQButton::GetActionLinkClass() const { return &Controls::TSpeedButtonActionLink::StaticClass(); }

// A sender that is not a custom action gets only the inherited handling. The glyph step runs last
// and fills in a missing image without replacing one already set.
void TZAQButton::ActionChange(System::TObject* sender, bool defaultsOnly) {
    TGraphicControl::ActionChange(sender, defaultsOnly);
    auto* action = dynamic_cast<Actnlist::TCustomAction*>(sender);
    if (!action) return;
    if (defaultsOnly || FGroupIndex == 0) SetGroupIndex(action->GroupIndex());
    Graphics::TBitmap* glyph = GetGlyph();
    Actnlist::TActionList* list = action->ActionList();
    Imglist::TCustomImageList* images = list ? list->Images() : nullptr;
    // With no action list or image list, images is null and the glyph stays empty. The index must
    // exist: a list of 4 images accepts 0 to 3, and -1 is skipped.
    if (glyph->Empty() && images && action->ImageIndex() >= 0 && action->ImageIndex() < images->GetCount()) {
        glyph->SetWidth(images->Width());
        glyph->SetHeight(images->Height());
        // Filling the whole bitmap first gives every pixel the image leaves untouched one uniform
        // colour.
        glyph->Canvas().Brush().SetColor(Graphics::clFuchsia);
        glyph->Canvas().FillRect({0, 0, glyph->Width(), glyph->Height()});
        images->Draw(&glyph->Canvas(), 0, 0, action->ImageIndex(), true);
    }
}

}  // namespace Zaqbutton
