// A tree of nodes in a sunken field: expanded and collapsed by a click on a node's button, a
// double click on its text and the keys (+, -, Left, Right), selected by clicks and the arrows;
// a vertical scroll bar at its right edge while the shown nodes exceed the rows in view.
#pragma once

#include <memory>
#include <vector>

#include "vcl/comctrls/TreeNodes.h"
#include "vcl/controls/AccessibleItems.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/stdctrls/ScrollBarTracker.h"

namespace Comctrls {

/// A tree of TTreeNode items that can be expanded, collapsed and selected.
class TTreeView : public Controls::TCustomControl, public Controls::TAccessibleItems {
    ZAQ_DECLARE_CLASS(TTreeView)
public:
    // The width of its scroll bar, as the list box's.
    static constexpr int ScrollBarWidth = 16;

    explicit TTreeView(Classes::TComponent* owner);
    ~TTreeView() override;

    TTreeNodes* Items() const { return FItems.get(); }
    void SetItems(TTreeNodes* value) { FItems->Assign(value); }
    // The selected node; nullptr when none. Setting it shows it and tells OnChange.
    TTreeNode* Selected() const { return FSelected; }
    void SetSelected(TTreeNode* node);

    int Indent() const { return FIndent; }
    void SetIndent(int value);  // at least 1
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool value);

    // After the selection changed.
    System::TNotifyEvent OnChange;
    System::TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(System::TNotifyEvent e) { OnChange = e; }

    // The nodes shown, top to bottom (those whose parents are all expanded), and their height.
    std::vector<TTreeNode*> VisibleNodes() const;
    int ItemHeight() const;
    // The first row shown.
    int TopRow() const { return FTopRow; }
    // A node's row, its expand button and its text, in client coordinates; empty when not shown.
    Types::TRect RowRect(const TTreeNode* node) const;
    Types::TRect ButtonRect(const TTreeNode* node) const;
    Types::TRect TextRect(const TTreeNode* node) const;
    TTreeNode* NodeAt(Types::TPoint point) const;
    // Whether the shown nodes exceed the rows in view, and the bar's parts when they do.
    bool ScrollBarShown() const;
    Stdctrls::TScrollBarParts ScrollBarParts() const;

    // What a screen reader reads of one node, as an item of this tree.
    Controls::TAccessibleDescription DescribeNode(const TTreeNode* node) const;

    // Told by the nodes.
    void NodesChanged();
    void NodeExpandedChanged(TTreeNode* node);
    void NodeDeleting(TTreeNode* node);

    void Dispatch(Messages::TMessage& message) override;
    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
    // The nodes shown, top to bottom, as one level of items keyed by the nodes' addresses.
    Controls::TAccessibleItems* AccessibleItems() override { return this; }
    int AccessibleItemCount(TKey parent) const override;
    TKey AccessibleItemAt(TKey parent, int index) const override;
    bool AccessibleItemPlace(TKey key, TKey& parent, int& index) const override;
    Controls::TAccessibleDescription DescribeAccessibleItem(TKey key) const override;
    bool DoAccessibleItemAction(TKey key, int action) override;
    bool AccessibleItemRowParent(TKey key, TKey& parent) const override;
    int AccessibleSelectionCount() const override { return FSelected ? 1 : 0; }
    int AccessibleSelectedIndex(int nth) const override;
    bool SelectAccessibleItem(int index, bool selected) override;
    bool AccessibleFocusedItem(TKey& key) const override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    static TKey KeyOf(const TTreeNode* node) { return reinterpret_cast<TKey>(node); }
    // The shown node of that key; nullptr when none is, found by address alone so that a deleted
    // node's key is never read through.
    TTreeNode* ShownNodeOf(TKey key, int* row = nullptr) const;
    // The rows below a node (and the node's own, with `itself`) leave the items: deleted or hidden.
    void AnnounceNodesGone(const TTreeNode* node, bool itself);
    int VisibleRows() const;
    // Right of the rows: the border, and the scroll bar when shown.
    int RowsRight() const;
    // A press on the shown bar: true when it took one of its parts.
    bool PressScrollBar(Types::TPoint point);
    Types::TRect Mirrored(const Types::TRect& rect) const;
    // Mirrored in `width`, for the many dots of a row's lines that share one.
    Types::TRect MirroredIn(const Types::TRect& rect, int width) const;
    void ScrollInView(const TTreeNode* node);
    void ScrollBy(int rows);
    void ScrollTo(int top);
    void WMKeyDown(Messages::TWMKey& message);
    void WMChar(Messages::TWMKey& message);
    void WMLButtonDblClk(Messages::TWMMouse& message);
    // The user's move of the selection: it takes the node, then tells OnChange.
    void Select(TTreeNode* node);
    void PaintNode(Graphics::TCanvas& canvas, const TTreeNode* node, int row);
    void PaintLines(Graphics::TCanvas& canvas, const TTreeNode* node, const Types::TRect& row);
    void PaintButton(Graphics::TCanvas& canvas, const TTreeNode* node);

    std::unique_ptr<TTreeNodes> FItems;
    Stdctrls::TScrollBarTracker FTracker;
    TTreeNode* FSelected = nullptr;
    int FTopRow = 0;
    int FIndent = 19;
    bool FShowButtons = true;
    bool FShowLines = true;
    bool FShowRoot = true;
};

}  // namespace Comctrls
