// A component that points at another hears of that other's freeing and lets go of it, whether the
// two share an owner or not: the references of controls, actions and action lists.
#include <gtest/gtest.h>

#include <functional>

#include "controls/RecordingControl.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/ImageList.h"
#include "vcl/controls/PopupMenu.h"

namespace {

using Classes::TComponent;
using Testing::TRecordingControl;

// The component referred to, and what the referring one holds now.
struct TReference {
    TComponent* Referred;
    // Asked anew at each call, so it can show the change after the freeing. It reads the holder
    // through a raw pointer and must not be called once the holder is gone.
    std::function<const TComponent*()> Held;
};

struct TReferenceKind {
    const char* What;
    // Builds both components and sets the reference. The caller may pass one component for both
    // owners, which is how the shared-owner case is made.
    std::function<TReference(TComponent& holderOwner, TComponent& referredOwner)> Make;
};

const TReferenceKind Kinds[] = {
    {"a control's popup menu",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* control = new TRecordingControl(&holderOwner);
         auto* menu = new Controls::TPopupMenu(&referredOwner);
         control->SetPopupMenu(menu);
         return TReference{menu, [control] { return control->PopupMenu(); }};
     }},
    {"a control's action",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* control = new TRecordingControl(&holderOwner);
         auto* action = new Actnlist::TAction(&referredOwner);
         control->SetAction(action);
         return TReference{action, [control] { return control->Action(); }};
     }},
    {"an action list's images",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* list = new Actnlist::TActionList(&holderOwner);
         auto* images = new Imglist::TImageList(&referredOwner);
         list->SetImages(images);
         return TReference{images, [list] { return list->Images(); }};
     }},
    {"an action list's action",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* list = new Actnlist::TActionList(&holderOwner);
         auto* action = new Actnlist::TAction(&referredOwner);
         list->AddAction(action);
         // An empty list reads as null, so an action that left the list looks like any other
         // dropped reference.
         return TReference{action, [list]() -> const TComponent* {
                               return list->ActionCount() ? list->Actions(0) : nullptr;
                           }};
     }},
    {"an action's component",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* action = new Actnlist::TAction(&holderOwner);
         auto* control = new TRecordingControl(&referredOwner);
         action->SetActionComponent(control);
         return TReference{control, [action] { return action->ActionComponent(); }};
     }},
    // The two point at each other; one letting go must not leave the other unwarned.
    {"an action's component that dropped the action",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* action = new Actnlist::TAction(&holderOwner);
         auto* control = new TRecordingControl(&referredOwner);
         control->SetAction(action);
         action->SetActionComponent(control);
         // Ends the control's side only. If that also took away the notice the action needs,
         // ActionComponent would still hold the control after it was freed.
         control->SetAction(nullptr);
         return TReference{control, [action] { return action->ActionComponent(); }};
     }},
    {"the action of a control that the action named and then dropped",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* control = new TRecordingControl(&holderOwner);
         auto* action = new Actnlist::TAction(&referredOwner);
         control->SetAction(action);
         action->SetActionComponent(control);
         // The mirror of the case above: the action drops its side, and the control must still
         // hear when the action is freed.
         action->SetActionComponent(nullptr);
         return TReference{action, [control] { return control->Action(); }};
     }},
    {"an action list's action that moved from another list",
     [](TComponent& holderOwner, TComponent& referredOwner) {
         auto* first = new Actnlist::TActionList(&holderOwner);
         auto* list = new Actnlist::TActionList(&holderOwner);
         auto* action = new Actnlist::TAction(&referredOwner);
         first->AddAction(action);
         // The second AddAction moves the action, and leaving the first list must not end the
         // notice that the new list depends on.
         list->AddAction(action);
         return TReference{action, [list]() -> const TComponent* {
                               return list->ActionCount() ? list->Actions(0) : nullptr;
                           }};
     }},
};

// Runs each kind with a shared owner and with separate ones, because an owner tells its own
// components of a freeing, while a holder elsewhere depends on having registered for the notice.
TEST(FreedReferenceTest, TheReferenceIsDroppedWhenTheReferredIsFreed) {
    for (const TReferenceKind& kind : Kinds) {
        for (const bool sameOwner : {true, false}) {
            SCOPED_TRACE(std::string(kind.What) + (sameOwner ? ", same owner" : ", owned elsewhere"));
            TComponent form(nullptr), elsewhere(nullptr);
            const TReference reference = kind.Make(form, sameOwner ? form : elsewhere);
            // Without this check a reference that was never set would pass the null check below.
            EXPECT_EQ(reference.Held(), reference.Referred);
            // A component leaves its owner when it is freed, so the owner does not delete it again
            // at the end of the loop.
            delete reference.Referred;
            EXPECT_EQ(reference.Held(), nullptr);
        }
    }
}

// Freeing the one that refers leaves the referred with no registration pointing back at it.
TEST(FreedReferenceTest, FreeingTheHolderFirstLeavesTheReferredSound) {
    // Uses two owners because the holders are freed through theirs; with a shared one the referred
    // would be freed along with them.
    for (const TReferenceKind& kind : Kinds) {
        SCOPED_TRACE(kind.What);
        TComponent holderOwner(nullptr);
        TComponent referredOwner(nullptr);
        const TReference reference = kind.Make(holderOwner, referredOwner);
        // Frees the holder, and in the moved-action case both lists. From here on Held must not be
        // called, as it would read a freed object.
        holderOwner.DestroyComponents();
        // Freeing the referred now must reach no freed holder (the sanitizer build would stop here).
        delete reference.Referred;
    }
}

}  // namespace
