// A selecting control's object: every answer is read from the control's selection when asked.
#include "ZaqSelectionAccessible.h"

#include <algorithm>

#include "AccessibleObjects.h"
#include "BridgeTree.h"

using Atkbridge::Tree;

struct _ZaqSelectionAccessible {
    ZaqControlAccessible parent_instance;
};

static void zaq_selection_accessible_selection_init(AtkSelectionIface* iface);

G_DEFINE_TYPE_WITH_CODE(ZaqSelectionAccessible, zaq_selection_accessible, ZAQ_TYPE_CONTROL_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, zaq_selection_accessible_selection_init))

namespace {

TZaqNode NodeOf(gpointer object) { return zaq_control_accessible_get_node(ZAQ_CONTROL_ACCESSIBLE(object)); }

}  // namespace

static gint zaq_selection_accessible_get_selection_count(AtkSelection* selection) {
    const TZaqNode node = NodeOf(selection);
    return node ? std::max(Tree().SelectionCount(node), 0) : 0;
}

static AtkObject* zaq_selection_accessible_ref_selection(AtkSelection* selection, gint nth) {
    const TZaqNode node = NodeOf(selection);
    AtkObject* item = node ? Atkbridge::TAccessibleObjects::Get(Tree().SelectedItem(node, nth)) : nullptr;
    return item ? ATK_OBJECT(g_object_ref(item)) : nullptr;
}

static gboolean zaq_selection_accessible_is_child_selected(AtkSelection* selection, gint index) {
    const TZaqNode node = NodeOf(selection);
    return node && Tree().ItemSelected(node, index);
}

static gboolean zaq_selection_accessible_add_selection(AtkSelection* selection, gint index) {
    const TZaqNode node = NodeOf(selection);
    return node && Tree().SelectItem(node, index, true);
}

static gboolean zaq_selection_accessible_remove_selection(AtkSelection* selection, gint nth) {
    const TZaqNode node = NodeOf(selection);
    if (!node) return false;
    // Told by its place among the selected, as ATK counts them; deselected by its place among the items.
    const TZaqNode item = Tree().SelectedItem(node, nth);
    return item && Tree().SelectItem(node, Tree().IndexInParent(item), false);
}

static gboolean zaq_selection_accessible_clear_selection(AtkSelection* selection) {
    const TZaqNode node = NodeOf(selection);
    if (!node) return false;
    // At most as many as were selected, should one refuse to go.
    for (int left = Tree().SelectionCount(node); left > 0 && Tree().SelectionCount(node) > 0; --left)
        if (!zaq_selection_accessible_remove_selection(selection, 0)) return false;
    return true;
}

static void zaq_selection_accessible_selection_init(AtkSelectionIface* iface) {
    iface->get_selection_count = zaq_selection_accessible_get_selection_count;
    iface->ref_selection = zaq_selection_accessible_ref_selection;
    iface->is_child_selected = zaq_selection_accessible_is_child_selected;
    iface->add_selection = zaq_selection_accessible_add_selection;
    iface->remove_selection = zaq_selection_accessible_remove_selection;
    iface->clear_selection = zaq_selection_accessible_clear_selection;
}

static void zaq_selection_accessible_init(ZaqSelectionAccessible*) {}

static void zaq_selection_accessible_class_init(ZaqSelectionAccessibleClass*) {}
