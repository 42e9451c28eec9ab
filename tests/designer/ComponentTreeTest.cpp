// The component tree over a form file: the form's components nested by parent, selection by click
// and keys told to the designer, and the tree kept in step with added, removed and renamed ones.
#include <gtest/gtest.h>

#include "ComponentTree.h"
#include "FormDesigner.h"
#include "InspectorFixture.h"
#include "vcl/comctrls/TreeNode.h"
#include "vcl/comctrls/TreeNodes.h"
#include "vcl/stdctrls/Button.h"

namespace {

// Shows the fixture's form in a component tree and records each component name the tree reports
// through OnSelectComponent. Tests act on the tree by clicks and keys, or change the form behind
// it and then call ComponentsChanged, and compare its outline as text. The callback is set before
// ShowForm, so a report made while the tree is filled would be recorded too and break the exact
// lists expected later.
struct TComponentTreeFixture : Testing::TDesignerFixture {
    Designer::TComponentTree* Tree = nullptr;
    std::vector<std::string> Selected;  // as told to the designer

    TComponentTreeFixture() {
        Tree = new Designer::TComponentTree(Host.get());
        Tree->SetParent(Host.get());
        Tree->SetBounds(0, 0, 260, 300);
        Tree->OnSelectComponent = [this](Classes::TComponent& component) { Selected.push_back(component.Name()); };
        Tree->ShowForm(&File->Form());
        Forms::Application->PaintPendingForms();
    }
    // The nodes as text, indented by level.
    std::string Outline() const {
        std::string text;
        // GetNext goes from a node to its children before its siblings, and into closed nodes too:
        // Inner is still listed after Panel1 is collapsed.
        for (Comctrls::TTreeNode* n = Tree->Items()->GetFirstNode(); n; n = Tree->Items()->GetNext(n))
            text += std::string(static_cast<std::size_t>(n->Level()) * 2, ' ') + n->Text() + "\n";
        return text;
    }
    void ClickNode(const std::string& name) {
        Comctrls::TTreeNode* node = Tree->NodeOf(&Component(name));
        // ASSERT leaves only this helper when the node is missing; the calling test runs on.
        ASSERT_NE(node, nullptr) << name;
        const Types::TRect r = Tree->TextRect(node);
        Click(*Tree, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
};

TEST_F(TComponentTreeFixture, TheFormsComponentsAreNestedByParent) {
    EXPECT_EQ(Outline(),
              "Form1: TForm\n"
              "  OkButton: TButton\n"
              "  Panel1: TPanel\n"
              "    Inner: TButton\n"
              "  Image1: TImage\n");
}

TEST_F(TComponentTreeFixture, SelectingANodeSelectsItsComponentByPointerAndKeys) {
    ClickNode("Inner");
    ClickNode("Form1");
    EXPECT_EQ(Selected, (std::vector<std::string>{"Inner", "Form1"}));
    Press(Messages::VK_DOWN);
    // Form1 is the first node, so Down lands on OkButton just below it, and the key is reported as
    // a click is.
    EXPECT_EQ(Selected.back(), "OkButton");
    // The designer selecting a component shows it without being told back.
    Tree->SelectComponent(&Component("Image1"));
    EXPECT_EQ(Tree->SelectedComponent(), &Component("Image1"));
    // The three are Inner, Form1 and OkButton; selecting Image1 from code added none.
    EXPECT_EQ(Selected.size(), 3u);
}

TEST_F(TComponentTreeFixture, TheTreeFollowsComponentsAddedRemovedAndRenamed) {
    Tree->NodeOf(&Component("Panel1"))->Collapse();
    Tree->SelectComponent(&Component("Image1"));
    std::vector<std::string> warnings;
    Designer::TPlacement placement;
    placement.ClassName = "TButton";
    placement.Name = "Later";
    Designer::TFormDesigner::Place(*File, placement, warnings);
    auto& panel = static_cast<Controls::TWinControl&>(Component("Panel1"));
    // Place puts Later on the form; the new parent moves its node under the closed Panel1.
    static_cast<Controls::TControl&>(Component("Later")).SetParent(&panel);
    Component("OkButton").SetName("Okay");
    Designer::TFormDesigner::Delete(*File, "Image1");
    // One call brings in the addition, the new parent, the new name and the deletion together.
    Tree->ComponentsChanged();
    EXPECT_EQ(Outline(),
              "Form1: TForm\n"
              "  Okay: TButton\n"
              "  Panel1: TPanel\n"
              "    Inner: TButton\n"
              "    Later: TButton\n");
    EXPECT_FALSE(Tree->NodeOf(&Component("Panel1"))->Expanded()) << "a closed node stays closed";
    EXPECT_EQ(Tree->Selected(), nullptr) << "the selected component is gone";
    // Neither selecting from code nor losing the selected component is reported.
    EXPECT_TRUE(Selected.empty());
}

}  // namespace
