// A form's object: the window interface has signals only, which the announcer emits.
#include "ZaqFrameAccessible.h"

struct _ZaqFrameAccessible {
    ZaqControlAccessible parent_instance;
};

static void zaq_frame_accessible_window_init(AtkWindowIface*) {}

G_DEFINE_TYPE_WITH_CODE(ZaqFrameAccessible, zaq_frame_accessible, ZAQ_TYPE_CONTROL_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, zaq_frame_accessible_window_init))

static void zaq_frame_accessible_init(ZaqFrameAccessible*) {}

static void zaq_frame_accessible_class_init(ZaqFrameAccessibleClass*) {}
