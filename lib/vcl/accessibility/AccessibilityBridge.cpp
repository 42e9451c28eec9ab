// Starting, feeding and stopping the bridge to the accessibility bus.
#include "vcl/accessibility/AccessibilityBridge.h"

#include "vcl/accessibility/AccessibilityStatus.h"
#include "vcl/accessibility/AccessibilityVerdict.h"
#include "vcl/accessibility/AccessibilityWatcher.h"
#include "vcl/accessibility/AccessibleItemNodes.h"
#include "vcl/accessibility/AccessibleTree.h"
#include "vcl/accessibility/BridgeLibrary.h"
#include "vcl/forms/Application.h"

#include <unordered_map>

namespace Accessibility {

namespace {

// Decides whether to serve screen readers, starts the bridge library and passes on to it what the
// controls announce. StartIfWanted leads to Start, whose object installs two hooks; these are
// plain functions without an object, so they reach the library through call tables shared in this
// file. Control changes are told at once, while changes to items collect in a table that the
// loop's next DispatchPending empties. Destruction takes the hooks out before it stops the library
// and frees the item nodes.
constexpr int StatusTimeoutMs = 500;
constexpr int MostWaitDescriptors = 32;

// The one bridge running; the change hook has no other way to reach it.
TAccessibilityBridge* Running = nullptr;
TZaqBridgeCalls RunningCalls{};

// What a control's items did since the last round: one row inserted is told as that row added,
// anything more as one reload, so that a list filled with many rows costs one announcement.
struct TPendingItems {
    System::TWatch<Controls::TControl> Control;
    int Changes = 0;
    // The top-level index of the single inserted row, or -1 when a reload is to be told.
    int InsertedAt = -1;
};
std::unordered_map<const Controls::TControl*, TPendingItems> PendingItems;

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
    // Checked here too because the watcher calls Start directly, without going through
    // StartIfWanted.
    if (Running) return nullptr;
    const TZaqStartBridge start = TBridgeLibrary::StartFunction();
    TZaqBridgeCalls calls{};
    // Calls(application) also sets the application the tree answers for, so that is in place
    // before the library can ask anything. The library fills `calls` in return.
    if (!start(&TAccessibleTree::Calls(application), &calls)) return nullptr;
    return std::unique_ptr<Forms::TLoopCompanion>(new TAccessibilityBridge(calls));
}

TAccessibilityBridge::TAccessibilityBridge(const TZaqBridgeCalls& calls) : FCalls(calls) {
    Running = this;
    RunningCalls = calls;
    // The hooks go in last, since a control may announce through RunningCalls as soon as they are
    // set.
    Controls::SetAccessibleChangeHook(&TAccessibilityBridge::Announce);
    Controls::SetAccessibleItemHook(&TAccessibilityBridge::FollowItems);
}

TAccessibilityBridge::~TAccessibilityBridge() {
    Controls::SetAccessibleItemHook(nullptr);
    Controls::SetAccessibleChangeHook(nullptr);
    // The library may hold pointers to item nodes until it has stopped, so the nodes are freed
    // after this call.
    FCalls.Stop();
    PendingItems.clear();
    TAccessibleItemNodes::Clear();
    Running = nullptr;
}

void TAccessibilityBridge::Announce(Controls::TControl& control, Controls::TAccessibleChange change) {
    RunningCalls.Announce(&control, static_cast<int>(change));
    if (change != Controls::TAccessibleChange::Removed) return;
    // Its items' objects went with its own; their nodes follow.
    TAccessibleItemNodes::DropOwner(control, &TAccessibilityBridge::AnnounceItemGone);
    // Without this the next flush could still tell of the items of a control already announced as
    // removed.
    PendingItems.erase(&control);
}

void TAccessibilityBridge::AnnounceItemGone(TAccessibleItemNode* node) {
    RunningCalls.Announce(node, static_cast<int>(Controls::TAccessibleChange::Removed));
}

void TAccessibilityBridge::FollowItems(Controls::TControl& control, Controls::TAccessibleItemChange change,
                                       Controls::TAccessibleItems::TKey key, int count) {
    if (change == Controls::TAccessibleItemChange::Expanded) {
        // An item without a node is unknown to the library, so there is nothing to tell.
        if (TAccessibleItemNode* node = TAccessibleItemNodes::Existing(control, key))
            RunningCalls.Announce(node, static_cast<int>(Controls::TAccessibleChange::Expanded));
        return;
    }
    // Keys are moved right away, even when no announcement follows, so that a node asked about
    // before the next flush names the right item.
    TAccessibleItemNodes::Follow(control, change, key, count, &TAccessibilityBridge::AnnounceItemGone);
    // A control outside every form has nobody to tell.
    if (!control.Parent()) return;
    TPendingItems& pending = PendingItems[&control];
    if (!pending.Control) pending.Control.Watch(&control);
    ++pending.Changes;
    const bool oneRow = change == Controls::TAccessibleItemChange::Inserted && count == 1;
    // One row inserted at 4 gives Changes 1 and InsertedAt 4; a second change in the same round
    // makes Changes 2 and InsertedAt -1, which becomes a reload.
    pending.InsertedAt = oneRow && pending.Changes == 1 ? static_cast<int>(key) : -1;
}

void TAccessibilityBridge::FlushItemChanges() {
    if (PendingItems.empty()) return;
    std::unordered_map<const Controls::TControl*, TPendingItems> pending;
    // Swapped out first, so that a change told during the announcements goes into a fresh table
    // for the next round instead of altering the one being walked.
    pending.swap(PendingItems);
    for (auto& [unused, items] : pending) {
        Controls::TControl* control = items.Control.Get();
        if (!control) continue;
        TAccessibleItemNode* added = nullptr;
        if (items.InsertedAt >= 0)
            if (Controls::TAccessibleItems* source = control->AccessibleItems())
                if (items.InsertedAt < source->AccessibleItemCount(Controls::TAccessibleItems::TopLevel))
                    added = TAccessibleItemNodes::Get(
                        *control, source->AccessibleItemAt(Controls::TAccessibleItems::TopLevel, items.InsertedAt));
        if (added) FCalls.Announce(added, static_cast<int>(Controls::TAccessibleChange::Added));
        else FCalls.Announce(control, static_cast<int>(Controls::TAccessibleChange::ItemsReloaded));
    }
}

bool TAccessibilityBridge::DispatchPending() {
    FlushItemChanges();
    return FCalls.DispatchPending();
}

void TAccessibilityBridge::AddWaits(Screens::TWaitSet& set) {
    TZaqWaitDescriptor descriptors[MostWaitDescriptors];
    int timeoutMs = -1;
    const int count = FCalls.WaitDescriptors(descriptors, MostWaitDescriptors, &timeoutMs);
    for (int i = 0; i < count; ++i) set.Add(descriptors[i].Descriptor, descriptors[i].Events);
    // A negative timeout sets no limit; 0 is passed on as a limit like a positive value.
    if (timeoutMs >= 0) set.Limit(timeoutMs);
}

}  // namespace Accessibility
