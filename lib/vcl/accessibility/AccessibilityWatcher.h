// Waiting beside the loop for accessibility to be switched on, when it was off as the program
// started: a screen reader started later, or the desktop's setting changed. Then it starts the
// bridge and hands the loop's turns to it.
#pragma once

#include <memory>

#include "vcl/accessibility/AccessibilityStatus.h"
#include "vcl/forms/LoopCompanion.h"

namespace Accessibility {

class TAccessibilityWatcher : public Forms::TLoopCompanion {
public:
    // Null when there is no session bus to listen on.
    static std::unique_ptr<Forms::TLoopCompanion> Start(Forms::TApplication& application);

    bool DispatchPending() override;
    // The session bus's descriptors until the bridge runs, then the bridge's.
    void AddWaits(Screens::TWaitSet& set) override;

private:
    explicit TAccessibilityWatcher(Forms::TApplication& application);

    Forms::TApplication& FApplication;
    TAccessibilityStatus::TWatch FWatch;
    std::unique_ptr<Forms::TLoopCompanion> FBridge;
};

}  // namespace Accessibility
