// The tree the bridge library reads: the application over its forms over their controls, each node
// described as it describes itself, its action done and its focus taken through the calls.
#include <gtest/gtest.h>

#include <cstring>

#include "forms/FormFixture.h"
#include "vcl/accessibility/AccessibleTree.h"
#include "vcl/controls/GraphicControl.h"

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

}  // namespace
