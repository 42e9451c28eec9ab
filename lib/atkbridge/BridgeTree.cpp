// The tree calls, kept for the objects that answer the bus.
#include "BridgeTree.h"

namespace Atkbridge {

namespace {
const TZaqTreeCalls* Calls = nullptr;
}  // namespace

void UseTree(const TZaqTreeCalls* tree) { Calls = tree; }

const TZaqTreeCalls& Tree() { return *Calls; }

TZaqNodeDescription DescribeNode(TZaqNode node) {
    TZaqNodeDescription description{};
    Calls->Describe(node, &description);
    return description;
}

const char* NodeText(TZaqNode node, TZaqTextPlace* place) {
    *place = {};
    // A tree of an older class library answers no text.
    return Calls->Text ? Calls->Text(node, place) : nullptr;
}

// A tree that holds no items answers no selection.
bool NodeSelects(TZaqNode node) { return Calls->SelectionCount && Calls->SelectionCount(node) >= 0; }

TZaqNode FocusedItem(TZaqNode node) { return Calls->FocusedItem ? Calls->FocusedItem(node) : nullptr; }

TZaqNode RowParent(TZaqNode node) { return Calls->RowParent ? Calls->RowParent(node) : nullptr; }

}  // namespace Atkbridge
