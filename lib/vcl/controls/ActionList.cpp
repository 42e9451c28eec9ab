// Action lists.
#include "vcl/controls/ActionList.h"

#include <algorithm>

#include "rtl/TypeInfo.h"
#include "vcl/controls/ContainedAction.h"

// The image list is written alongside; while its header is missing the list only keeps the pointer.
#if __has_include("vcl/controls/ImageList.h")
#include "vcl/controls/ImageList.h"
// Defined as 1 or 0 in either case, so the code below tests its value with #if, not #ifdef.
#define ZAQ_HAVE_IMAGE_LIST 1
#else
#define ZAQ_HAVE_IMAGE_LIST 0
#endif

namespace Actnlist {

namespace {
// Without the image list's header the function is empty and the class publishes no property of its
// own.
void PublishActionList(const System::TMetaClass& meta) {
#if ZAQ_HAVE_IMAGE_LIST
    Typinfo::TPublisher<TActionList> p(meta);
    p.Reference<Imglist::TCustomImageList>("Images", &TActionList::Images, &TActionList::SetImages);
#endif
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TActionList, Classes::TComponent, "ActnList", PublishActionList)

TActionList::~TActionList() {
    while (!FActions.empty()) RemoveAction(FActions.back());
    // Takes this list off the image list's notifications, so the image list does not later call a
    // destroyed component.
    SetImages(nullptr);
}

// Gives -1 for an action that is not in the list, which MoveAction relies on.
int TActionList::IndexOf(const TContainedAction* action) const {
    auto it = std::find(FActions.begin(), FActions.end(), action);
    return it == FActions.end() ? -1 : static_cast<int>(it - FActions.begin());
}

void TActionList::AddAction(TContainedAction* action) {
    // Adding an action already here changes nothing: it keeps its place and appears once.
    if (!action || action->FActionList == this) return;
    // An action belongs to one list at a time. The old list lets go first, since its RemoveAction
    // clears the FActionList that is set below.
    if (action->FActionList) action->FActionList->RemoveAction(action);
    FActions.push_back(action);
    action->FActionList = this;
    action->FreeNotification(this);
    Change();
}

void TActionList::RemoveAction(TContainedAction* action) {
    // FActionList equal to this means the action is in FActions, so the search below is sure to
    // find it.
    if (!action || action->FActionList != this) return;
    // From the back: a list and a form free their actions newest first.
    FActions.erase(std::next(std::find(FActions.rbegin(), FActions.rend(), action)).base());
    action->FActionList = nullptr;
    // When the action's component is this same list, the notification also serves that link and
    // has to stay.
    if (action->ActionComponent() != this) action->RemoveFreeNotification(this);
    Change();
}

void TActionList::MoveAction(TContainedAction* action, int index) {
    const int current = IndexOf(action);
    if (current < 0) return;
    // The index is the final position, held within the list: with three actions 9 becomes 2, and
    // moving the first there turns A B C into B C A.
    index = std::clamp(index, 0, ActionCount() - 1);
    FActions.erase(FActions.begin() + current);
    FActions.insert(FActions.begin() + index, action);
    Change();
}

void TActionList::SetImages(Imglist::TCustomImageList* value) {
#if ZAQ_HAVE_IMAGE_LIST
    if (FImages == value) return;
    // The old image list is let go before the pointer changes, as afterwards nothing here would
    // lead to it.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages) FImages->FreeNotification(this);
#else
    FImages = value;
#endif
}

// Adding, removing and moving call this as their last step, so a handler sees the finished list.
void TActionList::Change() {
    if (OnChange) OnChange(this);
}

void TActionList::GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const {
    // Walks a copy, so `proc` may change the list meanwhile. Actions owned by something other than
    // `root` are not stored with it.
    for (TContainedAction* action : std::vector<TContainedAction*>(FActions))
        if (action->Owner() == root) proc(action);
}

void TActionList::Notification(Classes::TComponent* component, Classes::TOperation operation) {
    Classes::TComponent::Notification(component, operation);
    if (operation != Classes::TOperation::opRemove) return;
#if ZAQ_HAVE_IMAGE_LIST
    // Cleared directly, not through SetImages, which would call back into a component that is
    // going away.
    if (static_cast<Classes::TComponent*>(FImages) == component) FImages = nullptr;
#endif
    // Compared by address: the component may be half destroyed already.
    const auto it = std::find_if(FActions.begin(), FActions.end(), [component](const TContainedAction* action) {
        return static_cast<const Classes::TComponent*>(action) == component;
    });
    if (it != FActions.end()) RemoveAction(*it);
}

}  // namespace Actnlist
