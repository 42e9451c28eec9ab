// The standard controls' roles and states as ATK names them, so a screen reader reads a window of
// them as it reads a GTK window's.
#include <gtest/gtest.h>

#include <vector>

#include "AccessibleRoles.h"

namespace {

using Controls::TAccessibleRole;

// Pairs each role with the ATK role expected of it, including Unknown, which has to map to ATK's
// own unknown role. A new pairing needs only a new row.
TEST(AccessibleRoles, EachControlsRoleIsTheOneAGtkWidgetOfItsKindHas) {
    struct Case {
        TAccessibleRole Role;
        AtkRole Atk;
    };
    const Case cases[] = {
        {TAccessibleRole::Label, ATK_ROLE_LABEL},
        {TAccessibleRole::Panel, ATK_ROLE_PANEL},
        {TAccessibleRole::CheckBox, ATK_ROLE_CHECK_BOX},
        {TAccessibleRole::Entry, ATK_ROLE_ENTRY},
        {TAccessibleRole::List, ATK_ROLE_LIST},
        {TAccessibleRole::ListItem, ATK_ROLE_LIST_ITEM},
        {TAccessibleRole::Tree, ATK_ROLE_TREE},
        {TAccessibleRole::TreeItem, ATK_ROLE_TREE_ITEM},
        {TAccessibleRole::PageTabList, ATK_ROLE_PAGE_TAB_LIST},
        {TAccessibleRole::PageTab, ATK_ROLE_PAGE_TAB},
        {TAccessibleRole::ComboBox, ATK_ROLE_COMBO_BOX},
        {TAccessibleRole::Unknown, ATK_ROLE_UNKNOWN},
    };
    // AtkRoleOf takes a plain int, hence the cast. The number is streamed as well because it is
    // the only thing that tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(Atkbridge::AtkRoleOf(static_cast<int>(c.Role)), c.Atk) << static_cast<int>(c.Role);
}

// Only the indeterminate bit is passed, so checkable has to come from the role itself. Checked
// must stay absent: a grayed box is neither on nor off.
TEST(AccessibleRoles, ACheckBoxCanBeCheckedAndAGrayedOneIsIndeterminate) {
    AtkStateSet* states = atk_state_set_new();
    Atkbridge::AddAtkStates(states, static_cast<int>(TAccessibleRole::CheckBox), Controls::asIndeterminate);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_CHECKABLE));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_INDETERMINATE));
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_CHECKED));
    g_object_unref(states);
}

// Collapsed has no bit of its own here: it is expected when a node is expandable but not expanded.
// A shut node passes asExpandable alone and reads collapsed, an open one adds asExpanded and does
// not, and a leaf passes 0 and shows neither state.
TEST(AccessibleRoles, ItemsAreSelectableAndANodeThatCouldOpenReadsCollapsedUntilItIsExpanded) {
    struct Case {
        const char* What;
        TAccessibleRole Role;
        unsigned Bits;
        // These name only the states that matter to the row; others go unchecked. The open node's
        // row, for instance, says nothing of selectable.
        std::vector<AtkStateType> Has, HasNot;
    };
    const Case cases[] = {
        {"a row", TAccessibleRole::ListItem, 0, {ATK_STATE_SELECTABLE}, {ATK_STATE_SELECTED}},
        {"a shut node", TAccessibleRole::TreeItem, Controls::asExpandable,
         {ATK_STATE_SELECTABLE, ATK_STATE_EXPANDABLE, ATK_STATE_COLLAPSED}, {ATK_STATE_EXPANDED}},
        {"an open node", TAccessibleRole::TreeItem, Controls::asExpandable | Controls::asExpanded,
         {ATK_STATE_EXPANDABLE, ATK_STATE_EXPANDED}, {ATK_STATE_COLLAPSED}},
        {"a leaf", TAccessibleRole::TreeItem, 0, {ATK_STATE_SELECTABLE}, {ATK_STATE_EXPANDABLE, ATK_STATE_COLLAPSED}},
        {"a multiple selection", TAccessibleRole::List, Controls::asMultiSelectable, {ATK_STATE_MULTISELECTABLE},
         {ATK_STATE_SELECTABLE}},
    };
    for (const Case& c : cases) {
        // A fresh set for each row, since AddAtkStates adds to what it is given and one row's
        // states would otherwise show up in the next.
        AtkStateSet* states = atk_state_set_new();
        Atkbridge::AddAtkStates(states, static_cast<int>(c.Role), c.Bits);
        for (AtkStateType state : c.Has) EXPECT_TRUE(atk_state_set_contains_state(states, state)) << c.What << " " << state;
        for (AtkStateType state : c.HasNot) EXPECT_FALSE(atk_state_set_contains_state(states, state)) << c.What << " " << state;
        g_object_unref(states);
    }
}

}  // namespace
