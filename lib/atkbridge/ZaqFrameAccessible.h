// The accessible object of a form: a control's object that is also an AtkWindow, so that screen
// readers hear when it is activated and deactivated.
#pragma once

#include "ZaqControlAccessible.h"

G_BEGIN_DECLS

#define ZAQ_TYPE_FRAME_ACCESSIBLE (zaq_frame_accessible_get_type())
G_DECLARE_FINAL_TYPE(ZaqFrameAccessible, zaq_frame_accessible, ZAQ, FRAME_ACCESSIBLE, ZaqControlAccessible)

G_END_DECLS
