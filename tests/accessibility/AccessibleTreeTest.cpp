// The tree the bridge library reads: the application over its forms over their controls, each node
// described as it describes itself, its action done and its focus taken through the calls; and the
// items inside the controls (a list's rows, a tree's nodes, the tabs over their pages, a combo box's
// list), read, selected as a user selects them, made only when asked and gone with their rows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "comctrls/ChangeCounter.h"
#include "forms/FormFixture.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/accessibility/AccessibleItemNodes.h"
#include "vcl/accessibility/AccessibleTree.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/ListBox.h"

namespace {

// A control with one action, "press", which counts.
class TPressable : public Controls::TGraphicControl {
public:
    explicit TPressable(Classes::TComponent* owner) : Controls::TGraphicControl(owner) {}
    int Presses = 0;
    Controls::TAccessibleDescription DescribeAccessible() const override {
        Controls::TAccessibleDescription description = TGraphicControl::DescribeAccessible();
        description.Role = Controls::TAccessibleRole::PushButton;
        description.Actions = {"press"};
        return description;
    }
    bool DoAccessibleAction(int index) override {
        if (index != 0) return false;
        ++Presses;
        return true;
    }
};

class TAccessibleTreeFixture : public Testing::TFormFixture {
protected:
    TAccessibleTreeFixture() : Calls(Accessibility::TAccessibleTree::Calls(*Forms::Application)) {
        Form->SetCaption("Tree");
        for (TPressable*& control : Controls) {
            control = new TPressable(Form.get());
            control->SetParent(Form.get());
        }
        Controls[1]->SetBounds(30, 40, 50, 20);
        Controls[1]->SetCaption("&Second");
    }
    const TZaqTreeCalls& Calls;
    TPressable* Controls[3] = {};
};

TEST_F(TAccessibleTreeFixture, TheApplicationHoldsItsFormsAndAFormItsControlsEachKnowingItsPlace) {
    const TZaqNode root = Calls.Root();
    EXPECT_STREQ(Calls.ApplicationName(), Forms::Application->Title().c_str());
    EXPECT_EQ(Calls.Parent(root), nullptr);
    const int formIndex = Calls.IndexInParent(Form.get());
    ASSERT_GE(formIndex, 0);
    EXPECT_EQ(Calls.Child(root, formIndex), Form.get());
    EXPECT_EQ(Calls.Parent(Form.get()), root);
    ASSERT_EQ(Calls.ChildCount(Form.get()), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Calls.Child(Form.get(), i), Controls[i]);
        EXPECT_EQ(Calls.Parent(Controls[i]), Form.get());
        EXPECT_EQ(Calls.IndexInParent(Controls[i]), i);
        EXPECT_EQ(Calls.ChildCount(Controls[i]), 0);
    }
    EXPECT_EQ(Calls.Child(Form.get(), 3), nullptr);
    EXPECT_EQ(Calls.Child(Form.get(), -1), nullptr);

    auto* loose = new TPressable(nullptr);
    EXPECT_EQ(Calls.Parent(loose), nullptr) << "a control with no parent is outside the tree";
    EXPECT_EQ(Calls.IndexInParent(loose), -1);
    delete loose;
}

TEST_F(TAccessibleTreeFixture, ANodeIsDescribedAsItDescribesItselfWithItsActionsByName) {
    TZaqNodeDescription description{};
    Calls.Describe(Controls[1], &description);
    EXPECT_EQ(description.Role, static_cast<int>(Controls::TAccessibleRole::PushButton));
    EXPECT_STREQ(description.Name, "Second");
    EXPECT_EQ(description.ActionCount, 1);
    EXPECT_EQ(description.Left, FormLeft + 30);
    EXPECT_EQ(description.Top, FormTop + 40);
    EXPECT_EQ(description.Width, 50);
    EXPECT_EQ(description.Height, 20);
    EXPECT_TRUE(description.States & Controls::asEnabled);
    Calls.Describe(Form.get(), &description);
    EXPECT_STREQ(description.Name, "Tree");
    EXPECT_EQ(description.Role, static_cast<int>(Controls::TAccessibleRole::Frame));

    EXPECT_STREQ(Calls.ActionName(Controls[1], 0), "press");
    EXPECT_EQ(Calls.ActionName(Controls[1], 1), nullptr);
    EXPECT_TRUE(Calls.DoAction(Controls[1], 0));
    EXPECT_FALSE(Calls.DoAction(Controls[1], 1));
    EXPECT_EQ(Controls[1]->Presses, 1);
}

TEST_F(TAccessibleTreeFixture, FocusIsTakenOnlyByAControlThatAsksForIt) {
    EXPECT_FALSE(Calls.GrabFocus(Controls[0]));
    Controls[0]->SetTabStop(true);
    EXPECT_TRUE(Calls.GrabFocus(Controls[0]));
    EXPECT_TRUE(Controls[0]->Focused());
    EXPECT_FALSE(Calls.GrabFocus(Form.get())) << "a form is focused by its window, not by its own focus";
}

// A list of three colours, a tree of two nodes (the first holding one), two pages and a combo box
// of two sizes; their item nodes follow what the controls tell, as the running bridge has them do.
class TAccessibleItemsFixture : public Testing::TControlFixture {
protected:
    TAccessibleItemsFixture() : Calls(Accessibility::TAccessibleTree::Calls(*Forms::Application)) {
        Controls::SetAccessibleItemHook(&FollowItems);
        Gone.clear();
        List->Items()->SetText("Red\nGreen\nBlue\n");
        List->SetTabStop(true);
        List->OnClick = ListClicks.Event();
        Tree->Items()->SetText("Fruits\n\tApple\nNuts\n");
        Tree->OnChange = TreeChanges.Event();
        for (const char* caption : {"One", "Two"}) {
            auto* sheet = new Comctrls::TTabSheet(Form.get());
            sheet->SetCaption(caption);
            sheet->SetPageControl(Pages);
        }
        Pages->OnChange = PageChanges.Event();
        Combo->Items()->SetText("Small\nLarge\n");
        Combo->SetItemIndex(1);
        Combo->OnChange = ComboChanges.Event();
    }
    ~TAccessibleItemsFixture() override {
        Controls::SetAccessibleItemHook(nullptr);
        Accessibility::TAccessibleItemNodes::Clear();
    }

    static void FollowItems(Controls::TControl& control, Controls::TAccessibleItemChange change,
                            Controls::TAccessibleItems::TKey key, int count) {
        Accessibility::TAccessibleItemNodes::Follow(control, change, key, count,
                                                    [](Accessibility::TAccessibleItemNode* node) { Gone.push_back(node); });
    }
    TZaqNodeDescription Describe(TZaqNode node) const {
        TZaqNodeDescription description{};
        Calls.Describe(node, &description);
        return description;
    }
    std::string NameOf(TZaqNode node) const { return Describe(node).Name; }
    std::vector<std::string> ChildNames(TZaqNode node) const {
        std::vector<std::string> names;
        for (int i = 0; i < Calls.ChildCount(node); ++i) names.push_back(NameOf(Calls.Child(node, i)));
        return names;
    }

    static inline std::vector<void*> Gone;
    const TZaqTreeCalls& Calls;
    Stdctrls::TListBox* List = Place<Stdctrls::TListBox>(4, 4, 90, 60);
    Comctrls::TTreeView* Tree = Place<Comctrls::TTreeView>(100, 4, 90, 60);
    Comctrls::TPageControl* Pages = Place<Comctrls::TPageControl>(4, 70, 120, 70);
    Stdctrls::TComboBox* Combo = Place<Stdctrls::TComboBox>(130, 70, 60, 20);
    Testing::TChangeCounter ListClicks, TreeChanges, PageChanges, ComboChanges;
};

TEST_F(TAccessibleItemsFixture, ItemsAreTheirControlsChildrenWithRolesNamesAndStates) {
    List->SetItemIndex(1);
    ASSERT_TRUE(Form->Focus().SetFocused(List));
    const TZaqNode comboList = Calls.Child(Combo, 0);
    using Controls::TAccessibleRole;
    struct Case {
        const char* What;
        TZaqNode Control;
        int Index;
        TAccessibleRole Role;
        const char* Name;
        unsigned Has, HasNot;
    } const cases[] = {
        {"a list's row", List, 0, TAccessibleRole::ListItem, "Red", Controls::asShowing | Controls::asFocusable,
         Controls::asSelected | Controls::asFocused},
        {"the list's chosen row", List, 1, TAccessibleRole::ListItem, "Green",
         Controls::asSelected | Controls::asFocused | Controls::asShowing, 0},
        {"a tree's node that opens", Tree, 0, TAccessibleRole::TreeItem, "Fruits",
         Controls::asExpandable | Controls::asShowing, Controls::asExpanded | Controls::asSelected},
        {"a tree's shown node", Tree, 1, TAccessibleRole::TreeItem, "Nuts", Controls::asShowing, Controls::asExpandable},
        {"the shown page's tab", Pages, 0, TAccessibleRole::PageTab, "One", Controls::asSelected | Controls::asShowing, 0},
        {"another tab", Pages, 1, TAccessibleRole::PageTab, "Two", Controls::asShowing, Controls::asSelected},
        {"a combo box's list", Combo, 0, TAccessibleRole::List, "", Controls::asEnabled, Controls::asShowing},
        {"its chosen item", comboList, 1, TAccessibleRole::ListItem, "Large", Controls::asSelected, Controls::asShowing},
    };
    for (const Case& c : cases) {
        const TZaqNode item = Calls.Child(c.Control, c.Index);
        ASSERT_NE(item, nullptr) << c.What;
        const TZaqNodeDescription description = Describe(item);
        EXPECT_EQ(description.Role, static_cast<int>(c.Role)) << c.What;
        EXPECT_STREQ(description.Name, c.Name) << c.What;
        EXPECT_EQ(description.States & c.Has, c.Has) << c.What;
        EXPECT_EQ(description.States & c.HasNot, 0u) << c.What;
        EXPECT_EQ(Calls.Parent(item), c.Control) << c.What;
        EXPECT_EQ(Calls.IndexInParent(item), c.Index) << c.What;
        EXPECT_EQ(Calls.Child(c.Control, c.Index), item) << c.What << ": asked again, the same node";
        EXPECT_EQ(Calls.Text(item, nullptr), nullptr) << c.What << ": an item holds no text";
    }
    EXPECT_EQ(ChildNames(List), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(ChildNames(comboList), (std::vector<std::string>{"Small", "Large"}));
    const Types::TRect row = List->ItemRect(1);
    const TZaqNodeDescription green = Describe(Calls.Child(List, 1));
    EXPECT_EQ(green.Left, FormLeft + List->Left() + row.Left);
    EXPECT_EQ(green.Top, FormTop + List->Top() + row.Top);
    EXPECT_EQ(green.Height, row.Height()) << "a row is placed where it shows";

    const TZaqNode tab = Calls.Child(Pages, 1);
    ASSERT_EQ(Calls.ChildCount(tab), 1);
    EXPECT_EQ(Calls.Child(tab, 0), Pages->Pages(1)) << "a tab holds its page";
    EXPECT_EQ(Calls.Parent(Pages->Pages(1)), tab);
    EXPECT_EQ(Calls.IndexInParent(Pages->Pages(1)), 0);
}

TEST_F(TAccessibleItemsFixture, SelectingThroughTheCallsGoesTheUsersWayAndTellsTheirHandlers) {
    struct Case {
        const char* What;
        TZaqNode Selecting;
        int Index, Other;
        Testing::TChangeCounter& Told;
        std::function<std::string()> Chosen;
        const char* Expected;
    } const cases[] = {
        {"a list's row", List, 2, 0, ListClicks, [&] { return std::to_string(List->ItemIndex()); }, "2"},
        {"a tree's node", Tree, 1, 0, TreeChanges, [&] { return Tree->Selected()->Text(); }, "Nuts"},
        {"a tab", Pages, 1, 0, PageChanges, [&] { return std::string(Pages->ActivePage()->Caption()); }, "Two"},
        {"a combo box's item", Combo, 0, 1, ComboChanges, [&] { return std::string(Combo->GetText()); }, "Small"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Calls.SelectItem(c.Selecting, c.Index, true)) << c.What;
        EXPECT_EQ(c.Chosen(), c.Expected) << c.What;
        EXPECT_EQ(c.Told.Count, 1) << c.What << ": its handler heard the choice once";
        EXPECT_EQ(Calls.SelectionCount(c.Selecting), 1) << c.What;
        EXPECT_TRUE(Calls.ItemSelected(c.Selecting, c.Index)) << c.What;
        EXPECT_FALSE(Calls.ItemSelected(c.Selecting, c.Other)) << c.What;
        const TZaqNode selected = Calls.SelectedItem(c.Selecting, 0);
        ASSERT_NE(selected, nullptr) << c.What;
        EXPECT_EQ(Calls.IndexInParent(selected), c.Index) << c.What;
        EXPECT_FALSE(Calls.SelectItem(c.Selecting, c.Index, false)) << c.What << ": one choice stays chosen";
        EXPECT_FALSE(Calls.SelectItem(c.Selecting, 99, true)) << c.What << ": past the items";
    }
    EXPECT_EQ(Calls.SelectionCount(Form.get()), -1) << "a form selects no items";
    EXPECT_EQ(Calls.SelectionCount(Calls.Child(List, 0)), -1) << "nor does a row";

    List->SetMultiSelect(true);
    EXPECT_TRUE(Describe(List).States & Controls::asMultiSelectable);
    EXPECT_TRUE(Calls.SelectItem(List, 0, true));
    EXPECT_EQ(Calls.SelectionCount(List), 2) << "a multiple selection grows";
    EXPECT_TRUE(Calls.SelectItem(List, 2, false));
    EXPECT_EQ(Calls.SelectionCount(List), 1);
    EXPECT_STREQ(Describe(Calls.SelectedItem(List, 0)).Name, "Red");
}

TEST_F(TAccessibleItemsFixture, TheFocusedItemIsTheCaretOfTheControlWithTheFocus) {
    List->SetItemIndex(2);
    EXPECT_EQ(Calls.FocusedItem(List), nullptr) << "not while the list is without the focus";
    ASSERT_TRUE(Form->Focus().SetFocused(List));
    EXPECT_EQ(Calls.FocusedItem(List), Calls.Child(List, 2));
    ASSERT_TRUE(Calls.GrabFocus(Calls.Child(Tree, 1)));
    EXPECT_TRUE(Tree->Focused()) << "an item takes the focus as a click on it does";
    EXPECT_EQ(Tree->Selected()->Text(), "Nuts");
    EXPECT_EQ(TreeChanges.Count, 1);
    EXPECT_EQ(Calls.FocusedItem(Tree), Calls.Child(Tree, 1));
    EXPECT_EQ(Calls.FocusedItem(List), nullptr);
}

TEST_F(TAccessibleItemsFixture, ATreeNodeOpensAndATabShowsItsPageByTheirActions) {
    const TZaqNode fruits = Calls.Child(Tree, 0);
    EXPECT_STREQ(Calls.ActionName(fruits, 0), "expand or contract");
    EXPECT_TRUE(Calls.DoAction(fruits, 0));
    EXPECT_TRUE(Describe(fruits).States & Controls::asExpanded);
    EXPECT_EQ(ChildNames(Tree), (std::vector<std::string>{"Fruits", "Apple", "Nuts"})) << "its child shows below it";
    EXPECT_EQ(Describe(Calls.Child(Tree, 2)).ActionCount, 0) << "a node with no children has nothing to open";
    EXPECT_EQ(Calls.RowParent(Calls.Child(Tree, 1)), fruits) << "a child's row hangs from its parent's";
    EXPECT_EQ(Calls.RowParent(fruits), Tree) << "a top row from the tree";
    EXPECT_EQ(Calls.RowParent(Calls.Child(List, 0)), nullptr) << "a list's rows from none";

    const TZaqNode two = Calls.Child(Pages, 1);
    EXPECT_STREQ(Calls.ActionName(two, 0), "click");
    EXPECT_TRUE(Calls.DoAction(two, 0));
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    EXPECT_EQ(PageChanges.Count, 1);
}

TEST_F(TAccessibleItemsFixture, AnItemsNodeFollowsItsRowAndLeavesWithIt) {
    const TZaqNode blue = Calls.Child(List, 2);
    List->Items()->Delete(0);
    EXPECT_STREQ(Describe(blue).Name, "Blue") << "a row's node moves with the row";
    EXPECT_EQ(Calls.IndexInParent(blue), 1);
    List->Items()->Insert(0, "Black");
    EXPECT_EQ(Calls.IndexInParent(blue), 2);
    List->Items()->Delete(2);
    EXPECT_EQ(Gone, std::vector<void*>{blue}) << "a deleted row's node is told gone";
    EXPECT_EQ(Accessibility::TAccessibleItemNodes::Find(blue), nullptr);

    ASSERT_TRUE(Calls.DoAction(Calls.Child(Tree, 0), 0));
    const TZaqNode apple = Calls.Child(Tree, 1);
    ASSERT_STREQ(Describe(apple).Name, "Apple");
    const std::size_t goneBefore = Gone.size();
    Tree->Items()->AddChild(nullptr, "Seeds");
    EXPECT_EQ(Gone.size(), goneBefore) << "a node added leaves the others' rows be";
    EXPECT_EQ(Calls.IndexInParent(apple), 1);
    Tree->Items()->GetFirstNode()->Collapse();
    EXPECT_EQ(Gone.back(), apple) << "a node a collapse hides leaves the rows";

    const TZaqNode one = Calls.Child(Pages, 0);
    delete Pages->Pages(0);
    EXPECT_EQ(Gone.back(), one) << "a tab goes with its page";
    EXPECT_EQ(ChildNames(Pages), std::vector<std::string>{"Two"});

    const TZaqNode large = Calls.Child(Calls.Child(Combo, 0), 1);
    Combo->Items()->Delete(1);
    EXPECT_EQ(Gone.back(), large) << "a combo box's item too";

    // Rows that go while the items are updated are told once, when the update ends.
    const TZaqNode black = Calls.Child(List, 0);
    List->Items()->BeginUpdate();
    List->Items()->Clear();
    EXPECT_EQ(Describe(black).Role, static_cast<int>(Controls::TAccessibleRole::Unknown))
        << "read in between, a row that went reads as nothing";
    EXPECT_EQ(Calls.IndexInParent(black), -1);
    List->Items()->EndUpdate();
    EXPECT_EQ(Gone.back(), black);
}

TEST_F(TAccessibleItemsFixture, AHundredThousandRowsAreCountedAndReadWhereTheyShowMakingNodesForThoseAskedOnly) {
    constexpr int Rows = 100000;
    List->Items()->BeginUpdate();
    for (int i = 0; i < Rows; ++i) List->Items()->Add("Row " + std::to_string(i));
    List->Items()->EndUpdate();
    List->SetItemIndex(Rows + 2);
    ASSERT_EQ(Calls.ChildCount(List), Rows + 3);
    EXPECT_EQ(Calls.SelectionCount(List), 1);
    EXPECT_TRUE(Calls.ItemSelected(List, Rows + 2));
    EXPECT_EQ(Accessibility::TAccessibleItemNodes::Count(), 0u) << "counting and asking of the selection make none";
    const int top = List->TopIndex(), shown = List->VisibleRows();
    EXPECT_GT(top, 0);
    for (int i = top; i < top + shown; ++i) {
        EXPECT_TRUE(Describe(Calls.Child(List, i)).States & Controls::asShowing) << i;
    }
    EXPECT_FALSE(Describe(Calls.Child(List, 0)).States & Controls::asShowing) << "a row out of view does not show";
    EXPECT_EQ(Accessibility::TAccessibleItemNodes::Count(), static_cast<std::size_t>(shown + 1));
    List->Items()->Clear();
    EXPECT_EQ(Accessibility::TAccessibleItemNodes::Count(), 0u) << "cleared, every row's node is gone";
    EXPECT_EQ(Gone.size(), static_cast<std::size_t>(shown + 1));
}

}  // namespace
