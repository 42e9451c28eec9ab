// The types of the picture button's unit and their type information.
#pragma once

#include <cstdint>

#include "rtl/TypeInfo.h"

// What the package exports of the unit: the control class, its methods and type information.
#define ZAQBUTTON_API __attribute__((visibility("default")))
// A member of an exported class that stays inside the package (reached through virtual tables).
#define ZAQBUTTON_INTERNAL __attribute__((visibility("hidden")))

namespace Zaqbutton {

// Where the glyph stands relative to the caption.
enum class TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;

// The visual states; a glyph bitmap's frames stand left to right in this order.
enum class TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
using enum TButtonState;

// Declared for compatibility; nothing uses it.
enum class TButtonStyle : std::uint8_t { bsAutoDetect, bsWin31, bsNew };
using enum TButtonStyle;

// How the edges and the centre of a picture cut into nine slices fill their part of the button.
enum class TSliceMode : std::uint8_t { smStretch, smTile };
using enum TSliceMode;

// The number of frames in a glyph bitmap, 1 to 4.
using TNumGlyphs = std::uint8_t;

ZAQBUTTON_API const Typinfo::TTypeInfo* TypeInfoOfTButtonLayout();
ZAQBUTTON_API const Typinfo::TTypeInfo* TypeInfoOfTButtonState();
ZAQBUTTON_API const Typinfo::TTypeInfo* TypeInfoOfTButtonStyle();
ZAQBUTTON_API const Typinfo::TTypeInfo* TypeInfoOfTNumGlyphs();
ZAQBUTTON_API const Typinfo::TTypeInfo* TypeInfoOfTSliceMode();

}  // namespace Zaqbutton
