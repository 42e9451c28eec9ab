// Writes a form tree in the text form: two spaces of indent a level, strings as quoted printable
// ASCII runs and #nnn code points, binary data as 64 upper-case hex digits a line.
#pragma once

#include <string>

#include "rtl/FormNode.h"

namespace Classes {

// Raises EWriteError for what text cannot hold (a name that is no identifier, a non-finite float).
std::string WriteTextForm(const TFormObject& root);
// One value as a form file writes it after "Name = ".
std::string WriteTextValue(const TFormValue& value);

}  // namespace Classes
