// What a control tells the accessibility layer about itself, as a screen reader reads it: its role,
// name, description, states, actions and screen extents. The layer asks when it needs them; a
// control only announces that something it describes has changed, through a hook that costs one
// test while no layer listens.
#pragma once

#include <string>
#include <vector>

#include "rtl/Rect.h"

namespace Controls {

class TControl;

enum class TAccessibleRole {
    Unknown, Frame, PushButton, ToggleButton, Image, Graphic, Label, Panel, CheckBox, Entry,
    ScrollBar, List, ListItem, ComboBox, PageTabList, PageTab, ScrollPane, Separator, Tree, TreeItem,
    PasswordEntry,
};

enum TAccessibleState : unsigned {
    asEnabled = 1u << 0,
    asFocusable = 1u << 1,
    asFocused = 1u << 2,
    asShowing = 1u << 3,
    asVisible = 1u << 4,
    asPressed = 1u << 5,
    asChecked = 1u << 6,
    asActive = 1u << 7,  // a form whose window has the focus
    asIndeterminate = 1u << 8,  // a check box that is neither checked nor unchecked (grayed)
    asSelected = 1u << 9,       // the shown page's tab, the selected tree node
    asExpandable = 1u << 10,    // a tree node with children
    asExpanded = 1u << 11,
    asEditable = 1u << 12,      // text that typing would change (not read-only)
    asMultiSelectable = 1u << 13,  // a list whose selection may hold many items
};

/// The text a text-holding control shows, as it is read: offsets are in characters, not bytes.
struct TAccessibleText {
    bool Present = false;  // false: the control holds no text
    std::string Text;      // UTF-8; a password's mask characters, never the password
    int Caret = 0;
    int SelectionStart = 0, SelectionEnd = 0;  // equal when nothing is selected
    bool Editable = false;
};

/// What a control tells a screen reader about itself: role, name, description, states, actions and extents.
struct TAccessibleDescription {
    TAccessibleRole Role = TAccessibleRole::Unknown;
    std::string Name;
    std::string Description;
    unsigned States = 0;               // TAccessibleState bits
    std::vector<std::string> Actions;  // their names, by index
    Types::TRect Extents;              // screen coordinates
    TAccessibleText Text;
};

// What changed, for the layer to announce. Added is told once the control is among its parent's
// (or a form among the application's), Removed while it still is, so that its place can be read.
// Selection: the selection among its items or the item with the focus; ItemsReloaded: its items
// changed more than one by one; Expanded: an item was expanded or collapsed.
enum class TAccessibleChange {
    Name, Enabled, Pressed, Focus, Description, Visible, Active, Added, Removed, Text, Caret, Selection,
    ItemsReloaded, Expanded,
};

using TAccessibleChangeHook = void (*)(TControl& control, TAccessibleChange change);

// The layer listening, or null (the default) when none does.
void SetAccessibleChangeHook(TAccessibleChangeHook hook);
void AnnounceAccessibleChange(TControl& control, TAccessibleChange change);

// A caption as it is read: the accelerator's "&" left out, "&&" read as one "&".
std::string CaptionWithoutAccelerator(const std::string& caption);

}  // namespace Controls
