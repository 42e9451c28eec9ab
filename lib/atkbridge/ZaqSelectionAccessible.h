// The accessible object of a control whose items are selected (a list, a tree, a page control's
// tabs, a combo box): a control's object that is also AtkSelection, selecting through the control
// as a user's click or keys do.
#pragma once

#include "ZaqControlAccessible.h"

G_BEGIN_DECLS

#define ZAQ_TYPE_SELECTION_ACCESSIBLE (zaq_selection_accessible_get_type())
G_DECLARE_FINAL_TYPE(ZaqSelectionAccessible, zaq_selection_accessible, ZAQ, SELECTION_ACCESSIBLE, ZaqControlAccessible)

G_END_DECLS
