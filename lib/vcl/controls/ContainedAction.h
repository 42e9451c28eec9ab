// An action that can belong to an action list, under a category.
#pragma once

#include "vcl/controls/BasicAction.h"

namespace Actnlist {

class TActionList;

/// An action that can belong to an action list, under a category.
class TContainedAction : public TBasicAction {
    ZAQ_DECLARE_CLASS(TContainedAction)
public:
    explicit TContainedAction(Classes::TComponent* owner) : TBasicAction(owner) {}
    ~TContainedAction() override;

    TActionList* ActionList() const { return FActionList; }
    // Leaves the old list and joins the new one at its end.
    void SetActionList(TActionList* value);
    const System::String& Category() const { return FCategory; }
    void SetCategory(const System::String& value);
    // The position in the action list, -1 outside one.
    int Index() const;
    void SetIndex(int value);

    // Form files store actions inside their list.
    bool HasParent() const override { return FActionList != nullptr; }
    Classes::TComponent* GetParentComponent() const override;
    void SetParentComponent(Classes::TComponent* parent) override;

private:
    friend class TActionList;

    TActionList* FActionList = nullptr;
    System::String FCategory;
};

}  // namespace Actnlist
