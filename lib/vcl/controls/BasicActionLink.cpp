// Links between actions and their clients.
#include "vcl/controls/BasicActionLink.h"

#include "vcl/controls/BasicAction.h"
#include "vcl/controls/CustomAction.h"

namespace Actnlist {

ZAQ_IMPLEMENT_PLAIN(TBasicActionLink, System::TObject, "Classes", nullptr)

TBasicActionLink::~TBasicActionLink() {
    if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* value) {
    if (value == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    FAction = value;
    if (FAction) FAction->RegisterChanges(this);
}

bool TBasicActionLink::Execute(Classes::TComponent* component) {
    if (!FAction) return false;
    TBasicAction* action = FAction;
    action->SetActionComponent(component);
    bool handled = false;
    try {
        handled = action->Execute();
    } catch (...) {
        if (FAction == action) action->SetActionComponent(nullptr);
        throw;
    }
    // The handler may have destroyed the action or moved this link to another one.
    if (FAction == action) action->SetActionComponent(nullptr);
    return handled;
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::Change() {
    if (OnChange) OnChange(this);
}

namespace {
bool IsCustomAction(const TBasicAction* action) { return dynamic_cast<const TCustomAction*>(action) != nullptr; }
}  // namespace

bool TBasicActionLink::IsCaptionLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsCheckedLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsEnabledLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsGroupIndexLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsHelpContextLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsHelpLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsHintLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsImageIndexLinked() const { return IsCustomAction(FAction); }
bool TBasicActionLink::IsVisibleLinked() const { return IsCustomAction(FAction); }

}  // namespace Actnlist
