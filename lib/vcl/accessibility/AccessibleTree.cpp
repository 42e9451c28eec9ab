// The tree of the application's forms and controls, answered for the bridge library.
#include "vcl/accessibility/AccessibleTree.h"

#include <exception>
#include <string>

#include "vcl/accessibility/AccessibleItemNodes.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/Application.h"

namespace Accessibility {

namespace {

using Controls::TAccessibleItems;
using TKey = TAccessibleItems::TKey;

// Answers the bridge library's questions about the application, its forms, controls and their
// items through a table of plain functions. A node is an untyped pointer to the application, an
// item node or a control; IsRoot and ItemOf tell the first two, and what is left is taken for a
// control. ItemsBelow and SelectionOf turn a node into the items it stands for, and other calls
// build on them. TAccessibleTree::Calls must run first, since it sets the application the
// functions rely on. Returned texts sit in shared strings that later calls overwrite.
Forms::TApplication* Published = nullptr;

// The texts of the last description, kept until the next one as the calls promise.
std::string LastName, LastDescription, LastActionName, LastText;

bool IsRoot(TZaqNode node) { return node == Published; }
TAccessibleItemNode* ItemOf(TZaqNode node) { return TAccessibleItemNodes::Find(node); }
// An unchecked cast, so the application and item nodes have to be ruled out first.
Controls::TControl* ControlOf(TZaqNode node) { return static_cast<Controls::TControl*>(node); }
bool IsForm(const Controls::TControl* control) { return dynamic_cast<const Forms::TCustomForm*>(control); }

// Runs user code (OnClick, OnChange) that a call sets off; its error is reported as the loop reports any.
template <class TRun>
bool Guarded(TRun&& run) {
    // Keeps the exception from passing into the library that made the call; the action then counts
    // as not done.
    try {
        return run();
    } catch (const std::exception& error) {
        Published->HandleException(error);
    }
    return false;
}

// The control whose items a node stands among, and the key its items are below: a control stands
// for its first level, an item for its own.
TAccessibleItems* ItemsBelow(TZaqNode node, Controls::TControl*& owner, TKey& parent) {
    // `owner` is null when the item's control is gone. The result is null then too, so callers
    // test the result before they use `owner`.
    if (TAccessibleItemNode* item = ItemOf(node)) {
        owner = item->Owner.Get();
        parent = item->Key;
        return item->Items();
    }
    owner = ControlOf(node);
    parent = TAccessibleItems::TopLevel;
    return owner->AccessibleItems();
}

Controls::TAccessibleDescription DescriptionOf(TZaqNode node) {
    if (TAccessibleItemNode* item = ItemOf(node)) {
        TAccessibleItems* items = item->Items();
        // An item whose control is gone gets an empty description.
        return items ? items->DescribeAccessibleItem(item->Key) : Controls::TAccessibleDescription{};
    }
    return ControlOf(node)->DescribeAccessible();
}

const char* ApplicationName() {
    // Shares LastName with Describe, so each of the two overwrites the other's text.
    LastName = Published->Title();
    return LastName.c_str();
}

TZaqNode Root() { return Published; }

int ChildCount(TZaqNode node) {
    if (IsRoot(node)) return Published->FormCount();
    Controls::TControl* owner = nullptr;
    TKey parent = 0;
    if (TAccessibleItems* items = ItemsBelow(node, owner, parent)) {
        // `parent` is the item's own key here. A tab without child items but with a page gives 0 +
        // 1 = 1.
        const bool holdsControl = ItemOf(node) && items->AccessibleItemControl(parent);
        return items->AccessibleItemCount(parent) + (holdsControl ? 1 : 0);
    }
    // An item left without a source of items has no children; going on would cast an item node to
    // a control.
    if (ItemOf(node)) return 0;
    const auto* window = dynamic_cast<const Controls::TWinControl*>(ControlOf(node));
    return window ? window->ControlCount() : 0;
}

TZaqNode Child(TZaqNode node, int index) {
    // The lines below lean on this range check: an index equal to the item count can then only
    // mean the one extra control.
    if (index < 0 || index >= ChildCount(node)) return nullptr;
    if (IsRoot(node)) return Published->FormAt(index);
    Controls::TControl* owner = nullptr;
    TKey parent = 0;
    if (TAccessibleItems* items = ItemsBelow(node, owner, parent)) {
        // An item's control comes after its items.
        if (index == items->AccessibleItemCount(parent)) return items->AccessibleItemControl(parent);
        return TAccessibleItemNodes::Get(*owner, items->AccessibleItemAt(parent, index));
    }
    // ChildCount was above 0, so its dynamic_cast succeeded and this static_cast fits.
    return static_cast<Controls::TWinControl*>(ControlOf(node))->Controls(index);
}

TZaqNode ParentOfItem(const TAccessibleItemNode& item) {
    TAccessibleItems* items = item.Items();
    TKey parent = 0;
    int index = 0;
    if (!items || !items->AccessibleItemPlace(item.Key, parent, index)) return nullptr;
    // The owner is alive here, as Items() was not null.
    if (parent == TAccessibleItems::TopLevel) return item.Owner.Get();
    return TAccessibleItemNodes::Get(*item.Owner.Get(), parent);
}

TZaqNode Parent(TZaqNode node) {
    if (IsRoot(node)) return nullptr;
    if (const TAccessibleItemNode* item = ItemOf(node)) return ParentOfItem(*item);
    Controls::TControl* control = ControlOf(node);
    if (Controls::TWinControl* parent = control->Parent()) {
        // A control shown under an item (a page under its tab) is that item's child.
        TKey key = 0;
        TAccessibleItems* items = parent->AccessibleItems();
        if (items && items->AccessibleItemOfControl(control, key)) return TAccessibleItemNodes::Get(*parent, key);
        return parent;
    }
    // A form without a parent hangs below the application; another control without one is outside
    // the tree.
    return IsForm(control) ? Published : nullptr;
}

int IndexInParent(TZaqNode node) {
    if (const TAccessibleItemNode* item = ItemOf(node)) {
        TAccessibleItems* items = item->Items();
        TKey parent = 0;
        int index = -1;
        return items && items->AccessibleItemPlace(item->Key, parent, index) ? index : -1;
    }
    const TZaqNode parent = Parent(node);
    if (!parent) return -1;
    const int count = ChildCount(parent);
    // A page shown under a tab that has no child items has that tab's node as its parent, so count
    // is 1 and Child(parent, 0) matches at index 0.
    for (int i = 0; i < count; ++i)
        if (Child(parent, i) == node) return i;
    return -1;
}

void Describe(TZaqNode node, TZaqNodeDescription* out) {
    const Controls::TAccessibleDescription description = DescriptionOf(node);
    // Copied out of the local description, whose strings end with this call while `out` keeps
    // pointers.
    LastName = description.Name;
    LastDescription = description.Description;
    *out = {static_cast<int>(description.Role), LastName.c_str(), LastDescription.c_str(), description.States,
            static_cast<int>(description.Actions.size()), description.Extents.Left, description.Extents.Top,
            description.Extents.Width(), description.Extents.Height()};
}

const char* ActionName(TZaqNode node, int index) {
    const Controls::TAccessibleDescription description = DescriptionOf(node);
    // With two actions, indexes 0 and 1 have names and 2 gives null.
    if (index < 0 || index >= static_cast<int>(description.Actions.size())) return nullptr;
    LastActionName = description.Actions[index];
    return LastActionName.c_str();
}

bool DoAction(TZaqNode node, int index) {
    return Guarded([&] {
        if (TAccessibleItemNode* item = ItemOf(node)) {
            TAccessibleItems* items = item->Items();
            return items && items->DoAccessibleItemAction(item->Key, index);
        }
        return ControlOf(node)->DoAccessibleAction(index);
    });
}

bool FocusControl(Controls::TControl* control) {
    Forms::TCustomForm* form = Forms::GetParentForm(control);
    // A form is refused as the focus inside itself, and a control outside a form has nowhere to
    // take it.
    return form && form != control && form->Focus().SetFocused(control);
}

// The selection a node stands for: a control's own, or that of the item its selection is below.
TAccessibleItems* SelectionOf(TZaqNode node) {
    if (IsRoot(node)) return nullptr;
    Controls::TControl* owner = nullptr;
    TKey parent = 0;
    TAccessibleItems* items = ItemsBelow(node, owner, parent);
    if (!items) return nullptr;
    // An item stands for a selection only if its own children are the ones selected among;
    // otherwise the call answers as if there were none.
    if (ItemOf(node) && parent != items->AccessibleSelectionParent()) return nullptr;
    return items;
}

bool GrabFocus(TZaqNode node) {
    TAccessibleItemNode* item = ItemOf(node);
    if (!item) return FocusControl(ControlOf(node));
    // An item takes the focus as a click on it would: its control focused, the item selected.
    TAccessibleItems* items = item->Items();
    TKey parent = 0;
    int index = 0;
    if (!items || !items->AccessibleItemPlace(item->Key, parent, index)) return false;
    if (!FocusControl(item->Owner.Get())) return false;
    // For an item on another level than the selection, focusing its control is enough for true,
    // and the selection is left alone.
    return parent != items->AccessibleSelectionParent() ||
           Guarded([&] { return items->SelectAccessibleItem(index, true); });
}

const char* Text(TZaqNode node, TZaqTextPlace* place) {
    if (ItemOf(node)) return nullptr;
    Controls::TAccessibleDescription description = ControlOf(node)->DescribeAccessible();
    if (!description.Text.Present) return nullptr;
    // Moved into the shared string, so that the returned pointer outlives the local description.
    // `place` is written only when there is text.
    LastText = std::move(description.Text.Text);
    *place = {description.Text.Caret, description.Text.SelectionStart, description.Text.SelectionEnd,
              description.Text.Editable};
    return LastText.c_str();
}

bool SetSelection(TZaqNode node, int anchor, int caret) {
    return !ItemOf(node) && ControlOf(node)->SetAccessibleSelection(anchor, caret);
}

bool EditText(TZaqNode node, int start, int end, const char* inserted) {
    if (ItemOf(node)) return false;
    // A null `inserted` is passed on as empty text.
    return Guarded([&] { return ControlOf(node)->EditAccessibleText(start, end, inserted ? inserted : ""); });
}

Controls::TControl* OwnerOf(TZaqNode node) {
    if (TAccessibleItemNode* item = ItemOf(node)) return item->Owner.Get();
    return ControlOf(node);
}

int SelectionCount(TZaqNode node) {
    TAccessibleItems* items = SelectionOf(node);
    // -1 says that the node has no selection to ask about, 0 that nothing is selected in it.
    return items ? items->AccessibleSelectionCount() : -1;
}

TZaqNode SelectedItem(TZaqNode node, int nth) {
    TAccessibleItems* items = SelectionOf(node);
    const int index = items ? items->AccessibleSelectedIndex(nth) : -1;
    if (index < 0) return nullptr;
    // The nth selected item is turned into an index among its siblings, then into a key. With rows
    // 2 and 5 selected, nth 1 gives index 5 and from it the key of that row.
    const TKey key = items->AccessibleItemAt(items->AccessibleSelectionParent(), index);
    return TAccessibleItemNodes::Get(*OwnerOf(node), key);
}

bool ItemSelected(TZaqNode node, int index) {
    TAccessibleItems* items = SelectionOf(node);
    // The 0 is never used as a key: without items the next line returns first.
    const TKey parent = items ? items->AccessibleSelectionParent() : 0;
    if (!items || index < 0 || index >= items->AccessibleItemCount(parent)) return false;
    // Read without making the item's node, so that asking of every row makes none.
    const TKey key = items->AccessibleItemAt(parent, index);
    return (items->DescribeAccessibleItem(key).States & Controls::asSelected) != 0;
}

bool SelectItem(TZaqNode node, int index, bool selected) {
    TAccessibleItems* items = SelectionOf(node);
    return items && Guarded([&] { return items->SelectAccessibleItem(index, selected); });
}

TZaqNode FocusedItem(TZaqNode node) {
    if (IsRoot(node) || ItemOf(node)) return nullptr;
    TAccessibleItems* items = ControlOf(node)->AccessibleItems();
    TKey key = 0;
    if (!items || !items->AccessibleFocusedItem(key)) return nullptr;
    return TAccessibleItemNodes::Get(*ControlOf(node), key);
}

TZaqNode RowParent(TZaqNode node) {
    TAccessibleItemNode* item = ItemOf(node);
    TAccessibleItems* items = item ? item->Items() : nullptr;
    TKey parent = 0;
    // Asks for the row parent, which the control names separately from the place that Parent uses.
    // The top level stands for the control itself.
    if (!items || !items->AccessibleItemRowParent(item->Key, parent)) return nullptr;
    if (parent == TAccessibleItems::TopLevel) return item->Owner.Get();
    return TAccessibleItemNodes::Get(*item->Owner.Get(), parent);
}

// Filled by position, so the order must match TZaqTreeCalls. ChildCount and SelectionCount have
// the same signature, and swapping them would still compile.
constexpr TZaqTreeCalls TreeCalls = {&ApplicationName, &Root,          &ChildCount,    &Child,       &Parent,
                                     &IndexInParent,   &Describe,      &ActionName,    &DoAction,    &GrabFocus,
                                     &Text,            &SetSelection,  &EditText,      &SelectionCount,
                                     &SelectedItem,    &ItemSelected,  &SelectItem,    &FocusedItem, &RowParent};

}  // namespace

const TZaqTreeCalls& TAccessibleTree::Calls(Forms::TApplication& application) {
    // The functions use this pointer without a null check, so the application must outlive the
    // bridge. A later call replaces it for the whole table.
    Published = &application;
    return TreeCalls;
}

}  // namespace Accessibility
