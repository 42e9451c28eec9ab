// Sets a published property from the text a user typed on the command line, through the class's
// type information: whole numbers ($hex too), identifiers of integer types (clRed), enumeration names
// (True, blGlyphTop), single characters, sets as [a,b] and text. "Font.Size" reaches a sub-object.
#pragma once

#include <string>

#include "rtl/Component.h"

namespace Designer {

// Raises Sysutils::EConvertError naming the property and the class when the property is unknown,
// read-only or of a kind the command line cannot give, or when the text does not fit its type.
// Component references are looked up among the components root owns.
void SetPropertyText(Classes::TComponent* root, System::TObject* instance, const std::string& path,
                     const std::string& text);

}  // namespace Designer
