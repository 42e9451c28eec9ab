// The designer's component tree: the form and its components, each under the control it lies on,
// named "Name: TClass". Selecting a node selects its component through OnSelectComponent; the
// tree follows the form when told that components were added, removed or renamed.
#pragma once

#include <functional>
#include <string>

#include "vcl/comctrls/TreeView.h"
#include "vcl/forms/Form.h"

namespace Designer {

class TComponentTree : public Comctrls::TTreeView {
public:
    explicit TComponentTree(Classes::TComponent* owner);

    // The form whose components are shown (nullptr: none), all nodes expanded.
    void ShowForm(Forms::TForm* form);
    Forms::TForm* ShownForm() const { return FForm; }
    // Reads the form again after components were added, removed or renamed, keeping which nodes
    // were open and the selection where its component still is.
    void ComponentsChanged();
    // Selects the component's node without telling OnSelectComponent (the designer selected it).
    void SelectComponent(const Classes::TComponent* component);
    Classes::TComponent* SelectedComponent() const;
    Comctrls::TTreeNode* NodeOf(const Classes::TComponent* component) const;
    Classes::TComponent* ComponentOf(const Comctrls::TTreeNode* node) const;

    // The user selected a node's component.
    std::function<void(Classes::TComponent& component)> OnSelectComponent;

private:
    struct TShownNode {
        const Comctrls::TTreeNode* Node;
        Classes::TComponent* Component;
    };

    void Fill();
    void AddChildren(Comctrls::TTreeNode* node, Controls::TWinControl* parent);
    Comctrls::TTreeNode* AddNode(Comctrls::TTreeNode* parent, Classes::TComponent* component);
    void NodeChanged(System::TObject* sender);

    Forms::TForm* FForm = nullptr;
    std::vector<TShownNode> FNodes;
    bool FFilling = false;
};

}  // namespace Designer
