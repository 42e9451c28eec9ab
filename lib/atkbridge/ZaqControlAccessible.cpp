// A control's object: every answer is read from the control's description at the moment it is asked,
// so nothing is kept that could go stale; the texts are kept only as long as ATK's callers expect.
#include "ZaqControlAccessible.h"

#include "AccessibleObjects.h"
#include "AccessibleRoles.h"
#include "BridgeTree.h"

using Atkbridge::DescribeNode;
using Atkbridge::Tree;

namespace {

struct TPrivate {
    TZaqNode Node;
    // The last texts handed out, which ATK's callers do not free.
    gchar* Name;
    gchar* Description;
    gchar* ActionName;
};

// A click asked for over the bus, run from the loop once the answer has gone back.
struct TPendingAction {
    ZaqControlAccessible* Object;
    int Index;
};

}  // namespace

using ZaqControlAccessiblePrivate = TPrivate;

static void zaq_control_accessible_component_init(AtkComponentIface* iface);
static void zaq_control_accessible_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(ZaqControlAccessible, zaq_control_accessible, ATK_TYPE_OBJECT,
                        G_ADD_PRIVATE(ZaqControlAccessible)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, zaq_control_accessible_component_init)
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, zaq_control_accessible_action_init))

namespace {

TPrivate* PrivateOf(gpointer object) {
    return static_cast<TPrivate*>(zaq_control_accessible_get_instance_private(ZAQ_CONTROL_ACCESSIBLE(object)));
}

TZaqNode NodeOf(gpointer object) { return PrivateOf(object)->Node; }

const gchar* Keep(gchar*& kept, const char* text) {
    g_free(kept);
    kept = g_strdup(text);
    return kept;
}

// The node's form: the last node before the root.
TZaqNode FormOf(TZaqNode node) {
    const TZaqNode root = Tree().Root();
    while (TZaqNode parent = Tree().Parent(node)) {
        if (parent == root) break;
        node = parent;
    }
    return node;
}

gboolean RunPendingAction(gpointer data) {
    const auto* pending = static_cast<TPendingAction*>(data);
    if (TZaqNode node = NodeOf(pending->Object)) Tree().DoAction(node, pending->Index);
    return G_SOURCE_REMOVE;
}

void FreePendingAction(gpointer data) {
    auto* pending = static_cast<TPendingAction*>(data);
    g_object_unref(pending->Object);
    g_free(pending);
}

// The action of that index exists and can be done now.
bool ActionAvailable(TZaqNode node, int index) {
    if (!node || index < 0) return false;
    const TZaqNodeDescription description = DescribeNode(node);
    return index < description.ActionCount && (description.States & Atkbridge::EnabledState) != 0;
}

}  // namespace

// AtkObject.

static const gchar* zaq_control_accessible_get_name(AtkObject* object) {
    TPrivate* p = PrivateOf(object);
    return p->Node ? Keep(p->Name, DescribeNode(p->Node).Name) : nullptr;
}

static const gchar* zaq_control_accessible_get_description(AtkObject* object) {
    TPrivate* p = PrivateOf(object);
    return p->Node ? Keep(p->Description, DescribeNode(p->Node).Description) : nullptr;
}

static AtkRole zaq_control_accessible_get_role(AtkObject* object) {
    const TZaqNode node = NodeOf(object);
    return node ? Atkbridge::AtkRoleOf(DescribeNode(node).Role) : ATK_ROLE_INVALID;
}

static gint zaq_control_accessible_get_n_children(AtkObject* object) {
    const TZaqNode node = NodeOf(object);
    return node ? Tree().ChildCount(node) : 0;
}

static AtkObject* zaq_control_accessible_ref_child(AtkObject* object, gint index) {
    const TZaqNode node = NodeOf(object);
    if (!node) return nullptr;
    AtkObject* child = Atkbridge::TAccessibleObjects::Get(Tree().Child(node, index));
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

static gint zaq_control_accessible_get_index_in_parent(AtkObject* object) {
    const TZaqNode node = NodeOf(object);
    return node ? Tree().IndexInParent(node) : -1;
}

static AtkStateSet* zaq_control_accessible_ref_state_set(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(zaq_control_accessible_parent_class)->ref_state_set(object);
    const TZaqNode node = NodeOf(object);
    if (!node) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    const TZaqNodeDescription description = DescribeNode(node);
    Atkbridge::AddAtkStates(states, description.Role, description.States);
    return states;
}

// A tree's row is a node child of the row it hangs from, as a toolkit's tree tells its levels.
static AtkRelationSet* zaq_control_accessible_ref_relation_set(AtkObject* object) {
    AtkRelationSet* relations = atk_relation_set_new();
    const TZaqNode node = NodeOf(object);
    const TZaqNode parent = node ? Atkbridge::RowParent(node) : nullptr;
    if (AtkObject* target = parent ? Atkbridge::TAccessibleObjects::Get(parent) : nullptr)
        atk_relation_set_add_relation_by_type(relations, ATK_RELATION_NODE_CHILD_OF, target);
    return relations;
}

static void zaq_control_accessible_finalize(GObject* object) {
    TPrivate* p = PrivateOf(object);
    g_free(p->Name);
    g_free(p->Description);
    g_free(p->ActionName);
    G_OBJECT_CLASS(zaq_control_accessible_parent_class)->finalize(object);
}

// AtkComponent.

static void zaq_control_accessible_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                                               AtkCoordType coordinates) {
    *x = *y = *width = *height = -1;
    const TZaqNode node = NodeOf(component);
    if (!node) return;
    const TZaqNodeDescription description = DescribeNode(node);
    int originX = 0, originY = 0;
    const TZaqNode relativeTo = coordinates == ATK_XY_WINDOW   ? FormOf(node)
                                : coordinates == ATK_XY_PARENT ? Tree().Parent(node)
                                                               : nullptr;
    if (relativeTo && relativeTo != Tree().Root()) {
        const TZaqNodeDescription origin = DescribeNode(relativeTo);
        originX = origin.Left;
        originY = origin.Top;
    }
    *x = description.Left - originX;
    *y = description.Top - originY;
    *width = description.Width;
    *height = description.Height;
}

static gboolean zaq_control_accessible_grab_focus(AtkComponent* component) {
    const TZaqNode node = NodeOf(component);
    return node && Tree().GrabFocus(node);
}

static AtkLayer zaq_control_accessible_get_layer(AtkComponent* component) {
    return ATK_IS_WINDOW(component) ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

static void zaq_control_accessible_component_init(AtkComponentIface* iface) {
    iface->get_extents = zaq_control_accessible_get_extents;
    iface->grab_focus = zaq_control_accessible_grab_focus;
    iface->get_layer = zaq_control_accessible_get_layer;
}

// AtkAction.

static gint zaq_control_accessible_get_n_actions(AtkAction* action) {
    const TZaqNode node = NodeOf(action);
    return node ? DescribeNode(node).ActionCount : 0;
}

static const gchar* zaq_control_accessible_get_action_name(AtkAction* action, gint index) {
    TPrivate* p = PrivateOf(action);
    const char* name = p->Node ? Tree().ActionName(p->Node, index) : nullptr;
    return name ? Keep(p->ActionName, name) : nullptr;
}

static gboolean zaq_control_accessible_do_action(AtkAction* action, gint index) {
    if (!ActionAvailable(NodeOf(action), index)) return false;
    // The action may run a long handler or open another form: the screen reader's call is answered
    // first, and the loop carries the action out on its next turn.
    auto* pending = g_new(TPendingAction, 1);
    *pending = {ZAQ_CONTROL_ACCESSIBLE(g_object_ref(action)), index};
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunPendingAction, pending, FreePendingAction);
    return true;
}

static void zaq_control_accessible_action_init(AtkActionIface* iface) {
    iface->get_n_actions = zaq_control_accessible_get_n_actions;
    iface->get_name = zaq_control_accessible_get_action_name;
    iface->get_localized_name = zaq_control_accessible_get_action_name;
    iface->do_action = zaq_control_accessible_do_action;
}

static void zaq_control_accessible_init(ZaqControlAccessible*) {}

static void zaq_control_accessible_class_init(ZaqControlAccessibleClass* klass) {
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_name = zaq_control_accessible_get_name;
    object->get_description = zaq_control_accessible_get_description;
    object->get_role = zaq_control_accessible_get_role;
    object->get_n_children = zaq_control_accessible_get_n_children;
    object->ref_child = zaq_control_accessible_ref_child;
    object->get_index_in_parent = zaq_control_accessible_get_index_in_parent;
    object->ref_state_set = zaq_control_accessible_ref_state_set;
    object->ref_relation_set = zaq_control_accessible_ref_relation_set;
    G_OBJECT_CLASS(klass)->finalize = zaq_control_accessible_finalize;
}

// Making and forgetting.

AtkObject* zaq_control_accessible_new(GType type, TZaqNode node, AtkObject* parent) {
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    PrivateOf(object)->Node = node;
    // Set in place rather than through atk_object_set_parent: nobody has seen the object yet, so
    // there is no change of parent to announce. The object holds a reference, as ATK's finalize expects.
    object->accessible_parent = parent ? ATK_OBJECT(g_object_ref(parent)) : nullptr;
    return object;
}

TZaqNode zaq_control_accessible_get_node(ZaqControlAccessible* self) { return PrivateOf(self)->Node; }

void zaq_control_accessible_forget_node(ZaqControlAccessible* self) {
    TPrivate* p = PrivateOf(self);
    if (!p->Node) return;
    p->Node = nullptr;
    atk_object_notify_state_change(ATK_OBJECT(self), ATK_STATE_DEFUNCT, true);
}
