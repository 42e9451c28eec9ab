// The bridge library's one export: starting ATK's AT-SPI bridge over the class library's tree, and
// the calls the class library makes of it afterwards.
#include <atk-bridge.h>
#include <atk/atk.h>

#include "AccessibleObjects.h"
#include "BridgeTree.h"
#include "ChangeAnnouncer.h"
#include "ToolkitUtil.h"

namespace {

// Enough to answer a burst of calls, few enough that input is not kept waiting.
constexpr int MostDispatchesPerTurn = 64;

bool DispatchPending() {
    bool any = false;
    for (int i = 0; i < MostDispatchesPerTurn && g_main_context_iteration(nullptr, false); ++i) any = true;
    return any;
}

void Stop() {
    atk_bridge_adaptor_cleanup();
    Atkbridge::TAccessibleObjects::Clear();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool zaq_start_accessibility_bridge(const TZaqTreeCalls* tree,
                                                                                     TZaqBridgeCalls* bridge) {
    Atkbridge::UseTree(tree);
    if (!Atkbridge::TToolkitUtil::Install()) return false;
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return false;
    *bridge = {&Atkbridge::TChangeAnnouncer::Announce, &DispatchPending, &Stop};
    return true;
}
