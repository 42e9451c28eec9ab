// Publishing the application's forms and controls to screen readers while its loop runs: started
// when the environment and the session bus ask for it (see AccessibilityVerdict.h), it loads the
// bridge library, forwards what the controls announce, and gives the bus a turn in every round of
// the loop.
#pragma once

#include <memory>

#include "vcl/accessibility/AccessibleTreeCalls.h"
#include "vcl/controls/AccessibleDescription.h"
#include "vcl/controls/AccessibleItems.h"
#include "vcl/forms/LoopCompanion.h"

namespace Accessibility {

struct TAccessibleItemNode;

class TAccessibilityBridge : public Forms::TLoopCompanion {
public:
    // The running bridge, or nullptr when no screen reader is to be served or no bus answered; when
    // the session bus says accessibility is off, a watcher that starts the bridge once it is on.
    static std::unique_ptr<Forms::TLoopCompanion> StartIfWanted(Forms::TApplication& application);
    // The bridge started now, or nullptr when the bridge library would not start.
    static std::unique_ptr<Forms::TLoopCompanion> Start(Forms::TApplication& application);
    ~TAccessibilityBridge() override;
    TAccessibilityBridge(const TAccessibilityBridge&) = delete;
    TAccessibilityBridge& operator=(const TAccessibilityBridge&) = delete;

    bool DispatchPending() override;
    // The bus connection's descriptors and the bridge's own timers, as its main context names them.
    void AddWaits(Screens::TWaitSet& set) override;

private:
    explicit TAccessibilityBridge(const TZaqBridgeCalls& calls);
    static void Announce(Controls::TControl& control, Controls::TAccessibleChange change);
    // Item nodes follow the control's items; what changed is told once a round, in FlushItemChanges.
    static void FollowItems(Controls::TControl& control, Controls::TAccessibleItemChange change,
                            Controls::TAccessibleItems::TKey key, int count);
    static void AnnounceItemGone(TAccessibleItemNode* node);
    void FlushItemChanges();

    TZaqBridgeCalls FCalls;
};

}  // namespace Accessibility
