// The hook that tells the accessibility layer of changes among a control's items.
#include "vcl/controls/AccessibleItems.h"

namespace Controls {

namespace {
TAccessibleItemHook ItemHook = nullptr;
}  // namespace

void SetAccessibleItemHook(TAccessibleItemHook hook) { ItemHook = hook; }

void AnnounceAccessibleItems(TControl& control, TAccessibleItemChange change, TAccessibleItems::TKey key, int count) {
    if (ItemHook) ItemHook(control, change, key, count);
}

}  // namespace Controls
