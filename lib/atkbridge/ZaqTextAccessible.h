// The accessible object of a text-holding control (an entry): a control's object that is also
// AtkText and AtkEditableText, read from and written to the control's text in characters. It
// remembers the text last announced, so that a change is told as what was removed and inserted.
#pragma once

#include "ZaqControlAccessible.h"

G_BEGIN_DECLS

#define ZAQ_TYPE_TEXT_ACCESSIBLE (zaq_text_accessible_get_type())
G_DECLARE_FINAL_TYPE(ZaqTextAccessible, zaq_text_accessible, ZAQ, TEXT_ACCESSIBLE, ZaqControlAccessible)

// The control's text now becomes the one later changes are told against.
void zaq_text_accessible_remember_text(ZaqTextAccessible* self);
// The text changed: emits text-remove and text-insert for what differs from the remembered text.
void zaq_text_accessible_announce_text(ZaqTextAccessible* self);
// The caret moved: emits text-caret-moved (and text-selection-changed when the selection did).
void zaq_text_accessible_announce_caret(ZaqTextAccessible* self);

G_END_DECLS
