// A component that holds a form's actions in order, with the image list their images come from.
#pragma once

#include <vector>

#include "rtl/Closure.h"
#include "rtl/Component.h"

namespace Imglist { class TCustomImageList; }

namespace Actnlist {

class TContainedAction;

/// A component that holds a form's actions in order, with the image list their images come from.
class TActionList : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TActionList)
public:
    explicit TActionList(Classes::TComponent* owner) : Classes::TComponent(owner) {}
    // The actions stay with their owner; they only leave the list.
    ~TActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TContainedAction* Actions(int index) const { return FActions.at(index); }
    int IndexOf(const TContainedAction* action) const;
    // Appends the action, taking it out of any other list first.
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);
    void MoveAction(TContainedAction* action, int index);

    Imglist::TCustomImageList* Images() const { return FImages; }
    void SetImages(Imglist::TCustomImageList* value);

    // The list's contents changed (an action joined, left, moved or changed category).
    void Change();
    System::TNotifyEvent OnChange;

    // Form files store the actions inside the list.
    void GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const override;

protected:
    void Notification(Classes::TComponent* component, Classes::TOperation operation) override;

private:
    std::vector<TContainedAction*> FActions;
    Imglist::TCustomImageList* FImages = nullptr;
};

}  // namespace Actnlist
