// The accessible object of one control: an AtkObject whose role, name, description, states and
// children are read from the control's description when asked, with AtkComponent for its extents and
// AtkAction for its actions. It keeps its node until the control is announced gone, and answers as
// defunct after that.
#pragma once

#include <atk/atk.h>

#include "vcl/accessibility/AccessibleTreeCalls.h"

G_BEGIN_DECLS

#define ZAQ_TYPE_CONTROL_ACCESSIBLE (zaq_control_accessible_get_type())
G_DECLARE_DERIVABLE_TYPE(ZaqControlAccessible, zaq_control_accessible, ZAQ, CONTROL_ACCESSIBLE, AtkObject)

struct _ZaqControlAccessibleClass {
    AtkObjectClass parent_class;
};

// A new object of `type` (this one or a subtype) for the node under `parent`; the caller owns it.
AtkObject* zaq_control_accessible_new(GType type, TZaqNode node, AtkObject* parent);
TZaqNode zaq_control_accessible_get_node(ZaqControlAccessible* self);
// The control is gone: the object says so and answers for nothing from now on.
void zaq_control_accessible_forget_node(ZaqControlAccessible* self);

G_END_DECLS
