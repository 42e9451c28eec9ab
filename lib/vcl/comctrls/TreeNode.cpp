// Tree nodes.
#include "vcl/comctrls/TreeNode.h"

#include <algorithm>

#include "vcl/comctrls/TreeNodes.h"
#include "vcl/comctrls/TreeView.h"

namespace Comctrls {

TTreeNode::TTreeNode(TTreeNodes& owner, TTreeNode* parent, std::string text)
    : FOwner(owner), FParent(parent), FText(std::move(text)) {}

TTreeNode::~TTreeNode() = default;

// An unchanged text returns early, so the view is neither scrolled, repainted nor told.
void TTreeNode::SetText(const std::string& value) {
    if (value == FText) return;
    FText = value;
    FOwner.Changed();
}

// The hidden root is never handed out: a top-level node, whose FParent is that root, answers
// nullptr, which ends every walk up through Parent().
TTreeNode* TTreeNode::Parent() const { return FParent && !FOwner.IsRoot(FParent) ? FParent : nullptr; }

// Searches the siblings by address, so the cost grows with their number. Only the hidden root,
// which has no FParent, gets -1.
int TTreeNode::Index() const {
    if (!FParent) return -1;
    const auto& siblings = FParent->FChildren;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

TTreeNode* TTreeNode::GetNextSibling() const {
    const int at = Index();
    return FParent && at + 1 < FParent->Count() ? FParent->Item(at + 1) : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const int at = Index();
    return FParent && at > 0 ? FParent->Item(at - 1) : nullptr;
}

// Asks only about the nodes above; its own expanded flag and the scroll position play no part.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->FExpanded) return false;
    return true;
}

void TTreeNode::SetExpanded(bool value) {
    if (value == FExpanded) return;
    FExpanded = value;
    // Told after FExpanded is set, because NodeExpandedChanged reads the new state to know whether
    // this was a collapse.
    if (TTreeView* view = FOwner.Owner()) view->NodeExpandedChanged(this);
}

// With recurse the leaves get the flag too, so code that draws or describes a node tests
// HasChildren() as well.
void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (const auto& child : FChildren) child->Expand(true);
}

bool TTreeNode::Selected() const {
    const TTreeView* view = FOwner.Owner();
    return view && view->Selected() == this;
}

}  // namespace Comctrls
