// The table of accessible objects by node.
#include "AccessibleObjects.h"

#include "AccessibleRoles.h"
#include "BridgeTree.h"
#include "ZaqApplicationAccessible.h"
#include "ZaqFrameAccessible.h"
#include "ZaqSelectionAccessible.h"
#include "ZaqTextAccessible.h"

namespace Atkbridge {

namespace {

// Kept outside the table because it is not a control object: the loops over the table cast each
// value to ZaqControlAccessible. This pointer owns one reference, which Clear drops.
AtkObject* RootObject = nullptr;
GHashTable* Objects = nullptr;  // node -> object, holding a reference

// Made on first use. Nodes are compared by address and not freed by the table, while removing an
// entry drops the table's reference to its object.
GHashTable* Table() {
    if (!Objects) Objects = g_hash_table_new_full(g_direct_hash, g_direct_equal, nullptr, g_object_unref);
    return Objects;
}

// The order decides: a frame stays a frame whatever else it holds, and a node that has both text
// and a selection gets the text type. The choice is made once, when the object is created.
GType TypeFor(TZaqNode node) {
    if (AtkRoleOf(DescribeNode(node).Role) == ATK_ROLE_FRAME) return ZAQ_TYPE_FRAME_ACCESSIBLE;
    TZaqTextPlace place;
    if (NodeText(node, &place)) return ZAQ_TYPE_TEXT_ACCESSIBLE;
    return NodeSelects(node) ? ZAQ_TYPE_SELECTION_ACCESSIBLE : ZAQ_TYPE_CONTROL_ACCESSIBLE;
}

// Follows the parent links stored in the objects, not the tree calls. An object does not count as
// below itself.
bool IsBelow(AtkObject* object, AtkObject* ancestor) {
    for (AtkObject* parent = object->accessible_parent; parent; parent = parent->accessible_parent)
        if (parent == ancestor) return true;
    return false;
}

}  // namespace

AtkObject* TAccessibleObjects::Root() {
    if (!RootObject) RootObject = ATK_OBJECT(g_object_new(ZAQ_TYPE_APPLICATION_ACCESSIBLE, nullptr));
    return RootObject;
}

// The root is the exception to looking without making: its object is created here if need be.
AtkObject* TAccessibleObjects::Find(TZaqNode node) {
    if (!node) return nullptr;
    if (node == Tree().Root()) return Root();
    return ATK_OBJECT(g_hash_table_lookup(Table(), node));
}

// Makes the missing parents first, by recursion that ends at the root. For a button on a form,
// Get(button) calls Get(form), which calls Get(root); then the form's object is made, then the
// button's. A chain of parents that ends without meeting the root gives nullptr and leaves nothing
// in the table.
AtkObject* TAccessibleObjects::Get(TZaqNode node) {
    if (AtkObject* found = Find(node)) return found;
    if (!node) return nullptr;
    AtkObject* parent = Get(Tree().Parent(node));
    if (!parent) return nullptr;
    AtkObject* object = zaq_control_accessible_new(TypeFor(node), node, parent);
    g_hash_table_insert(Table(), node, object);
    // Changes are told against the text as it was when the object was first asked for.
    if (ZAQ_IS_TEXT_ACCESSIBLE(object)) zaq_text_accessible_remember_text(ZAQ_TEXT_ACCESSIBLE(object));
    return object;
}

void TAccessibleObjects::Forget(TZaqNode node) {
    AtkObject* object = Find(node);
    if (!object || object == RootObject) return;
    // Controls that stay alive below a removed one are reached again through a new parent object.
    GPtrArray* gone = g_ptr_array_new();
    // The nodes are collected first and removed afterwards, because a GHashTable must not be
    // changed while it is iterated. The node itself is added by hand, since IsBelow leaves it out.
    g_ptr_array_add(gone, node);
    GHashTableIter each;
    gpointer key = nullptr, value = nullptr;
    g_hash_table_iter_init(&each, Table());
    while (g_hash_table_iter_next(&each, &key, &value))
        if (IsBelow(ATK_OBJECT(value), object)) g_ptr_array_add(gone, key);
    for (guint i = 0; i < gone->len; ++i) {
        TZaqNode goneNode = g_ptr_array_index(gone, i);
        // Must come before the removal, which may drop the last reference: the object still has to
        // announce that it is defunct.
        zaq_control_accessible_forget_node(ZAQ_CONTROL_ACCESSIBLE(g_hash_table_lookup(Table(), goneNode)));
        g_hash_table_remove(Table(), goneNode);
    }
    g_ptr_array_free(gone, true);
}

// Uses Objects directly, so that clearing does not create an empty table. Each object loses its
// node before the references go, so one still held elsewhere answers as defunct instead of
// reaching for its control.
void TAccessibleObjects::Clear() {
    if (Objects) {
        GHashTableIter each;
        gpointer value = nullptr;
        g_hash_table_iter_init(&each, Objects);
        while (g_hash_table_iter_next(&each, nullptr, &value))
            zaq_control_accessible_forget_node(ZAQ_CONTROL_ACCESSIBLE(value));
        g_hash_table_destroy(Objects);
        Objects = nullptr;
    }
    if (RootObject) g_object_unref(RootObject);
    RootObject = nullptr;
}

}  // namespace Atkbridge
