// Lists a component's published properties as the inspector of a visual designer shows them: in
// their stored order, nested ones dotted (Font.Name), each with its value in form-file syntax, and
// those the form file does not hold marked as defaults.
#pragma once

#include <string>
#include <vector>

#include "FormFile.h"

namespace Designer {

class TFormInspector {
public:
    // No name: the form and the components on it, one line each. Raises EComponentError for a name
    // the form does not have.
    static std::string Inspect(const TFormFile& file, const std::string& name);

private:
    struct TLine {
        std::string Name;
        std::string Value;
        bool Stored = false;
    };

    static std::string Outline(const TFormFile& file);
    static void ListProperties(const System::TObject* instance, const std::string& prefix,
                               const Classes::TFormProperties& stored, std::vector<TLine>& lines, int depth);
    static std::string Format(const std::vector<TLine>& lines);
};

}  // namespace Designer
