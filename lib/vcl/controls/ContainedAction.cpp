// Actions inside action lists.
#include "vcl/controls/ContainedAction.h"

#include "vcl/controls/ActionList.h"

namespace Actnlist {

// Gives an action its place in a list and a category, leaving all list work to TActionList: the
// list adds, removes, moves and finds the action, and as a friend it can write FActionList, which
// nothing here assigns.
ZAQ_IMPLEMENT_CLASS(TContainedAction, TBasicAction, "ActnList", nullptr)

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TActionList* value) {
    if (value == FActionList) return;
    if (FActionList) FActionList->RemoveAction(this);
    if (value) value->AddAction(this);
}

void TContainedAction::SetCategory(const System::String& value) {
    if (value == FCategory) return;
    FCategory = value;
    if (FActionList) FActionList->Change();
}

int TContainedAction::Index() const { return FActionList ? FActionList->IndexOf(this) : -1; }

void TContainedAction::SetIndex(int value) {
    if (FActionList) FActionList->MoveAction(this, value);
}

Classes::TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

void TContainedAction::SetParentComponent(Classes::TComponent* parent) {
    // A parent that is no action list, null included, leaves the action where it is.
    if (auto* list = dynamic_cast<TActionList*>(parent)) SetActionList(list);
}

}  // namespace Actnlist
