// The bridge library's one export: starting ATK's AT-SPI bridge over the class library's tree, and
// the calls the class library makes of it afterwards.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <algorithm>

#include "AccessibleObjects.h"
#include "BridgeTree.h"
#include "ChangeAnnouncer.h"
#include "ToolkitUtil.h"

namespace {

// Enough to answer a burst of calls, few enough that input is not kept waiting.
constexpr int MostDispatchesPerTurn = 64;
// The bus connection and a few more: far more than the bridge's context holds.
constexpr int MostWaitDescriptors = 32;

bool DispatchPending() {
    bool any = false;
    for (int i = 0; i < MostDispatchesPerTurn && g_main_context_iteration(nullptr, false); ++i) any = true;
    return any;
}

// The default context's sources, prepared as its own iteration would prepare them; the iteration
// that DispatchPending runs after the sleep checks and dispatches them.
int WaitDescriptors(TZaqWaitDescriptor* descriptors, int capacity, int* timeoutMs) {
    GMainContext* context = g_main_context_default();
    // Owned by the loop's thread for the two calls, as an iteration owns it.
    if (!g_main_context_acquire(context)) {
        *timeoutMs = 0;
        return 0;
    }
    gint priority = 0;
    const bool ready = g_main_context_prepare(context, &priority);
    GPollFD polled[MostWaitDescriptors];
    const int room = std::clamp(capacity, 0, MostWaitDescriptors);
    const int count = g_main_context_query(context, priority, timeoutMs, polled, room);
    g_main_context_release(context);
    // Descriptors left out are looked at by the next round soon rather than missed.
    if (ready || count > room) *timeoutMs = 0;
    const int filled = std::min(count, room);
    for (int i = 0; i < filled; ++i) descriptors[i] = {polled[i].fd, static_cast<short>(polled[i].events)};
    return filled;
}

void Stop() {
    atk_bridge_adaptor_cleanup();
    Atkbridge::TChangeAnnouncer::Clear();
    Atkbridge::TAccessibleObjects::Clear();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool zaq_start_accessibility_bridge(const TZaqTreeCalls* tree,
                                                                                     TZaqBridgeCalls* bridge) {
    Atkbridge::UseTree(tree);
    if (!Atkbridge::TToolkitUtil::Install()) return false;
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return false;
    *bridge = {&Atkbridge::TChangeAnnouncer::Announce, &DispatchPending, &Stop, &WaitDescriptors};
    return true;
}
