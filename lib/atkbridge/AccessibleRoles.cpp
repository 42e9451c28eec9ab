// Roles and states as ATK names them.
#include "AccessibleRoles.h"

namespace Atkbridge {

namespace {

// One bit of a description and one ATK state it stands for. A bit may have several rows.
struct TStateOfBit {
    unsigned Bit;
    AtkStateType State;
};

// Enabled is told twice, as toolkits do: screen readers read "sensitive" for whether it reacts.
constexpr TStateOfBit StatesOfBits[] = {
    {Controls::asEnabled, ATK_STATE_ENABLED},     {Controls::asEnabled, ATK_STATE_SENSITIVE},
    {Controls::asFocusable, ATK_STATE_FOCUSABLE}, {Controls::asFocused, ATK_STATE_FOCUSED},
    {Controls::asShowing, ATK_STATE_SHOWING},     {Controls::asVisible, ATK_STATE_VISIBLE},
    {Controls::asPressed, ATK_STATE_PRESSED},     {Controls::asChecked, ATK_STATE_CHECKED},
    {Controls::asActive, ATK_STATE_ACTIVE},       {Controls::asIndeterminate, ATK_STATE_INDETERMINATE},
    {Controls::asSelected, ATK_STATE_SELECTED},   {Controls::asExpandable, ATK_STATE_EXPANDABLE},
    {Controls::asExpanded, ATK_STATE_EXPANDED},   {Controls::asEditable, ATK_STATE_EDITABLE},
    {Controls::asMultiSelectable, ATK_STATE_MULTISELECTABLE},
};

}  // namespace

// The role arrives as a plain int from the node's description. Without a default label, a compiler
// that warns about unhandled enumerators can point out a role added to the enumeration but not
// here. TypeFor also relies on this mapping: a node gets the frame type exactly when its role
// comes out as ATK_ROLE_FRAME.
AtkRole AtkRoleOf(int role) {
    switch (static_cast<Controls::TAccessibleRole>(role)) {
        case Controls::TAccessibleRole::Frame: return ATK_ROLE_FRAME;
        case Controls::TAccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
        case Controls::TAccessibleRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
        // ATK has no role for a drawn figure: it is read as a picture, as the image beside it.
        case Controls::TAccessibleRole::Image:
        case Controls::TAccessibleRole::Graphic: return ATK_ROLE_IMAGE;
        case Controls::TAccessibleRole::Label: return ATK_ROLE_LABEL;
        case Controls::TAccessibleRole::Panel: return ATK_ROLE_PANEL;
        case Controls::TAccessibleRole::CheckBox: return ATK_ROLE_CHECK_BOX;
        case Controls::TAccessibleRole::Entry: return ATK_ROLE_ENTRY;
        case Controls::TAccessibleRole::PasswordEntry: return ATK_ROLE_PASSWORD_TEXT;
        case Controls::TAccessibleRole::ScrollBar: return ATK_ROLE_SCROLL_BAR;
        case Controls::TAccessibleRole::List: return ATK_ROLE_LIST;
        case Controls::TAccessibleRole::ListItem: return ATK_ROLE_LIST_ITEM;
        case Controls::TAccessibleRole::ComboBox: return ATK_ROLE_COMBO_BOX;
        case Controls::TAccessibleRole::PageTabList: return ATK_ROLE_PAGE_TAB_LIST;
        case Controls::TAccessibleRole::PageTab: return ATK_ROLE_PAGE_TAB;
        case Controls::TAccessibleRole::ScrollPane: return ATK_ROLE_SCROLL_PANE;
        case Controls::TAccessibleRole::Separator: return ATK_ROLE_SEPARATOR;
        case Controls::TAccessibleRole::Tree: return ATK_ROLE_TREE;
        case Controls::TAccessibleRole::TreeItem: return ATK_ROLE_TREE_ITEM;
        case Controls::TAccessibleRole::Unknown: break;
    }
    // Reached by Unknown and by any number that has no case above.
    return ATK_ROLE_UNKNOWN;
}

// Only adds to the set, so states the caller's parent class put there remain. The bits come first,
// then the states that follow from the role. A TreeItem with asEnabled and asExpandable gets
// enabled, sensitive and expandable from the table, then selectable from its role, and collapsed
// because asExpanded is missing.
void AddAtkStates(AtkStateSet* states, int role, unsigned bits) {
    // The loop runs through the whole table without stopping at a match, since asEnabled has two
    // rows.
    for (const TStateOfBit& entry : StatesOfBits)
        if (bits & entry.Bit) atk_state_set_add_state(states, entry.State);
    // A number outside the enumeration matches none of the comparisons below, so it gets no states
    // from its role.
    const auto kind = static_cast<Controls::TAccessibleRole>(role);
    if (kind == Controls::TAccessibleRole::ToggleButton || kind == Controls::TAccessibleRole::CheckBox)
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
    // Selectable tells that the item can be selected and follows from the role alone; whether it
    // is selected now comes from asSelected.
    if (kind == Controls::TAccessibleRole::PageTab || kind == Controls::TAccessibleRole::TreeItem ||
        kind == Controls::TAccessibleRole::ListItem)
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
    // A node that could open and is shut reads as collapsed, as a toolkit's tree row does.
    if ((bits & Controls::asExpandable) && !(bits & Controls::asExpanded))
        atk_state_set_add_state(states, ATK_STATE_COLLAPSED);
    // Follows from the role too, so an entry without asEditable is still told as single-line.
    if (kind == Controls::TAccessibleRole::Entry || kind == Controls::TAccessibleRole::PasswordEntry)
        atk_state_set_add_state(states, ATK_STATE_SINGLE_LINE);
}

}  // namespace Atkbridge
