// The application's object: its name and its forms come from the tree calls.
#include "ZaqApplicationAccessible.h"

#include "AccessibleObjects.h"
#include "BridgeTree.h"

using Atkbridge::Tree;

// The parent instance has to be the first member, since GObject casts between the two types by
// address. The name is the last one handed out and belongs to this object.
struct _ZaqApplicationAccessible {
    AtkObject parent_instance;
    gchar* name;
};

// Defines the type function and the parent class pointer that finalize uses, and expects the init
// and class_init functions below under exactly these names.
G_DEFINE_TYPE(ZaqApplicationAccessible, zaq_application_accessible, ATK_TYPE_OBJECT)

static const gchar* zaq_application_accessible_get_name(AtkObject* object) {
    // The caller does not free the name. It stays valid until the next call replaces it or the
    // object is finalized.
    ZaqApplicationAccessible* self = ZAQ_APPLICATION_ACCESSIBLE(object);
    g_free(self->name);
    self->name = g_strdup(Tree().ApplicationName());
    return self->name;
}

static gint zaq_application_accessible_get_n_children(AtkObject*) { return Tree().ChildCount(Tree().Root()); }

// The caller receives a reference of its own, because the one Get returns belongs to the table.
static AtkObject* zaq_application_accessible_ref_child(AtkObject*, gint index) {
    AtkObject* child = Atkbridge::TAccessibleObjects::Get(Tree().Child(Tree().Root(), index));
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

static gint zaq_application_accessible_get_index_in_parent(AtkObject*) { return -1; }

static AtkObject* zaq_application_accessible_get_parent(AtkObject*) { return nullptr; }

static void zaq_application_accessible_finalize(GObject* object) {
    g_free(ZAQ_APPLICATION_ACCESSIBLE(object)->name);
    G_OBJECT_CLASS(zaq_application_accessible_parent_class)->finalize(object);
}

// The role is set as a field, which ATK's default get_role reads, so class_init needs no override
// for it.
static void zaq_application_accessible_init(ZaqApplicationAccessible* self) {
    ATK_OBJECT(self)->role = ATK_ROLE_APPLICATION;
}

static void zaq_application_accessible_class_init(ZaqApplicationAccessibleClass* klass) {
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_name = zaq_application_accessible_get_name;
    object->get_n_children = zaq_application_accessible_get_n_children;
    object->ref_child = zaq_application_accessible_ref_child;
    object->get_index_in_parent = zaq_application_accessible_get_index_in_parent;
    object->get_parent = zaq_application_accessible_get_parent;
    G_OBJECT_CLASS(klass)->finalize = zaq_application_accessible_finalize;
}
