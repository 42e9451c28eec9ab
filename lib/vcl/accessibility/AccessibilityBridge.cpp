// Starting, feeding and stopping the bridge to the accessibility bus.
#include "vcl/accessibility/AccessibilityBridge.h"

#include "vcl/accessibility/AccessibilityStatus.h"
#include "vcl/accessibility/AccessibilityVerdict.h"
#include "vcl/accessibility/AccessibilityWatcher.h"
#include "vcl/accessibility/AccessibleTree.h"
#include "vcl/accessibility/BridgeLibrary.h"
#include "vcl/forms/Application.h"

namespace Accessibility {

namespace {

constexpr int StatusTimeoutMs = 500;
constexpr int MostWaitDescriptors = 32;

// The one bridge running; the change hook has no other way to reach it.
TAccessibilityBridge* Running = nullptr;
TZaqBridgeCalls RunningCalls{};

}  // namespace

std::unique_ptr<Forms::TLoopCompanion> TAccessibilityBridge::StartIfWanted(Forms::TApplication& application) {
    if (Running) return nullptr;
    switch (DecideAccessibility()) {
        case TAccessibilityVerdict::Off: return nullptr;
        case TAccessibilityVerdict::On: return Start(application);
        case TAccessibilityVerdict::AskSessionBus:
            if (TAccessibilityStatus::Enabled(StatusTimeoutMs)) return Start(application);
            return TAccessibilityWatcher::Start(application);
    }
    return nullptr;
}

std::unique_ptr<Forms::TLoopCompanion> TAccessibilityBridge::Start(Forms::TApplication& application) {
    if (Running) return nullptr;
    const TZaqStartBridge start = TBridgeLibrary::StartFunction();
    TZaqBridgeCalls calls{};
    if (!start(&TAccessibleTree::Calls(application), &calls)) return nullptr;
    return std::unique_ptr<Forms::TLoopCompanion>(new TAccessibilityBridge(calls));
}

TAccessibilityBridge::TAccessibilityBridge(const TZaqBridgeCalls& calls) : FCalls(calls) {
    Running = this;
    RunningCalls = calls;
    Controls::SetAccessibleChangeHook(&TAccessibilityBridge::Announce);
}

TAccessibilityBridge::~TAccessibilityBridge() {
    Controls::SetAccessibleChangeHook(nullptr);
    FCalls.Stop();
    Running = nullptr;
}

void TAccessibilityBridge::Announce(Controls::TControl& control, Controls::TAccessibleChange change) {
    RunningCalls.Announce(&control, static_cast<int>(change));
}

bool TAccessibilityBridge::DispatchPending() { return FCalls.DispatchPending(); }

void TAccessibilityBridge::AddWaits(Screens::TWaitSet& set) {
    TZaqWaitDescriptor descriptors[MostWaitDescriptors];
    int timeoutMs = -1;
    const int count = FCalls.WaitDescriptors(descriptors, MostWaitDescriptors, &timeoutMs);
    for (int i = 0; i < count; ++i) set.Add(descriptors[i].Descriptor, descriptors[i].Events);
    if (timeoutMs >= 0) set.Limit(timeoutMs);
}

}  // namespace Accessibility
