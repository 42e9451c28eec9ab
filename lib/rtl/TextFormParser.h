// Reads the text form of a form file ("object Form1: TForm1 ... end") into a form tree.
#pragma once

#include <string_view>

#include "rtl/FormNode.h"

namespace Classes {

// Raises EReadError naming the object path, the property and the line on bad syntax.
TFormObject ParseTextForm(std::string_view text);

}  // namespace Classes
