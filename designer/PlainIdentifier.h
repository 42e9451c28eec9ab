// The names the designer writes into form files and generated code: a plain identifier of C++ and
// of the form file's grammar alike, so that no name read from a file can carry code into a unit.
#pragma once

#include <string>

namespace Designer {

// A letter or '_', then letters, digits or '_', and no C++ keyword.
bool IsPlainIdentifier(const std::string& name);
// Raises EConvertError "<what> "<name>" is no plain identifier ..." when it is not one.
void CheckPlainIdentifier(const std::string& name, const std::string& what);

}  // namespace Designer
