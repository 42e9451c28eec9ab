// How a standard control places its caption: the horizontal alignment and the vertical layout,
// with the type information form files name them by.
#pragma once

#include "rtl/TypeInfo.h"

namespace Stdctrls {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
enum class TTextLayout { tlTop, tlCenter, tlBottom };
using enum TTextLayout;

const Typinfo::TTypeInfo* AlignmentTypeInfo();
const Typinfo::TTypeInfo* TextLayoutTypeInfo();

// The DrawText flags of an alignment, before a control's right-to-left mode mirrors them.
unsigned AlignmentFlags(TAlignment alignment);

}  // namespace Stdctrls
