// Actions: execution, updates and the list of links to tell about changes.
#include "vcl/controls/BasicAction.h"

#include <algorithm>

#include "vcl/controls/BasicActionLink.h"

namespace Actnlist {

ZAQ_IMPLEMENT_CLASS(TBasicAction, Classes::TComponent, "Classes", nullptr)

TBasicAction::~TBasicAction() {
    for (TBasicActionLink* link : std::vector<TBasicActionLink*>(FLinks)) link->ActionDestroyed();
    FLinks.clear();
    // Not let go: the component may also use this action and must still hear of its removal.
    FActionComponent = nullptr;
}

bool TBasicAction::Execute() {
    if (!FOnExecute) return false;
    FOnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* link) {
    if (link && std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end()) FLinks.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
    // From the back: the clients of a form go newest first.
    const auto it = std::find(FLinks.rbegin(), FLinks.rend(), link);
    if (it != FLinks.rend()) FLinks.erase(std::next(it).base());
}

void TBasicAction::SetOnExecute(System::TNotifyEvent value) {
    if (value == FOnExecute) return;
    if (!TellLinks([&](TBasicActionLink& link) { link.SetOnExecute(value); })) return;
    FOnExecute = value;
    Change();
}

void TBasicAction::SetActionComponent(Classes::TComponent* value) {
    if (FActionComponent == value) return;
    if (FActionComponent) FActionComponent->RemoveFreeNotification(this);
    FActionComponent = value;
    if (FActionComponent) FActionComponent->FreeNotification(this);
}

void TBasicAction::Change() {
    // OnChange, and the clients each link tells, may free this action.
    const System::TObjectWatch self(this);
    if (OnChange) OnChange(this);
    if (self.Alive()) TellLinks([](TBasicActionLink& link) { link.Change(); });
}

bool TBasicAction::IsRegistered(const TBasicActionLink* link) const {
    return std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end();
}

void TBasicAction::Notification(Classes::TComponent* component, Classes::TOperation operation) {
    Classes::TComponent::Notification(component, operation);
    if (operation == Classes::TOperation::opRemove && component == FActionComponent) FActionComponent = nullptr;
}

}  // namespace Actnlist
