// Links from actions to controls.
#include "vcl/controls/ControlActionLink.h"

#include "vcl/controls/Control.h"
#include "vcl/controls/CustomAction.h"

namespace Controls {

// A link passes a changed action value on to its client control only while the two still agree, so
// a control given a value of its own is left alone. Each setter first asks one of the Linked
// tests, which compares the client's current value with the action's. The action must therefore
// still hold its old value when a setter runs: if it stored the new one first, a client holding
// the old one would no longer match and would not follow.
ZAQ_IMPLEMENT_PLAIN(TControlActionLink, Actnlist::TBasicActionLink, "Controls", nullptr)

namespace {
// Gives null for a null action or one that is not a TCustomAction, and the tests using it then
// report unlinked.
const Actnlist::TCustomAction* AsCustomAction(const Actnlist::TBasicAction* action) {
    return dynamic_cast<const Actnlist::TCustomAction*>(action);
}
}  // namespace

// A null client, or one that is no TControl, leaves FClient null, which makes every test false and
// every setter do nothing.
void TControlActionLink::AssignClient(System::TObject* client) { FClient = dynamic_cast<TControl*>(client); }

bool TControlActionLink::IsCaptionLinked() const {
    const auto* action = AsCustomAction(Action());
    return action && FClient && FClient->Caption() == action->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
    const auto* action = AsCustomAction(Action());
    return action && FClient && FClient->Enabled() == action->Enabled();
}

bool TControlActionLink::IsHintLinked() const {
    const auto* action = AsCustomAction(Action());
    return action && FClient && FClient->Hint() == action->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
    const auto* action = AsCustomAction(Action());
    return action && FClient && FClient->Visible() == action->Visible();
}

bool TControlActionLink::IsHelpContextLinked() const {
    const auto* action = AsCustomAction(Action());
    return action && FClient && FClient->HelpContext() == action->HelpContext();
}

bool TControlActionLink::IsHelpLinked() const {
    const auto* action = AsCustomAction(Action());
    // With context 5 on both sides but different keywords, IsHelpContextLinked is true and this is
    // false.
    return action && FClient && FClient->HelpContext() == action->HelpContext() &&
           FClient->HelpKeyword() == action->HelpKeyword() && FClient->HelpType() == action->HelpType();
}

bool TControlActionLink::IsOnExecuteLinked() const {
    // No cast to TCustomAction is needed, since the handler is read through the basic action.
    return Action() && FClient && FClient->OnClick == Action()->GetOnExecute();
}

void TControlActionLink::SetCaption(const System::String& value) {
    if (IsCaptionLinked()) FClient->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) FClient->SetEnabled(value);
}

void TControlActionLink::SetHint(const System::String& value) {
    if (IsHintLinked()) FClient->SetHint(value);
}

void TControlActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) FClient->SetVisible(value);
}

// The three help setters share IsHelpLinked, so a differing keyword or type also stops the context
// from following.
void TControlActionLink::SetHelpContext(int value) {
    if (IsHelpLinked()) FClient->SetHelpContext(value);
}

void TControlActionLink::SetHelpKeyword(const System::String& value) {
    if (IsHelpLinked()) FClient->SetHelpKeyword(value);
}

void TControlActionLink::SetHelpType(THelpType value) {
    if (IsHelpLinked()) FClient->SetHelpType(value);
}

void TControlActionLink::SetOnExecute(System::TNotifyEvent value) {
    if (IsOnExecuteLinked()) FClient->OnClick = value;
}

}  // namespace Controls
