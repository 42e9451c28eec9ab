// A tree view's nodes as a screen reader reads them: the rows shown, top to bottom, as tree items
// keyed by the nodes' addresses, each with its level's expand state and the one action that opens
// or closes it.
#include <algorithm>

#include "vcl/comctrls/TreeView.h"

namespace Comctrls {

TTreeNode* TTreeView::ShownNodeOf(TKey key, int* row) const {
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    const auto it = std::find_if(nodes.begin(), nodes.end(), [key](const TTreeNode* n) { return KeyOf(n) == key; });
    if (it == nodes.end()) return nullptr;
    if (row) *row = static_cast<int>(it - nodes.begin());
    return *it;
}

int TTreeView::AccessibleItemCount(TKey parent) const {
    return parent == TopLevel ? static_cast<int>(VisibleNodes().size()) : 0;
}

Controls::TAccessibleItems::TKey TTreeView::AccessibleItemAt(TKey, int index) const {
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    return KeyOf(nodes.at(static_cast<std::size_t>(index)));
}

bool TTreeView::AccessibleItemPlace(TKey key, TKey& parent, int& index) const {
    if (!ShownNodeOf(key, &index)) return false;
    parent = TopLevel;
    return true;
}

Controls::TAccessibleDescription TTreeView::DescribeAccessibleItem(TKey key) const {
    const TTreeNode* node = ShownNodeOf(key);
    return node ? DescribeNode(node) : Controls::TAccessibleDescription{};
}

bool TTreeView::DoAccessibleItemAction(TKey key, int action) {
    TTreeNode* node = ShownNodeOf(key);
    if (!node || action != 0 || !node->HasChildren() || !Enabled()) return false;
    node->SetExpanded(!node->Expanded());
    return true;
}

bool TTreeView::AccessibleItemRowParent(TKey key, TKey& parent) const {
    const TTreeNode* node = ShownNodeOf(key);
    if (!node) return false;
    parent = node->Parent() ? KeyOf(node->Parent()) : TopLevel;
    return true;
}

int TTreeView::AccessibleSelectedIndex(int nth) const {
    int row = -1;
    if (nth == 0 && FSelected) ShownNodeOf(KeyOf(FSelected), &row);
    return row;
}

bool TTreeView::SelectAccessibleItem(int index, bool selected) {
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    if (index < 0 || index >= static_cast<int>(nodes.size()) || !Enabled()) return false;
    TTreeNode* node = nodes[static_cast<std::size_t>(index)];
    // A tree's selection is moved, never emptied, as a user's click cannot empty it.
    if (!selected) return node != FSelected;
    Select(node);
    return true;
}

bool TTreeView::AccessibleFocusedItem(TKey& key) const {
    if (!Focused() || !FSelected) return false;
    key = KeyOf(FSelected);
    return true;
}

}  // namespace Comctrls
