// Writing the C++ unit of a designed form, and telling what an existing one lacks.
#include "FormUnit.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "PlainIdentifier.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/TextCase.h"
#include "rtl/TypeInfo.h"
#include "vcl/forms/Form.h"

namespace Designer {

namespace {

// Turns a form tree into the text of a C++ header and source, or tells what existing texts lack.
// TFormUnit::Of checks the names and walks the tree with AddObject, which gathers fields and
// includes and passes bound events to AddHandler. Header, Source and Lacks then only read what was
// gathered, in the order of the tree. Names have to be checked before they are stored, because
// they are later put unescaped into code and into search patterns.
struct TClassHome {
    const char* ClassName;
    const char* Qualified;
    const char* Header;
};

// The class library's components that form files name, by the headers a program includes.
const TClassHome ClassHomes[] = {
    {"TZAQButton", "Zaqbutton::TZAQButton", "ZAQButton.h"},
    {"TImage", "Extctrls::TImage", "vcl/forms/Image.h"},
    {"TShape", "Extctrls::TShape", "vcl/forms/Shape.h"},
    {"TActionList", "Actnlist::TActionList", "vcl/controls/ActionList.h"},
    {"TAction", "Actnlist::TAction", "vcl/controls/Action.h"},
    {"TPopupMenu", "Controls::TPopupMenu", "vcl/controls/PopupMenu.h"},
};

// Type is compared exactly with the type name of the event property; Parameters goes into the
// generated declaration word for word.
struct TEventKind {
    const char* Type;
    const char* Parameters;
};

// Parameters have to be separated by a comma and one space, which is what HandlerBodies looks for.
// An event type without a row here makes AddHandler raise.
const TEventKind EventKinds[] = {
    {"TNotifyEvent", "System::TObject* Sender"},
    {"TMouseEvent", "System::TObject* Sender, Controls::TMouseButton Button, Controls::TShiftState Shift, int X, int Y"},
    {"TMouseMoveEvent", "System::TObject* Sender, Controls::TShiftState Shift, int X, int Y"},
};

// Another package's class lives, by the class library's rule, in the namespace named after its
// unit ("ExtCtrls": Extctrls) and in a header named after the class without its T.
void HomeOf(System::TClass cls, std::string& qualified, std::string& header) {
    // The table goes first because the general rule below would give other headers for these
    // classes: for TImage it yields "Image.h", not "vcl/forms/Image.h".
    for (const TClassHome& home : ClassHomes)
        if (cls->ClassName() == home.ClassName) {
            qualified = home.Qualified;
            header = home.Header;
            return;
        }
    // All letters are lowered before the first is raised, so "ExtCtrls" passes through "extctrls"
    // to "Extctrls". The unsigned char casts matter: the cctype functions are undefined for
    // negative values.
    std::string space = cls->UnitName();
    std::transform(space.begin(), space.end(), space.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!space.empty()) space[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(space[0])));
    // The unit's name comes from the registered class, not from the form tree, so the checks in
    // AddObject do not cover it.
    CheckPlainIdentifier(space, "the unit of class " + cls->ClassName());
    qualified = space + "::" + cls->ClassName();
    header = cls->ClassName().substr(1) + ".h";
}

// Null for a type not in the table; AddHandler turns that into an error naming the property.
const TEventKind* KindOf(const std::string& type) {
    for (const TEventKind& kind : EventKinds)
        if (type == kind.Type) return &kind;
    return nullptr;
}

// Falls back to a scan that ignores case, so a property is still found when the form spells it in
// other capitals. Null when neither search finds it.
const Typinfo::TPropInfo* PropertyOf(System::TClass cls, const std::string& name) {
    if (const Typinfo::TPropInfo* prop = cls->FindProperty(name)) return prop;
    for (const Typinfo::TPropInfo* prop : cls->AllProperties())
        if (Sysutils::SameText(prop->Name, name)) return prop;
    return nullptr;
}

std::string Capitals(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Only a name that cannot end the comment's line goes into it.
std::string ShownFileName(const std::string& name) {
    // The test for an empty name is needed because all_of is true for an empty range.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '+';
    });
    return plain ? name : "the form file";
}

// Matches anywhere in the text. Callers escape the brackets they mean literally; the names they
// insert are plain identifiers and need no escaping.
bool Holds(const std::string& text, const std::string& pattern) { return std::regex_search(text, std::regex(pattern)); }

}  // namespace

TFormUnit TFormUnit::Of(const Classes::TFormObject& form, const std::string& stem, const std::string& formFileName) {
    TFormUnit unit;
    unit.FStem = stem;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole stem is the
    // name. "src/MainForm" gives "MainForm".
    unit.FUnitName = stem.substr(stem.find_last_of('/') + 1);
    CheckPlainIdentifier(unit.FUnitName, "The unit's name");
    unit.FFormFile = ShownFileName(formFileName);
    CheckPlainIdentifier(form.ClassName, "The form's class");
    // The generated class derives from Forms::TForm, so it needs a name other than its base's.
    if (form.ClassName == Forms::TForm::StaticClass().ClassName())
        throw Sysutils::EConvertError("The form's class is TForm: give it a class of its own first (zaqdesigner "
                                      "edit PKG.so FORM.dfm --form-class TMainForm)");
    unit.FClassName = form.ClassName;
    // An unnamed form takes its class name without the first letter: TMainForm gives MainForm. The
    // check follows because the shortened name may be no identifier, as T1 leaves 1.
    unit.FVariable = form.Name.empty() ? form.ClassName.substr(1) : form.Name;
    CheckPlainIdentifier(unit.FVariable, "The form's name");
    // FVariable has to be set by now, since AddObject starts the path of each child with it.
    unit.AddObject(form, true, unit.FVariable);
    unit.AddInclude("vcl/forms/Form.h");
    return unit;
}

// Recurses with each parent before its children. The root's class is the one being generated, so
// its events are looked up on TForm, and it gets no field; each other object must have a
// registered class and becomes a field.
void TFormUnit::AddObject(const Classes::TFormObject& object, bool isRoot, const std::string& path) {
    System::TClass cls = isRoot ? &Forms::TForm::StaticClass() : Classes::GetClass(object.ClassName);
    if (!isRoot) {
        CheckPlainIdentifier(object.Name, path + ": the component's name");
        CheckPlainIdentifier(object.ClassName, path + ": the component's class");
        if (!cls)
            throw Sysutils::EClassNotFound(path + ": class " + object.ClassName +
                                           " not found; name the package that registers it before the form file");
        // Fields of all nesting levels become members of one class, so a name may occur only once
        // in the whole form, not once per parent.
        for (const TField& field : FFields)
            if (field.Name == object.Name) throw Sysutils::EReadError(path + ": the form names two components so");
        std::string qualified, header;
        HomeOf(cls, qualified, header);
        FFields.push_back({object.Name, qualified});
        AddInclude(header);
    }
    for (const auto& [name, value] : object.Properties) {
        // Dotted names such as Font.Name belong to a nested object and are not looked up; of the
        // rest only method properties, the events, go further.
        const Typinfo::TPropInfo* prop = name.find('.') == std::string::npos ? PropertyOf(cls, name) : nullptr;
        if (!prop || prop->Type->Kind != Typinfo::TTypeKind::tkMethod) continue;
        const std::string where = path + "." + name;
        if (value.Kind != Classes::TFormValueKind::Ident)
            throw Sysutils::EReadError(where + ": an event names its handler by an identifier" + value.Position.Describe());
        // Has to come before AddHandler, or an unbound event would be given a handler called nil.
        if (value.Text == "nil") continue;
        CheckPlainIdentifier(value.Text, where + ": the handler");
        AddHandler(value.Text, prop->Type->Name, where);
    }
    // Paths start at the form, not at the parent: a button on a panel is reported as
    // MainForm.Button1. A child without a name appears by its class, so that the error about its
    // missing name can still point to it.
    for (const Classes::TFormObject& child : object.Children)
        AddObject(child, false, FVariable + "." + (child.Name.empty() ? child.ClassName : child.Name));
}

// Events may share a handler when their types agree: two TNotifyEvent properties naming
// ButtonClick give one entry. A different type is refused, since the handler is written with one
// parameter list.
void TFormUnit::AddHandler(const std::string& handler, const std::string& eventType, const std::string& where) {
    for (const TField& field : FFields)
        if (field.Name == handler) throw Sysutils::EReadError(where + ": handler " + handler + " has a component's name");
    for (const THandler& known : FHandlers) {
        if (known.Name != handler) continue;
        if (known.EventType != eventType)
            throw Sysutils::EReadError(where + ": handler " + handler + " is bound to a " + known.EventType +
                                       " already; a " + eventType + " needs a handler of its own");
        return;
    }
    const TEventKind* kind = KindOf(eventType);
    if (!kind) throw Sysutils::EReadError(where + ": no handler can be written for an event of type " + eventType);
    FHandlers.push_back({handler, eventType, kind->Parameters});
}

// Keeps the first occurrence and its position, so two components of one class give a single
// include line.
void TFormUnit::AddInclude(const std::string& header) {
    if (std::find(FIncludes.begin(), FIncludes.end(), header) == FIncludes.end()) FIncludes.push_back(header);
}

std::string TFormUnit::Header() const {
    std::string text = "// " + FUnitName + ": the window " + FVariable + " of class " + FClassName + ", designed in " +
                       FFormFile + ".\n// Written by zaqdesigner unit; the handlers are the program's to fill in.\n"
                       "#pragma once\n\n";
    for (const std::string& header : FIncludes) text += "#include \"" + header + "\"\n";
    text += "\nclass " + FClassName + " : public Forms::TForm {\n    ZAQ_DECLARE_CLASS(" + FClassName + ")\npublic:\n";
    for (const TField& field : FFields) text += "    " + field.Type + "* " + field.Name + " = nullptr;\n";
    if (!FFields.empty()) text += "\n";
    text += "    explicit " + FClassName + "(Classes::TComponent* owner);\n";
    if (!FHandlers.empty()) text += "\n";
    for (const THandler& handler : FHandlers) text += "    void " + handler.Name + "(" + handler.Parameters + ");\n";
    text += "};\n\nextern " + FClassName + "* " + FVariable + ";\n";
    return text;
}

// The function's name is Publish and the class without its first letter, PublishMainForm for
// TMainForm. Source builds the same name for the class macro, so the two have to change together.
std::string TFormUnit::PublishingTable() const {
    std::string text = "void Publish" + FClassName.substr(1) + "(const System::TMetaClass& meta) {\n    Typinfo::TPublisher<" +
                       FClassName + "> p(meta);\n";
    for (const TField& field : FFields)
        text += "    p.Field(\"" + field.Name + "\", &" + FClassName + "::" + field.Name + ");\n";
    for (const THandler& handler : FHandlers)
        text += "    p.Handler(\"" + handler.Name + "\", &" + FClassName + "::" + handler.Name + ");\n";
    return text + "}\n";
}

// Each parameter is marked, so that an empty body compiles without a warning where they are on.
std::string TFormUnit::HandlerBodies() const {
    std::string text;
    for (const THandler& handler : FHandlers) {
        std::string parameters = "[[maybe_unused]] " + handler.Parameters;
        // The first parameter is marked above, the others here. For "int X, int Y" the mark goes
        // in after the comma and space, and the search resumes at the mark, which holds no such
        // separator itself, so the loop ends.
        for (std::size_t comma = 0; (comma = parameters.find(", ", comma)) != std::string::npos; comma += 2)
            parameters.insert(comma + 2, "[[maybe_unused]] ");
        text += "\nvoid " + FClassName + "::" + handler.Name + "(" + parameters + ") {}\n";
    }
    return text;
}

// The publishing table has to precede the macro that names its function. The variable starts as
// null; nothing in this text creates the form.
std::string TFormUnit::Source() const {
    return "// " + FUnitName + ": the window " + FVariable + ". Its components and their values come from " + FFormFile +
           ",\n// which the program links in as resource DFM " + Capitals(FClassName) +
           " (zaq_add_form(TARGET " + FFormFile + ") in CMake);\n// the form reads it when it is created.\n"
           "#include \"" + FUnitName + ".h\"\n\n#include \"rtl/Module.h\"\n#include \"rtl/TypeInfo.h\"\n\n"
           "namespace {\n" + PublishingTable() + "}  // namespace\n\n"
           "ZAQ_IMPLEMENT_CREATABLE(" + FClassName + ", Forms::TForm, \"" + FUnitName + "\", Publish" +
           FClassName.substr(1) + ")\n\n" + FClassName + "* " + FVariable + " = nullptr;\n\n" + FClassName + "::" +
           FClassName + "(Classes::TComponent* owner) : Forms::TForm(owner) {}\n" + HandlerBodies();
}

// Searches the texts with patterns instead of parsing them, so spacing and layout may differ from
// what Header and Source write.
std::vector<std::string> TFormUnit::Lacks(const std::string& header, const std::string& source) const {
    std::vector<std::string> lacks;
    const std::string h = FUnitName + ".h: ";
    const std::string cpp = FUnitName + ".cpp: ";
    if (!Holds(header, "\\bclass\\s+" + FClassName + "\\b")) lacks.push_back(h + "no class " + FClassName);
    for (const TField& field : FFields) {
        // The star before and the = or ; after delimit the name, so a field Button10 does not pass
        // for Button1. The field's type is not compared.
        if (!Holds(header, "\\*\\s*" + field.Name + "\\s*[=;]"))
            lacks.push_back(h + "no field " + field.Type + "* " + field.Name);
        // The closing quote is part of the pattern, which keeps a longer name from matching.
        if (!Holds(source, "Field\\(\\s*\"" + field.Name + "\""))
            lacks.push_back(cpp + "field " + field.Name + " not published (p.Field(\"" + field.Name + "\", &" +
                            FClassName + "::" + field.Name + ");)");
    }
    for (const THandler& handler : FHandlers) {
        if (!Holds(header, "\\bvoid\\s+" + handler.Name + "\\s*\\("))
            lacks.push_back(h + "no handler void " + handler.Name + "(" + handler.Parameters + ")");
        if (!Holds(source, "Handler\\(\\s*\"" + handler.Name + "\""))
            lacks.push_back(cpp + "handler " + handler.Name + " not published (p.Handler(\"" + handler.Name + "\", &" +
                            FClassName + "::" + handler.Name + ");)");
        // The opening bracket tells a body from the publishing table: there
        // "&TMainForm::ButtonClick" is followed by a closing bracket and does not count.
        if (!Holds(source, "::" + handler.Name + "\\s*\\("))
            lacks.push_back(cpp + "no body of " + FClassName + "::" + handler.Name);
    }
    return lacks;
}

}  // namespace Designer
