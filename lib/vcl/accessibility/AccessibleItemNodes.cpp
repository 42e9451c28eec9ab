// The item nodes, by control and key.
#include "vcl/accessibility/AccessibleItemNodes.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Accessibility {

namespace {

using Controls::TAccessibleItemChange;
using TKey = Controls::TAccessibleItems::TKey;
using TNodesByKey = std::map<TKey, std::unique_ptr<TAccessibleItemNode>>;

// Keeps one node for each item that was asked for, so that an item gives the same pointer until it
// is gone. The nodes are owned by a table under control address and key, while a set of their
// addresses lets Find recognise them. Get makes nodes, Follow renumbers or releases them as the
// control's items change, and DropOwner and Clear take them away. The tables are shared and hold
// no lock, so calls must not overlap between threads.
std::unordered_map<const Controls::TControl*, TNodesByKey> NodesByOwner;
// Orphans stay in here too, so that Find still recognises a node whose control is gone.
std::unordered_set<const void*> LiveNodes;
// Nodes of a control that went untold: kept, answering as gone, since the bridge may still hold them.
std::vector<std::unique_ptr<TAccessibleItemNode>> Orphans;

void Release(TNodesByKey& nodes, TNodesByKey::iterator at, TAccessibleItemNodes::TGone gone) {
    TAccessibleItemNode* node = at->second.get();
    // Told while the node is still owned and can be found, because the receiver may ask about it;
    // it is freed afterwards.
    gone(node);
    LiveNodes.erase(node);
    nodes.erase(at);
}

// The keys from `from` on move by `delta`; those the move lands below `from` + `delta` were deleted.
void MoveKeys(TNodesByKey& nodes, TKey from, TKey delta) {
    // The nodes are taken out before they go back in: moving 4 to 5 in place would collide with a
    // node still at 5.
    std::vector<std::unique_ptr<TAccessibleItemNode>> moved;
    for (auto at = nodes.lower_bound(from); at != nodes.end(); at = nodes.erase(at))
        moved.push_back(std::move(at->second));
    for (auto& node : moved) {
        node->Key += delta;
        const TKey key = node->Key;
        nodes.emplace(key, std::move(node));
    }
}

void ReleaseIf(TNodesByKey& nodes, TAccessibleItemNodes::TGone gone, auto&& leaves) {
    for (auto at = nodes.begin(); at != nodes.end();) {
        // Fetched before the release, which makes `at` invalid; other iterators of a map stay
        // valid.
        auto next = std::next(at);
        if (leaves(*at->second)) Release(nodes, at, gone);
        at = next;
    }
}

bool StillPlaced(const TAccessibleItemNode& node) {
    Controls::TAccessibleItems* items = node.Items();
    TKey parent = 0;
    int index = 0;
    return items && items->AccessibleItemPlace(node.Key, parent, index);
}

}  // namespace

TAccessibleItemNode* TAccessibleItemNodes::Find(const void* node) {
    // Compares the address without reading through it, so pointers to controls or to the
    // application can be asked about as well.
    return LiveNodes.contains(node) ? static_cast<TAccessibleItemNode*>(const_cast<void*>(node)) : nullptr;
}

TAccessibleItemNode* TAccessibleItemNodes::Get(Controls::TControl& owner, TKey key) {
    if (TAccessibleItemNode* found = Existing(owner, key)) return found;
    auto made = std::make_unique<TAccessibleItemNode>();
    made->Owner.Watch(&owner);
    made->Key = key;
    TAccessibleItemNode* node = made.get();
    NodesByOwner[&owner].emplace(key, std::move(made));
    LiveNodes.insert(node);
    return node;
}

TAccessibleItemNode* TAccessibleItemNodes::Existing(Controls::TControl& owner, TKey key) {
    const auto nodes = NodesByOwner.find(&owner);
    if (nodes == NodesByOwner.end()) return nullptr;
    const auto found = nodes->second.find(key);
    if (found == nodes->second.end()) return nullptr;
    // A control gone untold left its nodes to another at the same address: they are not its own.
    if (found->second->Owner.Get() != &owner) {
        // The whole table is moved, as it belongs to the former control. With their watch cleared,
        // the nodes have no Items() to answer from.
        for (auto& [unused, stale] : nodes->second) {
            stale->Owner.Watch(nullptr);
            Orphans.push_back(std::move(stale));
        }
        NodesByOwner.erase(nodes);
        return nullptr;
    }
    return found->second.get();
}

void TAccessibleItemNodes::Follow(Controls::TControl& owner, TAccessibleItemChange change, TKey key, int count,
                                  TGone gone) {
    const auto found = NodesByOwner.find(&owner);
    if (found == NodesByOwner.end()) return;
    TNodesByKey& nodes = found->second;
    switch (change) {
        // Two rows inserted at 3: a node at 3 becomes 5, one at 2 stays.
        case TAccessibleItemChange::Inserted: MoveKeys(nodes, key, count); break;
        case TAccessibleItemChange::Deleted:
            // Two rows deleted at 3: nodes 3 and 4 are told and freed, then 5 becomes 3. The
            // release comes first, since 5 could not take a key still in use.
            ReleaseIf(nodes, gone,
                      [&](const TAccessibleItemNode& node) { return node.Key >= key && node.Key < key + count; });
            MoveKeys(nodes, key + count, -count);
            break;
        case TAccessibleItemChange::Gone:
            if (const auto at = nodes.find(key); at != nodes.end()) Release(nodes, at, gone);
            break;
        case TAccessibleItemChange::Moved:
            // Keys stay as they are after a move; a node leaves when the control no longer gives
            // its key a place.
            ReleaseIf(nodes, gone, [](const TAccessibleItemNode& node) { return !StillPlaced(node); });
            break;
        case TAccessibleItemChange::Reset:
            ReleaseIf(nodes, gone, [](const TAccessibleItemNode&) { return true; });
            break;
        case TAccessibleItemChange::Expanded:
        case TAccessibleItemChange::Changed: break;
    }
    // Erased by the control: telling a node gone may have made others and moved the table.
    if (nodes.empty()) NodesByOwner.erase(&owner);
}

void TAccessibleItemNodes::DropOwner(const Controls::TControl& owner, TGone gone) {
    const auto found = NodesByOwner.find(&owner);
    if (found == NodesByOwner.end()) return;
    ReleaseIf(found->second, gone, [](const TAccessibleItemNode&) { return true; });
    NodesByOwner.erase(&owner);
}

void TAccessibleItemNodes::Clear() {
    NodesByOwner.clear();
    // Orphans are freed nowhere else, so the bridge must have stopped before this.
    Orphans.clear();
    LiveNodes.clear();
}

std::size_t TAccessibleItemNodes::Count() { return LiveNodes.size(); }

}  // namespace Accessibility
