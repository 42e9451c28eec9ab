// Two-frame button glyphs (normal + disabled emboss) on the olive transparency key.
#pragma once

#include "IndexedImage.h"

// 36x18, 256 colours: green check mark, then its grey/white embossed copy.
IndexedImage paintCheckGlyph();
// 40x20, 16 colours: paint brush over a yellow dotted patch, then its grey/white outline.
IndexedImage paintBrushGlyph();
