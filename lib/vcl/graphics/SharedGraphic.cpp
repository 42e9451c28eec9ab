// Picture kinds whose copies share one state: Assign with one OnChange.
#include "vcl/graphics/SharedGraphic.h"

namespace Graphics {

ZAQ_IMPLEMENT_CLASS(TSharedGraphic, TGraphic, "Graphics", nullptr)

void TSharedGraphic::Assign(const Classes::TPersistent* source) {
    if (source == this) return;
    if (!ShareState(source)) return TGraphic::Assign(source);
    if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        // One OnChange for the whole copy.
        FHoldChanges = true;
        SetTransparent(graphic->Transparent());
        FHoldChanges = false;
    }
    Changed();
}

void TSharedGraphic::Changed() {
    if (!FHoldChanges) TGraphic::Changed();
}

}  // namespace Graphics
