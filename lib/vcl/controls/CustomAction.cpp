// Actions with the values their clients show.
#include "vcl/controls/CustomAction.h"

#include "vcl/controls/ActionList.h"
#include "vcl/controls/BasicActionLink.h"

namespace Actnlist {

// Each setter takes the same path: it returns at once when the value is unchanged, offers the new
// value to the links through TellLinks, stores it only if TellLinks returned true, and then calls
// Change. Links therefore run while the action still holds its old value, which lets them compare
// it with what their client shows. Checked and GroupIndex add one step, UncheckGroup, which keeps
// at most the newly checked action of a group checked.
ZAQ_IMPLEMENT_CLASS(TCustomAction, TContainedAction, "ActnList", nullptr)

bool TCustomAction::Execute() {
    const System::TObjectWatch self(this);
    // Update comes before the test so that FEnabled is read as OnUpdate left it.
    Update();
    // OnUpdate may have freed the action.
    return self.Alive() && FEnabled && TContainedAction::Execute();
}

void TCustomAction::SetCaption(const System::String& value) {
    if (value == FCaption) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetCaption(value); })) return;
    FCaption = value;
    Change();
}

void TCustomAction::SetChecked(bool value) {
    // FChecking stops re-entry: a client that sets Checked on this action while being told of the
    // change is ignored.
    if (value == FChecked || FChecking) return;
    FChecking = true;
    // The clients and handlers told may free this action.
    const System::TObjectWatch self(this);
    auto done = [&] {
        if (self.Alive()) FChecking = false;
    };
    try {
        if (!TellLinks([&](TBasicActionLink& link) { link.SetChecked(value); })) return;
        FChecked = value;
        // FChecked is already set here. The others get SetChecked(false), which never reaches this
        // branch, so the unchecking does not spread back.
        if (FChecked && FGroupIndex > 0) UncheckGroup();
        if (self.Alive()) Change();
    } catch (...) {
        done();
        throw;
    }
    done();
}

void TCustomAction::UncheckGroup() {
    TActionList* list = ActionList();
    if (!list) return;
    for (int i = 0; i < list->ActionCount(); ++i) {
        // Entries of the list that are not a TCustomAction give null and are skipped.
        auto* other = dynamic_cast<TCustomAction*>(list->Actions(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
}

void TCustomAction::SetEnabled(bool value) {
    if (value == FEnabled) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetEnabled(value); })) return;
    FEnabled = value;
    Change();
}

void TCustomAction::SetGroupIndex(int value) {
    if (value == FGroupIndex) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetGroupIndex(value); })) return;
    FGroupIndex = value;
    // A checked action joining a group wins: moved from group 0 to 3, it stays checked and the
    // checked action of group 3 is unchecked. The index is stored first because UncheckGroup
    // compares against it.
    if (FChecked && FGroupIndex > 0) UncheckGroup();
    Change();
}

void TCustomAction::SetHelpContext(int value) {
    if (value == FHelpContext) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetHelpContext(value); })) return;
    FHelpContext = value;
    Change();
}

void TCustomAction::SetHelpKeyword(const System::String& value) {
    if (value == FHelpKeyword) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetHelpKeyword(value); })) return;
    FHelpKeyword = value;
    Change();
}

void TCustomAction::SetHelpType(Controls::THelpType value) {
    if (value == FHelpType) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetHelpType(value); })) return;
    FHelpType = value;
    Change();
}

void TCustomAction::SetHint(const System::String& value) {
    if (value == FHint) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetHint(value); })) return;
    FHint = value;
    Change();
}

void TCustomAction::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetImageIndex(value); })) return;
    FImageIndex = value;
    Change();
}

void TCustomAction::SetVisible(bool value) {
    if (value == FVisible) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetVisible(value); })) return;
    FVisible = value;
    Change();
}

}  // namespace Actnlist
