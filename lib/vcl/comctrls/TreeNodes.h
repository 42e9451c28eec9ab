// The nodes of a tree view, and their stored form. A form file keeps them as one string, Text:
// a line for each node, in order, each indented by one tab more than its parent's line (top-level
// lines by none), lines ended by line feeds. A line indented deeper than one level below the line
// before, or deeper than MaxDepth, is refused.
#pragma once

#include <string>

#include "rtl/Persistent.h"
#include "vcl/comctrls/TreeNode.h"

namespace Comctrls {

class TTreeView;

/// The nodes of a TTreeView: adds, deletes, finds them, and reads and writes their stored text.
class TTreeNodes : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TTreeNodes)
public:
    // Nodes a form file may hold, the length of one line and how deep a node may stand: more is
    // refused (walking a deeper chain of nodes would take the stack with it).
    static constexpr std::size_t MaxNodes = 100000, MaxLineLength = 4096, MaxDepth = 100;

    explicit TTreeNodes(TTreeView* view);
    ~TTreeNodes() override;

    TTreeView* Owner() const { return FView; }
    // All nodes, at every level.
    int Count() const { return FCount; }
    int RootCount() const { return FRoot.Count(); }
    TTreeNode* Root(int index) const { return FRoot.Item(index); }
    TTreeNode* GetFirstNode() const { return FRoot.HasChildren() ? FRoot.Item(0) : nullptr; }
    // The node after this one in reading order (children first), or nullptr.
    TTreeNode* GetNext(const TTreeNode* node) const;

    // Adds a node after the last child of parent (nullptr: at the top level).
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* Add(const std::string& text) { return AddChild(nullptr, text); }
    // Frees the node with its children.
    void Delete(TTreeNode* node);
    void Clear();

    // The stored form; SetText raises EConvertError naming the line, and changes nothing then.
    std::string Text() const;
    void SetText(const std::string& text);
    bool IsTextStored() const { return FCount > 0; }

    void Assign(const Classes::TPersistent* source) override;

private:
    friend class TTreeNode;

    bool IsRoot(const TTreeNode* node) const { return node == &FRoot; }
    void Changed();

    TTreeView* FView;
    TTreeNode FRoot;
    int FCount = 0;
};

}  // namespace Comctrls
