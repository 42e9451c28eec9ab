// Keeping and moving a form's keyboard focus.
#include "vcl/forms/FormFocus.h"

#include <algorithm>

namespace Forms {

using namespace Messages;

namespace {
// Depth first, children in creation order, so that equal tab orders keep that order.
void CollectFocusable(const Controls::TWinControl& parent, std::vector<Controls::TControl*>& found) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        Controls::TControl* control = parent.Controls(i);
        if (control->CanFocus()) found.push_back(control);
        if (const auto* container = dynamic_cast<const Controls::TWinControl*>(control)) CollectFocusable(*container, found);
    }
}

bool IsWithin(const Controls::TControl* control, const Controls::TWinControl& form) {
    for (const Controls::TControl* parent = control->Parent(); parent; parent = parent->Parent())
        if (parent == &form) return true;
    return false;
}
}  // namespace

Controls::TControl* TFormFocus::Focused() const {
    Controls::TControl* control = FFocused.Get();
    return control && control->Focused() ? control : nullptr;
}

bool TFormFocus::SetFocused(Controls::TControl* control) {
    if (control && (!control->CanFocus() || !IsWithin(control, FForm))) return false;
    System::TWatch<Controls::TControl> old(Focused());
    if (old.Get() == control) return true;
    FFocused.Watch(control);
    if (old) old->Perform(WM_KILLFOCUS, 0, 0);
    // The old control's handler may have freed the new one; its watch then holds nothing.
    if (control && FFocused.Get() == control) control->Perform(WM_SETFOCUS, 0, 0);
    // Containers hear of it, so that a scroll box brings the focused control into view.
    if (control && FFocused.Get() == control)
        FForm.Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<Messages::LPARAM>(control));
    return true;
}

std::vector<Controls::TControl*> TFormFocus::TabOrderList() const {
    std::vector<Controls::TControl*> list;
    CollectFocusable(FForm, list);
    std::stable_sort(list.begin(), list.end(),
                     [](const Controls::TControl* a, const Controls::TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

void TFormFocus::SelectNext(bool forward) {
    const std::vector<Controls::TControl*> list = TabOrderList();
    if (list.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    const auto found = std::find(list.begin(), list.end(), Focused());
    std::ptrdiff_t next = forward ? 0 : count - 1;
    if (found != list.end()) next = ((found - list.begin()) + (forward ? 1 : count - 1)) % count;
    SetFocused(list[static_cast<std::size_t>(next)]);
}

}  // namespace Forms
