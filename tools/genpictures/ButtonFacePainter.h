// Glossy button faces (small picture-button states) and the round knob glyph, all on pure white.
#pragma once

#include "Canvas.h"

// Rounded-rectangle face; light selects the lighter yellow-green hover tint.
Canvas paintButtonFace(int width, int height, bool light);
// Round glossy green knob.
Canvas paintKnob(int width, int height);
