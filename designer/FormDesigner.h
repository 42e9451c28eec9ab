// The designer's changes to a design-state form: placing components, changing and deleting them.
// Each raises before the form file is written, so a failed command leaves the file as it was.
#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"
#include "FormFile.h"
#include "vcl/forms/Form.h"

namespace Designer {

class TFormDesigner {
public:
    // Puts a new component on the form: at its bounds, or without them at the class's default
    // size in the first free spot, with a warning when its caption does not fit. Raises EClassNotFound for an unknown class and the reader's
    // errors for a bad value; a value the component does not keep as given adds a warning. An
    // event's value is the name of its handler, kept by the file.
    static void Place(TFormFile& file, const TPlacement& placement, std::vector<std::string>& warnings);
    // Applies the bounds and values to the component of that name (the form's own name: the form).
    static void Change(TFormFile& file, const TPlacement& change, std::vector<std::string>& warnings);
    // Frees the component of that name; raises EComponentError when the form has none.
    static void Delete(TFormFile& file, const std::string& name);

    // The component of that name or the form itself; raises EComponentError naming what there is.
    static Classes::TComponent& Find(Forms::TForm& form, const std::string& name);

private:
    static void Apply(TFormFile& file, Classes::TComponent& component, const TPlacement& values,
                      std::vector<std::string>& warnings);
    static void MoveToFreeSpot(Forms::TForm& form, Controls::TControl& control);
    static void CheckCaptionFits(Controls::TControl& control, std::vector<std::string>& warnings);
};

}  // namespace Designer
