// What an owner-drawn item is told of its state, and the event that draws it, shared by list boxes
// and combo boxes.
#pragma once

#include "rtl/Closure.h"
#include "rtl/Rect.h"
#include "rtl/Set.h"
#include "vcl/controls/WinControl.h"

namespace Stdctrls {

enum class TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit };
using TOwnerDrawState =
    System::Set<TOwnerDrawStateItem, TOwnerDrawStateItem::odSelected, TOwnerDrawStateItem::odComboBoxEdit>;
using enum TOwnerDrawStateItem;

// Draws item Index in Rect on the control's canvas, which comes filled with the item's background
// and holds the font and colour of its state.
using TDrawItemEvent = System::TClosure<Controls::TWinControl*, int, Types::TRect, TOwnerDrawState>;

}  // namespace Stdctrls
