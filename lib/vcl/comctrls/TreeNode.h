// A node of a tree view: its text, its children in order and whether they are shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Comctrls {

class TTreeNodes;

/// A node of a TTreeView: text, children and the expanded state; created through TTreeNodes.
class TTreeNode {
public:
    TTreeNode(TTreeNodes& owner, TTreeNode* parent, std::string text);
    ~TTreeNode();
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    // The node it is a child of; nullptr for a top-level node.
    TTreeNode* Parent() const;
    int Count() const { return static_cast<int>(FChildren.size()); }
    TTreeNode* Item(int index) const { return FChildren.at(static_cast<std::size_t>(index)).get(); }
    bool HasChildren() const { return !FChildren.empty(); }
    // Its place among its parent's children, and how deep it stands (top-level nodes: 0).
    int Index() const;
    int Level() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // Every node above it is expanded.
    bool IsVisible() const;

    bool Expanded() const { return FExpanded; }
    // Collapsing a node that holds the selection selects the node.
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse() { SetExpanded(false); }

    bool Selected() const;
    TTreeNodes& Owner() const { return FOwner; }

private:
    friend class TTreeNodes;

    TTreeNodes& FOwner;
    TTreeNode* FParent;  // the owner's hidden root for top-level nodes
    std::string FText;
    bool FExpanded = false;
    std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

}  // namespace Comctrls
