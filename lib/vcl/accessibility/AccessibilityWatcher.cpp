// Starting the bridge once accessibility is switched on.
#include "vcl/accessibility/AccessibilityWatcher.h"

#include "vcl/accessibility/AccessibilityBridge.h"

namespace Accessibility {

// Listens for accessibility to be switched on, then starts the bridge and from there on passes
// DispatchPending and AddWaits straight to it. Start gives up at once when there is nothing to
// listen on.
std::unique_ptr<Forms::TLoopCompanion> TAccessibilityWatcher::Start(Forms::TApplication& application) {
    std::unique_ptr<TAccessibilityWatcher> watcher(new TAccessibilityWatcher(application));
    if (!watcher->FWatch.Listening()) return nullptr;
    return watcher;
}

TAccessibilityWatcher::TAccessibilityWatcher(Forms::TApplication& application) : FApplication(application) {}

bool TAccessibilityWatcher::DispatchPending() {
    if (FBridge) return FBridge->DispatchPending();
    if (!FWatch.Listening() || !FWatch.Enabled()) return false;
    FBridge = TAccessibilityBridge::Start(FApplication);
    // If the bridge does not start, FBridge stays null and the watch goes on, so a later switching
    // on tries again.
    return FBridge != nullptr;
}

void TAccessibilityWatcher::AddWaits(Screens::TWaitSet& set) {
    if (FBridge) FBridge->AddWaits(set);
    else FWatch.AddWaits(set);
}

}  // namespace Accessibility
