// The hook that announces changes to the accessibility layer, and captions as they are read.
#include "vcl/controls/AccessibleDescription.h"

namespace Controls {

namespace {
TAccessibleChangeHook ChangeHook = nullptr;
}  // namespace

void SetAccessibleChangeHook(TAccessibleChangeHook hook) { ChangeHook = hook; }

void AnnounceAccessibleChange(TControl& control, TAccessibleChange change) {
    if (ChangeHook) ChangeHook(control, change);
}

std::string CaptionWithoutAccelerator(const std::string& caption) {
    std::string read;
    read.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&x" is read "x", "&&" is read "&"; a last lone "&" is read as it stands.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        read += caption[i];
    }
    return read;
}

}  // namespace Controls
