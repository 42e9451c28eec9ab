// The objects a screen reader reads through ATK: the application over its forms over their
// controls, with roles, names, states, extents and actions read from each node's description.
#include <gtest/gtest.h>

#include <atk/atk.h>

#include <set>

#include "FakeTree.h"
#include "ToolkitUtil.h"

namespace {

using Testing::RunLoopTurn;
using Testing::TFakeNode;
using Testing::TFakeTree;

// Adds nothing to the fake tree; it gives these tests a suite name of their own.
struct TAtkObjects : TFakeTree {};

// Collects every state the object has, so that a comparison catches a state too many as well as
// one missing. The state set comes with a reference that belongs to the caller, so it is released
// here.
std::set<AtkStateType> StatesOf(AtkObject* object) {
    AtkStateSet* set = atk_object_ref_state_set(object);
    std::set<AtkStateType> states;
    for (int state = ATK_STATE_INVALID; state < ATK_STATE_LAST_DEFINED; ++state)
        if (atk_state_set_contains_state(set, static_cast<AtkStateType>(state)))
            states.insert(static_cast<AtkStateType>(state));
    g_object_unref(set);
    return states;
}

// Returns a borrowed pointer, good only while the table holds the object. The index must be that
// of an existing child, because a null result cannot be unreferenced.
AtkObject* ChildOf(AtkObject* object, int index) {
    AtkObject* child = atk_object_ref_accessible_child(object, index);
    g_object_unref(child);  // the table keeps it
    return child;
}

TEST_F(TAtkObjects, TheApplicationHoldsItsFormsAndAFormWhichIsAWindowHoldsItsControls) {
    AtkObject* root = Atkbridge::TAccessibleObjects::Root();
    EXPECT_EQ(atk_object_get_role(root), ATK_ROLE_APPLICATION);
    EXPECT_STREQ(atk_object_get_name(root), "FakeProgram");
    EXPECT_EQ(atk_object_get_parent(root), nullptr);
    ASSERT_EQ(atk_object_get_n_accessible_children(root), 1);

    AtkObject* form = ChildOf(root, 0);
    EXPECT_EQ(atk_object_get_role(form), ATK_ROLE_FRAME);
    EXPECT_TRUE(ATK_IS_WINDOW(form));
    EXPECT_STREQ(atk_object_get_name(form), "Buttons");
    EXPECT_EQ(atk_object_get_parent(form), root);
    EXPECT_EQ(atk_object_get_index_in_parent(form), 0);

    struct Expected {
        AtkRole Role;
        const char* Name;
        const char* Description;
    };
    const Expected children[] = {{ATK_ROLE_PUSH_BUTTON, "Open", "Opens a file"},
                                 {ATK_ROLE_TOGGLE_BUTTON, "Bold", ""},
                                 {ATK_ROLE_IMAGE, "", ""}};
    // An assertion rather than an expectation, so that the loop below never asks ChildOf for a
    // child that is not there.
    ASSERT_EQ(atk_object_get_n_accessible_children(form), 3);
    for (int i = 0; i < 3; ++i) {
        AtkObject* child = ChildOf(form, i);
        EXPECT_EQ(atk_object_get_role(child), children[i].Role) << i;
        EXPECT_STREQ(atk_object_get_name(child), children[i].Name) << i;
        EXPECT_STREQ(atk_object_get_description(child), children[i].Description) << i;
        EXPECT_EQ(atk_object_get_parent(child), form) << i;
        EXPECT_EQ(atk_object_get_index_in_parent(child), i) << i;
        EXPECT_FALSE(ATK_IS_WINDOW(child)) << i;
        // Asking a second time must give the same pointer, not a new object for the same node.
        EXPECT_EQ(ChildOf(form, i), child) << "one object per node";
    }
    // Index 3 is one past the last child. ATK is called directly because ChildOf would try to
    // release the null.
    EXPECT_EQ(atk_object_ref_accessible_child(form, 3), nullptr);
}

// One bit may stand for two states: asEnabled gives both enabled and sensitive. The toggle is
// checkable even with no bits set, so that state comes from its role.
TEST_F(TAtkObjects, StatesAreTheDescriptionsBitsInAtksNames) {
    struct Case {
        TFakeNode* Node;
        unsigned Bits;
        std::set<AtkStateType> States;
    };
    const Case cases[] = {
        {&Push, 0, {}},
        {&Push, Controls::asEnabled, {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE}},
        {&Push, Controls::asFocusable | Controls::asFocused, {ATK_STATE_FOCUSABLE, ATK_STATE_FOCUSED}},
        {&Push, Controls::asVisible | Controls::asShowing, {ATK_STATE_VISIBLE, ATK_STATE_SHOWING}},
        {&Toggle, 0, {ATK_STATE_CHECKABLE}},
        {&Toggle, Controls::asPressed | Controls::asChecked, {ATK_STATE_CHECKABLE, ATK_STATE_PRESSED, ATK_STATE_CHECKED}},
        {&Form, Controls::asActive, {ATK_STATE_ACTIVE}},
    };
    for (const Case& c : cases) {
        // The bits are assigned, not added, so rows on the same node do not build on one another.
        c.Node->States = c.Bits;
        EXPECT_EQ(StatesOf(ObjectOf(*c.Node)), c.States) << c.Node->Name << " " << c.Bits;
    }
}

// The form stands at 100, 50 on the screen and the button at 10, 10 inside it, so the button's
// screen position is 110, 60. The form is the window itself, hence 0, 0 in window coordinates; its
// parent is the application, so there its position equals the one on the screen.
TEST_F(TAtkObjects, ExtentsAreOnTheScreenInTheWindowOrInTheParent) {
    struct Case {
        TFakeNode* Node;
        AtkCoordType Coordinates;
        int X, Y;
    };
    const Case cases[] = {
        {&Push, ATK_XY_SCREEN, 110, 60}, {&Push, ATK_XY_WINDOW, 10, 10}, {&Push, ATK_XY_PARENT, 10, 10},
        {&Form, ATK_XY_SCREEN, 100, 50}, {&Form, ATK_XY_WINDOW, 0, 0},   {&Form, ATK_XY_PARENT, 100, 50},
    };
    for (const Case& c : cases) {
        gint x = 0, y = 0, width = 0, height = 0;
        atk_component_get_extents(ATK_COMPONENT(ObjectOf(*c.Node)), &x, &y, &width, &height, c.Coordinates);
        EXPECT_EQ(x, c.X) << c.Node->Name << " " << c.Coordinates;
        EXPECT_EQ(y, c.Y) << c.Node->Name << " " << c.Coordinates;
        EXPECT_EQ(width, c.Node->Width);
        EXPECT_EQ(height, c.Node->Height);
    }
    EXPECT_EQ(atk_component_get_layer(ATK_COMPONENT(ObjectOf(Form))), ATK_LAYER_WINDOW);
    EXPECT_EQ(atk_component_get_layer(ATK_COMPONENT(ObjectOf(Push))), ATK_LAYER_WIDGET);
    // The point 115, 65 lies five pixels inside the button's top left corner at 110, 60, so the
    // button must be found rather than the form.
    EXPECT_EQ(atk_component_ref_accessible_at_point(ATK_COMPONENT(ObjectOf(Form)), 115, 65, ATK_XY_SCREEN),
              ObjectOf(Push));
    // Gives back the reference that the lookup by point returned; ObjectOf names the same object.
    g_object_unref(ObjectOf(Push));
}

// The request returns true before the action has run, and the node records it only once the loop
// turns. Callers therefore cannot take a true result to mean that the click has been handled.
TEST_F(TAtkObjects, AClickIsAnsweredAtOnceAndDoneOnTheLoopsNextTurn) {
    AtkAction* push = ATK_ACTION(ObjectOf(Push));
    ASSERT_EQ(atk_action_get_n_actions(push), 1);
    EXPECT_STREQ(atk_action_get_name(push, 0), "click");
    EXPECT_EQ(atk_action_get_name(push, 1), nullptr);
    EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(ObjectOf(Picture))), 0);

    EXPECT_TRUE(atk_action_do_action(push, 0));
    EXPECT_TRUE(Push.ActionsDone.empty()) << "not inside the call that asked for it";
    RunLoopTurn();
    EXPECT_EQ(Push.ActionsDone, std::vector<int>{0});

    // Index 1 is past the button's only action, so it is refused at once.
    EXPECT_FALSE(atk_action_do_action(push, 1));
    Push.States &= ~Controls::asEnabled;
    EXPECT_FALSE(atk_action_do_action(push, 0)) << "a disabled button does nothing";
    RunLoopTurn();
    // The list still holds just the first click, which shows that neither refused request was
    // queued.
    EXPECT_EQ(Push.ActionsDone, std::vector<int>{0});
}

// Forget comes between the request and the loop's turn, so the pending click finds its node gone
// and must not reach it.
TEST_F(TAtkObjects, AClickAskedForAControlThatGoesBeforeTheNextTurnIsDropped) {
    AtkAction* toggle = ATK_ACTION(ObjectOf(Toggle));
    // The test's own reference keeps the object alive after the table lets it go, so that its name
    // and states can still be read.
    g_object_ref(toggle);
    EXPECT_TRUE(atk_action_do_action(toggle, 0));
    Atkbridge::TAccessibleObjects::Forget(&Toggle);
    RunLoopTurn();
    EXPECT_TRUE(Toggle.ActionsDone.empty());
    EXPECT_EQ(atk_object_get_name(ATK_OBJECT(toggle)), nullptr);
    // Defunct must be the only state left, since the node is no longer there to supply the others.
    EXPECT_EQ(StatesOf(ATK_OBJECT(toggle)), std::set<AtkStateType>{ATK_STATE_DEFUNCT});
    g_object_unref(toggle);
}

// The answer comes from the node's TakesFocus at the time of the call: the same button refuses
// first and accepts once the flag is set.
TEST_F(TAtkObjects, FocusIsGrabbedOnlyWhereTheTreeLetsIt) {
    EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(ObjectOf(Push))));
    Push.TakesFocus = true;
    EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(ObjectOf(Push))));
}

TEST_F(TAtkObjects, AtksRootIsTheApplicationAndTheToolkitNamesItself) {
    // Install has to come first: the root and toolkit name read below are those it puts in place.
    EXPECT_TRUE(Atkbridge::TToolkitUtil::Install());
    EXPECT_EQ(atk_get_root(), Atkbridge::TAccessibleObjects::Root());
    EXPECT_STREQ(atk_get_toolkit_name(), "ZAQ");
}

}  // namespace
