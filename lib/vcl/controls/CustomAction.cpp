// Actions with the values their clients show.
#include "vcl/controls/CustomAction.h"

#include "vcl/controls/ActionList.h"
#include "vcl/controls/BasicActionLink.h"

namespace Actnlist {

ZAQ_IMPLEMENT_CLASS(TCustomAction, TContainedAction, "ActnList", nullptr)

bool TCustomAction::Execute() {
    const System::TObjectWatch self(this);
    Update();
    // OnUpdate may have freed the action.
    return self.Alive() && FEnabled && TContainedAction::Execute();
}

void TCustomAction::SetCaption(const System::String& value) {
    if (value == FCaption) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetCaption(value);
    FCaption = value;
    Change();
}

void TCustomAction::SetChecked(bool value) {
    if (value == FChecked || FChecking) return;
    FChecking = true;
    // The clients and handlers told may free this action.
    const System::TObjectWatch self(this);
    auto done = [&] {
        if (self.Alive()) FChecking = false;
    };
    try {
        for (TBasicActionLink* link : LinksSnapshot()) link->SetChecked(value);
        if (!self.Alive()) return;
        FChecked = value;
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
        auto* other = dynamic_cast<TCustomAction*>(list->Actions(i));
        if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
}

void TCustomAction::SetEnabled(bool value) {
    if (value == FEnabled) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetEnabled(value);
    FEnabled = value;
    Change();
}

void TCustomAction::SetGroupIndex(int value) {
    if (value == FGroupIndex) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetGroupIndex(value);
    FGroupIndex = value;
    if (FChecked && FGroupIndex > 0) UncheckGroup();
    Change();
}

void TCustomAction::SetHelpContext(int value) {
    if (value == FHelpContext) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetHelpContext(value);
    FHelpContext = value;
    Change();
}

void TCustomAction::SetHelpKeyword(const System::String& value) {
    if (value == FHelpKeyword) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetHelpKeyword(value);
    FHelpKeyword = value;
    Change();
}

void TCustomAction::SetHelpType(Controls::THelpType value) {
    if (value == FHelpType) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetHelpType(value);
    FHelpType = value;
    Change();
}

void TCustomAction::SetHint(const System::String& value) {
    if (value == FHint) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetHint(value);
    FHint = value;
    Change();
}

void TCustomAction::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetImageIndex(value);
    FImageIndex = value;
    Change();
}

void TCustomAction::SetVisible(bool value) {
    if (value == FVisible) return;
    for (TBasicActionLink* link : LinksSnapshot()) link->SetVisible(value);
    FVisible = value;
    Change();
}

}  // namespace Actnlist
