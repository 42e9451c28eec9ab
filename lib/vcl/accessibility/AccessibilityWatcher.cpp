// Starting the bridge once accessibility is switched on.
#include "vcl/accessibility/AccessibilityWatcher.h"

#include <algorithm>

#include "vcl/accessibility/AccessibilityBridge.h"

namespace Accessibility {

namespace {
constexpr int WatchWaitMs = 250;
}  // namespace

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
    return FBridge != nullptr;
}

int TAccessibilityWatcher::IdleWaitMs(int loopWaitMs) const {
    if (FBridge) return FBridge->IdleWaitMs(loopWaitMs);
    return FWatch.Listening() ? std::min(loopWaitMs, WatchWaitMs) : loopWaitMs;
}

}  // namespace Accessibility
