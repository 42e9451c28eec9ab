// The standard controls' roles and states as ATK names them, so a screen reader reads a window of
// them as it reads a GTK window's.
#include <gtest/gtest.h>

#include "AccessibleRoles.h"

namespace {

using Controls::TAccessibleRole;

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
        {TAccessibleRole::Unknown, ATK_ROLE_UNKNOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(Atkbridge::AtkRoleOf(static_cast<int>(c.Role)), c.Atk) << static_cast<int>(c.Role);
}

TEST(AccessibleRoles, ACheckBoxCanBeCheckedAndAGrayedOneIsIndeterminate) {
    AtkStateSet* states = atk_state_set_new();
    Atkbridge::AddAtkStates(states, static_cast<int>(TAccessibleRole::CheckBox), Controls::asIndeterminate);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_CHECKABLE));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_INDETERMINATE));
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_CHECKED));
    g_object_unref(states);
}

}  // namespace
