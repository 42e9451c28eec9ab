// What the object inspector asks of the designer that owns the form: it knows the component it
// shows and nothing of the designer's model, so every change goes through these. Errors come back
// as text, empty when there is none.
#pragma once

#include <functional>
#include <string>

#include "rtl/Component.h"
#include "rtl/FormNode.h"

namespace Designer {

struct TInspectorCallbacks {
    // Applies the text (form syntax, or plain text for a string, @FILE or nil for a picture) to the
    // property at the dotted path; the error text when nothing was applied.
    std::function<std::string(Classes::TComponent& component, const std::string& path, const std::string& text)>
        ApplyProperty;
    // The handler's name the event (OnClick) is bound to, empty when none.
    std::function<std::string(Classes::TComponent& component, const std::string& event)> HandlerOf;
    // Binds the event to the named handler (empty: unbinds); the error text when it was not bound.
    std::function<std::string(Classes::TComponent& component, const std::string& event, const std::string& handler)>
        BindHandler;
    // What the form file holds of the component, as it would now be written (TInspectorProperties::StoredIn).
    std::function<Classes::TFormProperties(const Classes::TComponent& component)> StoredProperties;
};

}  // namespace Designer
