// The connection between an action and one client (a control): executes the action for the client
// and passes each change of the action on; derived links apply the changes to their client while
// the client's value still equals the action's.
#pragma once

#include "rtl/Closure.h"
#include "rtl/Component.h"
#include "vcl/controls/Control.h"

namespace Actnlist {

class TBasicAction;

/// The connection between an action and one client control: executes the action for the client and passes
/// each change of the action on.
class TBasicActionLink : public System::TObject {
    ZAQ_DECLARE_CLASS(TBasicActionLink)
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;

    TBasicAction* Action() const { return FAction; }
    // Unregisters from the old action and registers with the new one.
    virtual void SetAction(TBasicAction* value);
    // The object the link works for; links that need a particular kind of client check it here.
    virtual void AssignClient(System::TObject* client) {}

    // Executes the action with component as its ActionComponent meanwhile.
    virtual bool Execute(Classes::TComponent* component = nullptr);
    virtual bool Update();
    // The action changed: fires OnChange.
    virtual void Change();
    System::TNotifyEvent OnChange;

    // Whether the client still follows the action's value (base: the action is a TCustomAction).
    virtual bool IsCaptionLinked() const;
    virtual bool IsCheckedLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsGroupIndexLinked() const;
    virtual bool IsHelpContextLinked() const;
    virtual bool IsHelpLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsImageIndexLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual bool IsOnExecuteLinked() const { return true; }

    // The action tells its links each new value before storing it.
    virtual void SetCaption(const System::String& value) {}
    virtual void SetChecked(bool value) {}
    virtual void SetEnabled(bool value) {}
    virtual void SetGroupIndex(int value) {}
    virtual void SetHelpContext(int value) {}
    virtual void SetHelpKeyword(const System::String& value) {}
    virtual void SetHelpType(Controls::THelpType value) {}
    virtual void SetHint(const System::String& value) {}
    virtual void SetImageIndex(int value) {}
    virtual void SetVisible(bool value) {}
    virtual void SetOnExecute(System::TNotifyEvent value) {}

private:
    friend class TBasicAction;
    // The action is being destroyed: forget it without calling it back.
    void ActionDestroyed() { FAction = nullptr; }

    TBasicAction* FAction = nullptr;
};

using TBasicActionLinkClass = const System::TMetaClass*;

}  // namespace Actnlist
