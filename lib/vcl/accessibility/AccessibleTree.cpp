// The tree of the application's forms and controls, answered for the bridge library.
#include "vcl/accessibility/AccessibleTree.h"

#include <exception>
#include <string>

#include "vcl/controls/WinControl.h"
#include "vcl/forms/Application.h"

namespace Accessibility {

namespace {

Forms::TApplication* Published = nullptr;

// The texts of the last description, kept until the next one as the calls promise.
std::string LastName, LastDescription, LastActionName, LastText;

bool IsRoot(TZaqNode node) { return node == Published; }
Controls::TControl* ControlOf(TZaqNode node) { return static_cast<Controls::TControl*>(node); }
bool IsForm(const Controls::TControl* control) { return dynamic_cast<const Forms::TCustomForm*>(control); }

const char* ApplicationName() {
    LastName = Published->Title();
    return LastName.c_str();
}

TZaqNode Root() { return Published; }

int ChildCount(TZaqNode node) {
    if (IsRoot(node)) return Published->FormCount();
    const auto* window = dynamic_cast<const Controls::TWinControl*>(ControlOf(node));
    return window ? window->ControlCount() : 0;
}

TZaqNode Child(TZaqNode node, int index) {
    if (index < 0 || index >= ChildCount(node)) return nullptr;
    if (IsRoot(node)) return Published->FormAt(index);
    return static_cast<Controls::TWinControl*>(ControlOf(node))->Controls(index);
}

TZaqNode Parent(TZaqNode node) {
    if (IsRoot(node)) return nullptr;
    Controls::TControl* control = ControlOf(node);
    if (control->Parent()) return control->Parent();
    return IsForm(control) ? Published : nullptr;
}

int IndexInParent(TZaqNode node) {
    const TZaqNode parent = Parent(node);
    if (!parent) return -1;
    const int count = ChildCount(parent);
    for (int i = 0; i < count; ++i)
        if (Child(parent, i) == node) return i;
    return -1;
}

void Describe(TZaqNode node, TZaqNodeDescription* out) {
    const Controls::TAccessibleDescription description = ControlOf(node)->DescribeAccessible();
    LastName = description.Name;
    LastDescription = description.Description;
    *out = {static_cast<int>(description.Role), LastName.c_str(), LastDescription.c_str(), description.States,
            static_cast<int>(description.Actions.size()), description.Extents.Left, description.Extents.Top,
            description.Extents.Width(), description.Extents.Height()};
}

const char* ActionName(TZaqNode node, int index) {
    const Controls::TAccessibleDescription description = ControlOf(node)->DescribeAccessible();
    if (index < 0 || index >= static_cast<int>(description.Actions.size())) return nullptr;
    LastActionName = description.Actions[index];
    return LastActionName.c_str();
}

bool DoAction(TZaqNode node, int index) {
    bool done = false;
    // An action runs user code (OnClick); its error is reported as the loop reports any.
    try {
        done = ControlOf(node)->DoAccessibleAction(index);
    } catch (const std::exception& error) {
        Published->HandleException(error);
    }
    return done;
}

bool GrabFocus(TZaqNode node) {
    Controls::TControl* control = ControlOf(node);
    Forms::TCustomForm* form = Forms::GetParentForm(control);
    return form && form != control && form->Focus().SetFocused(control);
}

const char* Text(TZaqNode node, TZaqTextPlace* place) {
    Controls::TAccessibleDescription description = ControlOf(node)->DescribeAccessible();
    if (!description.Text.Present) return nullptr;
    LastText = std::move(description.Text.Text);
    *place = {description.Text.Caret, description.Text.SelectionStart, description.Text.SelectionEnd,
              description.Text.Editable};
    return LastText.c_str();
}

bool SetSelection(TZaqNode node, int anchor, int caret) { return ControlOf(node)->SetAccessibleSelection(anchor, caret); }

bool EditText(TZaqNode node, int start, int end, const char* inserted) {
    bool done = false;
    // The change runs user code (OnChange); its error is reported as the loop reports any.
    try {
        done = ControlOf(node)->EditAccessibleText(start, end, inserted ? inserted : "");
    } catch (const std::exception& error) {
        Published->HandleException(error);
    }
    return done;
}

constexpr TZaqTreeCalls TreeCalls = {&ApplicationName, &Root,     &ChildCount, &Child,     &Parent,
                                     &IndexInParent,   &Describe, &ActionName, &DoAction, &GrabFocus,
                                     &Text,            &SetSelection, &EditText};

}  // namespace

const TZaqTreeCalls& TAccessibleTree::Calls(Forms::TApplication& application) {
    Published = &application;
    return TreeCalls;
}

}  // namespace Accessibility
