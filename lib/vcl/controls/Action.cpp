// The published action.
#include "vcl/controls/Action.h"

#include "rtl/TypeInfo.h"
#include "vcl/controls/ControlPublishing.h"

namespace Actnlist {

namespace {
// Pairs each published name with its getter and setter. TWriter leaves out a value equal to its
// default, so each default here must match what a newly created action holds; otherwise an omitted
// value would load as a different one.
void PublishAction(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    using Typinfo::IntegerType;
    Typinfo::TPublisher<TAction> p(meta);
    p.Text("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
    p.Text("Category", &TContainedAction::Category, &TContainedAction::SetCategory);
    p.Ordinal("Checked", BooleanType(), &TCustomAction::Checked, &TCustomAction::SetChecked).WithDefault(0);
    p.Ordinal("Enabled", BooleanType(), &TCustomAction::Enabled, &TCustomAction::SetEnabled).WithDefault(1);
    p.Ordinal("GroupIndex", IntegerType(), &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).WithDefault(0);
    p.Ordinal("HelpContext", IntegerType(), &TCustomAction::HelpContext, &TCustomAction::SetHelpContext).WithDefault(0);
    p.Text("HelpKeyword", &TCustomAction::HelpKeyword, &TCustomAction::SetHelpKeyword);
    p.Ordinal("HelpType", Controls::HelpTypeTypeInfo(), &TCustomAction::HelpType, &TCustomAction::SetHelpType)
        .WithDefault(static_cast<int>(Controls::htContext));
    p.Text("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
    // The default is -1, so index 0, the first image, still counts as a value to store.
    p.Ordinal("ImageIndex", IntegerType(), &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex).WithDefault(-1);
    p.Ordinal("Visible", BooleanType(), &TCustomAction::Visible, &TCustomAction::SetVisible).WithDefault(1);
    // Goes through the accessors because SetOnExecute also tells the links and calls Change.
    p.Method<System::TNotifyEvent>("OnExecute", "TNotifyEvent", &TBasicAction::GetOnExecute, &TBasicAction::SetOnExecute);
    // OnUpdate is a plain field without accessors, so two lambdas stand in for them; assigning it
    // tells no link.
    p.Method<System::TNotifyEvent>("OnUpdate", "TNotifyEvent",
                                   [](const TAction* a) { return a->OnUpdate; },
                                   [](TAction* a, System::TNotifyEvent e) { a->OnUpdate = e; });
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TAction, TCustomAction, "ActnList", PublishAction)

}  // namespace Actnlist
