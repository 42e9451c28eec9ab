// The root of the tree that the bridge registers with the accessibility bus: the application, named
// by its title, whose children are its forms.
#pragma once

#include <atk/atk.h>

G_BEGIN_DECLS

#define ZAQ_TYPE_APPLICATION_ACCESSIBLE (zaq_application_accessible_get_type())
G_DECLARE_FINAL_TYPE(ZaqApplicationAccessible, zaq_application_accessible, ZAQ, APPLICATION_ACCESSIBLE, AtkObject)

G_END_DECLS
