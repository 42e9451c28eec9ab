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
    // The handler may free the action, this link (with its client, or by unlinking the client) or
    // move this link to another action; a link still holding the action knows both are alive.
    const System::TObjectWatch self(this);
    auto release = [&] {
        if (self.Alive() && FAction == action) action->SetActionComponent(nullptr);
    };
    bool handled = false;
    try {
        handled = action->Execute();
    } catch (...) {
        release();
        throw;
    }
    release();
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
