// The base of actions: a component with an OnExecute event that tells its links (the controls
// using it) when it changes.
#pragma once

#include <vector>

#include "rtl/Closure.h"
#include "rtl/Component.h"

namespace Actnlist {

class TBasicActionLink;

/// The base of actions: a component with an OnExecute event that tells its links (the controls using it) when
/// it changes.
class TBasicAction : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TBasicAction)
public:
    explicit TBasicAction(Classes::TComponent* owner) : Classes::TComponent(owner) {}
    // Links outlive the action: they are told it is gone and keep no pointer to it.
    ~TBasicAction() override;

    // Fires OnExecute; false when nobody handled it.
    virtual bool Execute();
    // Fires OnUpdate; false when nobody handled it.
    virtual bool Update();

    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);
    int LinkCount() const { return static_cast<int>(FLinks.size()); }
    TBasicActionLink* Links(int index) const { return FLinks.at(index); }

    System::TNotifyEvent GetOnExecute() const { return FOnExecute; }
    // Links whose client's OnClick is the old handler follow the new one.
    void SetOnExecute(System::TNotifyEvent value);
    System::TNotifyEvent OnUpdate;
    System::TNotifyEvent OnChange;

    // The control that executes the action, while it does.
    Classes::TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(Classes::TComponent* value);

protected:
    // Tells OnChange and every link.
    virtual void Change();
    // Tells each link, in order: a link unregistered by an earlier one's client is passed over, and
    // the telling stops when a client's handler frees this action. False when it was freed.
    template <class Tell>
    bool TellLinks(Tell tell) {
        const System::TObjectWatch self(this);
        for (TBasicActionLink* link : std::vector<TBasicActionLink*>(FLinks)) {
            if (!self.Alive()) return false;
            if (IsRegistered(link)) tell(*link);
        }
        return self.Alive();
    }
    void Notification(Classes::TComponent* component, Classes::TOperation operation) override;

private:
    bool IsRegistered(const TBasicActionLink* link) const;

    std::vector<TBasicActionLink*> FLinks;
    System::TNotifyEvent FOnExecute;
    Classes::TComponent* FActionComponent = nullptr;
};

}  // namespace Actnlist
