// Sets a published property from the text typed after `--set Name=`: the value is read in the form
// file's own value syntax and applied by the form reader, so the command line takes exactly what a
// form file takes. Two additions for typing: a string property takes plain text as it stands, and
// a picture or bitmap property takes `@FILE`, a picture file of any registered kind, and a picture
// property also `@FOLDER` or `@FILE,FILE...`, the variants of one picture for several scales.
#pragma once

#include <string>
#include <vector>

#include "rtl/Component.h"

namespace Graphics {
class TPicture;
}

namespace Designer {

// What follows `@`: a folder, or a list of files (a file whose name holds a comma stays one file),
// gives the variants of one picture for several scales; anything else is one picture file. Raises
// the picture readers' errors naming the file.
void LoadPictureFiles(const std::string& files, Graphics::TPicture& picture);

// Raises the reader's EReadError ("Error setting Form1.ZAQButton1.Layout: ...") or EConvertError
// for text that is no value, and EInvalidGraphic naming a file that is no picture; the property is
// then unchanged. A value the component does not keep as given adds a line to `warnings`.
void SetPropertyText(Classes::TComponent* root, Classes::TComponent* component, const std::string& path,
                     const std::string& text, std::vector<std::string>& warnings);

}  // namespace Designer
