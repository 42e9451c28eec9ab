// Announcements turned into ATK signals.
#include "ChangeAnnouncer.h"

#include "AccessibleObjects.h"
#include "AccessibleRoles.h"
#include "BridgeTree.h"
#include "ZaqTextAccessible.h"

namespace Atkbridge {

namespace {

using Controls::TAccessibleChange;

// The item last heard focused (a list's row, a tree's node), held until the focus moves off it.
AtkObject* FocusedItemObject = nullptr;

// Sends each listed state with its present value, without checking whether it changed. With
// asEnabled cleared, the Enabled change sends enabled and sensitive, both as false.
void NotifyStates(AtkObject* object, unsigned bits, std::initializer_list<std::pair<unsigned, AtkStateType>> states) {
    for (const auto& [bit, state] : states) atk_object_notify_state_change(object, state, (bits & bit) != 0);
}

void AnnounceAdded(TZaqNode node) {
    // A parent whose children nobody has read has no list to update.
    AtkObject* parent = TAccessibleObjects::Find(Tree().Parent(node));
    // Nothing is lost by returning: the parent's object, once made, reads its children from the
    // tree when asked.
    if (!parent) return;
    AtkObject* child = TAccessibleObjects::Get(node);
    if (child) g_signal_emit_by_name(parent, "children-changed::add", Tree().IndexInParent(node), child);
}

// Forget turns the objects below the child defunct as well, but only the child itself is named in
// the signal.
void AnnounceRemoved(TZaqNode node) {
    AtkObject* child = TAccessibleObjects::Find(node);
    if (!child) return;
    // Held while it leaves, so that the signal still has it to name.
    g_object_ref(child);
    const int index = Tree().IndexInParent(node);
    // Borrowed from the child, whose own reference keeps the parent alive. The signal must
    // therefore go out before the child is released at the end.
    AtkObject* parent = child->accessible_parent;
    TAccessibleObjects::Forget(node);
    if (parent) g_signal_emit_by_name(parent, "children-changed::remove", index, child);
    g_object_unref(child);
}

// Accepts a null object and answers false, which covers the time when no item has the focus.
bool IsBelow(AtkObject* object, AtkObject* ancestor) {
    for (AtkObject* parent = object ? object->accessible_parent : nullptr; parent; parent = parent->accessible_parent)
        if (parent == ancestor) return true;
    return false;
}

// The old item loses the focus before the new one gains it. Passing nullptr only takes the focus
// away.
void MoveItemFocus(AtkObject* to) {
    if (to == FocusedItemObject) return;
    if (AtkObject* from = FocusedItemObject) {
        // Cleared before the signal, so that a handler that leads back here does not release the
        // same item twice; the reference itself is dropped only after the signal.
        FocusedItemObject = nullptr;
        atk_object_notify_state_change(from, ATK_STATE_FOCUSED, false);
        g_object_unref(from);
    }
    if (!to) return;
    // Holds its own reference, so the item can still be told that it lost the focus after Forget
    // has taken it out of the table.
    FocusedItemObject = ATK_OBJECT(g_object_ref(to));
    atk_object_notify_state_change(to, ATK_STATE_FOCUSED, true);
}

// The item with the focus inside a control, heard as a toolkit's focused row is: its focused
// state and the control's active descendant.
void AnnounceFocusedItem(TZaqNode control, AtkObject* controlObject) {
    const TZaqNode item = FocusedItem(control);
    AtkObject* itemObject = item ? TAccessibleObjects::Get(item) : nullptr;
    if (!itemObject) {
        // Only an item of this control is let go. If a row of one list has the focus and another
        // list reports no focused item, the first list's row keeps it.
        if (controlObject && IsBelow(FocusedItemObject, controlObject)) MoveItemFocus(nullptr);
        return;
    }
    // Focus and selection changes both come through here, so the same item may turn up again; it
    // is announced once.
    if (itemObject == FocusedItemObject) return;
    MoveItemFocus(itemObject);
    // Fetched again with Get because controlObject may be null: AnnounceSelection only looks the
    // control up and does not make its object.
    if (AtkObject* object = TAccessibleObjects::Get(control))
        g_signal_emit_by_name(object, "active-descendant-changed", itemObject);
}

// Gaining the focus makes the object if need be; losing it is told only for an object that exists.
void AnnounceFocus(TZaqNode node, unsigned bits) {
    const bool focused = (bits & Controls::asFocused) != 0;
    AtkObject* object = focused ? TAccessibleObjects::Get(node) : TAccessibleObjects::Find(node);
    if (!object) return;
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
    AnnounceFocusedItem(node, object);
}

// The focused item is looked up even when the control has no object yet, so moving to a row is
// heard although the selection signal is skipped.
void AnnounceSelection(TZaqNode node) {
    AtkObject* object = TAccessibleObjects::Find(node);
    if (object) g_signal_emit_by_name(object, "selection-changed");
    AnnounceFocusedItem(node, object);
}

// Both states are sent, by the same rule as in AddAtkStates: a shut node that can open gives
// expanded false and collapsed true, and one that cannot open and is not expanded gives false for
// both.
void AnnounceExpanded(AtkObject* object, unsigned bits) {
    const bool expandable = (bits & Controls::asExpandable) != 0, expanded = (bits & Controls::asExpanded) != 0;
    atk_object_notify_state_change(object, ATK_STATE_EXPANDED, expanded);
    atk_object_notify_state_change(object, ATK_STATE_COLLAPSED, expandable && !expanded);
}

void AnnounceActive(AtkObject* object, unsigned bits) {
    const bool active = (bits & Controls::asActive) != 0;
    atk_object_notify_state_change(object, ATK_STATE_ACTIVE, active);
    if (ATK_IS_WINDOW(object)) g_signal_emit_by_name(object, active ? "activate" : "deactivate");
}

}  // namespace

// The four changes in the first switch decide for themselves whether an object is made or needed.
// The others are told only to an object that already exists.
void TChangeAnnouncer::Announce(TZaqNode node, int change) {
    switch (static_cast<TAccessibleChange>(change)) {
        case TAccessibleChange::Added: AnnounceAdded(node); return;
        case TAccessibleChange::Removed: AnnounceRemoved(node); return;
        case TAccessibleChange::Focus: AnnounceFocus(node, DescribeNode(node).States); return;
        case TAccessibleChange::Selection: AnnounceSelection(node); return;
        default: break;
    }
    AtkObject* object = TAccessibleObjects::Find(node);
    if (!object) return;
    // The announcement carries no values; the states are read now, so the control must already be
    // in its new state when it announces.
    const unsigned bits = DescribeNode(node).States;
    switch (static_cast<TAccessibleChange>(change)) {
        case TAccessibleChange::Name: g_object_notify(G_OBJECT(object), "accessible-name"); break;
        case TAccessibleChange::Description:
            // The name is the hint when there is no caption.
            g_object_notify(G_OBJECT(object), "accessible-description");
            g_object_notify(G_OBJECT(object), "accessible-name");
            break;
        case TAccessibleChange::Enabled:
            NotifyStates(object, bits,
                         {{Controls::asEnabled, ATK_STATE_ENABLED}, {Controls::asEnabled, ATK_STATE_SENSITIVE}});
            break;
        case TAccessibleChange::Pressed:
            NotifyStates(object, bits,
                         {{Controls::asPressed, ATK_STATE_PRESSED}, {Controls::asChecked, ATK_STATE_CHECKED}});
            break;
        case TAccessibleChange::Visible:
            NotifyStates(object, bits,
                         {{Controls::asVisible, ATK_STATE_VISIBLE}, {Controls::asShowing, ATK_STATE_SHOWING}});
            break;
        case TAccessibleChange::Active: AnnounceActive(object, bits); break;
        case TAccessibleChange::Text:
            if (ZAQ_IS_TEXT_ACCESSIBLE(object)) zaq_text_accessible_announce_text(ZAQ_TEXT_ACCESSIBLE(object));
            break;
        case TAccessibleChange::Caret:
            if (ZAQ_IS_TEXT_ACCESSIBLE(object)) zaq_text_accessible_announce_caret(ZAQ_TEXT_ACCESSIBLE(object));
            break;
        case TAccessibleChange::ItemsReloaded: g_signal_emit_by_name(object, "visible-data-changed"); break;
        case TAccessibleChange::Expanded: AnnounceExpanded(object, bits); break;
        default: break;
    }
}

// Drops the reference without announcing a loss of focus. The bridge's Stop calls it before the
// table of objects is cleared.
void TChangeAnnouncer::Clear() {
    if (FocusedItemObject) g_object_unref(FocusedItemObject);
    FocusedItemObject = nullptr;
}

}  // namespace Atkbridge
