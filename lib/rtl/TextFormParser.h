// Reads the text form of a form file ("object Form1: TForm1 ... end") into a form tree.
#pragma once

#include <string>
#include <string_view>

#include "rtl/FormNode.h"

namespace Classes {

// Raises EReadError naming the object path, the property and the line on bad syntax.
TFormObject ParseTextForm(std::string_view text);
// One value in the same syntax ("12", "$1F", "clRed", "'It''s'", "[fsBold]"), the whole text being
// the value. Raises EConvertError naming the property and the character where the text goes wrong.
TFormValue ParseTextValue(std::string_view text, const std::string& property);

}  // namespace Classes
