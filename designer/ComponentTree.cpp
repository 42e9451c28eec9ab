// The component tree's nodes, read from the form's components and their parents.
#include "ComponentTree.h"

#include <algorithm>
#include <set>

#include "vcl/comctrls/TreeNode.h"
#include "vcl/comctrls/TreeNodes.h"

namespace Designer {

namespace {

// Mirrors a form as a tree: controls are nested by parent, and the form's other components sit
// directly under the root. Fill rebuilds all nodes and records each with its component in FNodes,
// the table that lookups in both directions search. While FFilling is set, NodeChanged stays
// silent, so only selections made outside Fill and SelectComponent reach OnSelectComponent.
// ComponentsChanged saves the open nodes and the selection, refills, then restores them.
std::string NodeText(const Classes::TComponent& component) {
    return (component.Name().empty() ? "(unnamed)" : component.Name()) + ": " + component.ClassName();
}

}  // namespace

TComponentTree::TComponentTree(Classes::TComponent* owner) : Comctrls::TTreeView(owner) {
    SetHint("Components");
    OnChange = System::TNotifyEvent(this, &TComponentTree::NodeChanged);
}

void TComponentTree::ShowForm(Forms::TForm* form) {
    // The pointer is kept and read again by ComponentsChanged, so show another form or nullptr
    // before this one is freed.
    FForm = form;
    Fill();
    for (Comctrls::TTreeNode* node = Items()->GetFirstNode(); node; node = Items()->GetNext(node)) node->Expand(false);
}

void TComponentTree::ComponentsChanged() {
    // Components, not nodes, are remembered, because Fill discards every node. This must be
    // gathered before the call.
    std::set<const Classes::TComponent*> expanded;
    for (const TShownNode& shown : FNodes)
        if (shown.Node->Expanded()) expanded.insert(shown.Component);
    const Classes::TComponent* selected = SelectedComponent();
    Fill();
    // The root is opened in any case; a component that is new since the last reading starts
    // closed.
    for (const TShownNode& shown : FNodes)
        if (expanded.contains(shown.Component) || !shown.Node->Parent())
            const_cast<Comctrls::TTreeNode*>(shown.Node)->Expand(false);
    // If the component has gone, NodeOf gives null and the selection is cleared without telling
    // OnSelectComponent.
    SelectComponent(selected);
}

// A component freed since the last reading is no longer among the form's: pointers are compared
// only against the components the form holds now.
void TComponentTree::Fill() {
    // The old value is put back at the end rather than false, so a nested call does not end the
    // silence early.
    const bool filling = std::exchange(FFilling, true);
    FNodes.clear();
    Items()->Clear();
    if (FForm) {
        Comctrls::TTreeNode* root = AddNode(nullptr, FForm);
        AddChildren(root, FForm);
        for (int i = 0; i < FForm->ComponentCount(); ++i) {
            Classes::TComponent* component = FForm->Components(i);
            // Controls were already reached through their parents; adding them here would show
            // them twice.
            if (!dynamic_cast<Controls::TControl*>(component)) AddNode(root, component);
        }
    }
    FFilling = filling;
}

void TComponentTree::AddChildren(Comctrls::TTreeNode* node, Controls::TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        Controls::TControl* control = parent->Controls(i);
        // Skipping a control also leaves out whatever lies on it.
        if (control->Owner() != FForm) continue;  // a control's own parts, such as a scroll box's bars
        Comctrls::TTreeNode* child = AddNode(node, control);
        if (auto* container = dynamic_cast<Controls::TWinControl*>(control)) AddChildren(child, container);
    }
}

Comctrls::TTreeNode* TComponentTree::AddNode(Comctrls::TTreeNode* parent, Classes::TComponent* component) {
    Comctrls::TTreeNode* node = Items()->AddChild(parent, NodeText(*component));
    // Every node is made here, which keeps FNodes complete for NodeOf and ComponentOf.
    FNodes.push_back({node, component});
    return node;
}

void TComponentTree::SelectComponent(const Classes::TComponent* component) {
    const bool filling = std::exchange(FFilling, true);
    SetSelected(NodeOf(component));
    FFilling = filling;
}

Classes::TComponent* TComponentTree::SelectedComponent() const { return ComponentOf(Selected()); }

Comctrls::TTreeNode* TComponentTree::NodeOf(const Classes::TComponent* component) const {
    if (!component) return nullptr;
    const auto found = std::find_if(FNodes.begin(), FNodes.end(),
                                    [&](const TShownNode& shown) { return shown.Component == component; });
    return found == FNodes.end() ? nullptr : const_cast<Comctrls::TTreeNode*>(found->Node);
}

Classes::TComponent* TComponentTree::ComponentOf(const Comctrls::TTreeNode* node) const {
    // A null node, as when nothing is selected, matches no entry and gives null.
    const auto found =
        std::find_if(FNodes.begin(), FNodes.end(), [&](const TShownNode& shown) { return node && shown.Node == node; });
    return found == FNodes.end() ? nullptr : found->Component;
}

void TComponentTree::NodeChanged(System::TObject*) {
    if (FFilling) return;
    // A cleared selection has no component and is not reported.
    if (Classes::TComponent* component = SelectedComponent(); component && OnSelectComponent)
        OnSelectComponent(*component);
}

}  // namespace Designer
