// The C++ unit of a designed form: the class the program derives for it, with a published field
// for each component, a handler with an empty body for each event the form file binds, and the
// publishing table by which the form reader finds both by name. Every name that goes into the code
// is checked to be a plain identifier first, so a crafted form file cannot write code.
#pragma once

#include <string>
#include <vector>

#include "rtl/FormNode.h"

namespace Designer {

class TFormUnit {
public:
    // The unit of a form tree, its files named by `stem` ("src/MainForm": MainForm.h, MainForm.cpp).
    // Raises EConvertError for a name that is no plain identifier, EClassNotFound for a class no
    // loaded package registers, and EReadError for an event whose kind has no known handler or a
    // handler bound to events of two kinds; each names the object and property.
    static TFormUnit Of(const Classes::TFormObject& form, const std::string& stem, const std::string& formFileName);

    std::string HeaderName() const { return FStem + ".h"; }
    std::string SourceName() const { return FStem + ".cpp"; }
    std::string Header() const;
    std::string Source() const;
    // What an existing unit's texts lack: one line for each field or handler it does not declare,
    // publish or define. Empty when it holds everything the form file names.
    std::vector<std::string> Lacks(const std::string& header, const std::string& source) const;

private:
    struct TField {
        std::string Name;
        std::string Type;  // qualified: "Zaqbutton::TZAQButton"
    };
    struct THandler {
        std::string Name;
        std::string EventType;   // "TNotifyEvent"
        std::string Parameters;  // "System::TObject* Sender"
    };

    TFormUnit() = default;
    void AddObject(const Classes::TFormObject& object, bool isRoot, const std::string& path);
    void AddHandler(const std::string& handler, const std::string& eventType, const std::string& where);
    void AddInclude(const std::string& header);
    std::string PublishingTable() const;
    std::string HandlerBodies() const;

    std::string FStem;       // the path the files are written to, without extension
    std::string FUnitName;   // its last part: "MainForm"
    std::string FFormFile;   // the form file's name, for the comment on how it is linked in
    std::string FClassName;  // "TMainForm"
    std::string FVariable;   // the form's name: "MainForm"
    std::vector<std::string> FIncludes;
    std::vector<TField> FFields;
    std::vector<THandler> FHandlers;
};

}  // namespace Designer
