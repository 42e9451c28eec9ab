// Actions and their links: which control values follow the action, when the following stops, how
// Click chooses between OnClick and the action, and the speed-button link's down state and group.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/RecordingControl.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/BasicActionLink.h"
#include "vcl/controls/ControlActionLink.h"
#include "vcl/controls/SpeedButtonActionLink.h"

namespace {

using Actnlist::TAction;
using Controls::TControl;
using Testing::TRecordingControl;

// Counts the calls of the handlers an action or a control may get.
struct TCounter : System::TObject {
    int Executes = 0;
    int Clicks = 0;
    System::TObject* LastSender = nullptr;
    void Execute(System::TObject* sender) {
        ++Executes;
        LastSender = sender;
    }
    void Click(System::TObject* sender) {
        ++Clicks;
        LastSender = sender;
    }
};

// One value that a control takes from its action: how to read it on both sides, how a link is told
// of a new action value (the n-th new value, returned as text) and how the control gets a value of
// its own. Booleans have no value of their own that a link could still change, so they have none.
struct TCoupling {
    const char* Name;
    std::function<std::string(const TControl&, const TAction&)> ControlValue;
    std::function<std::string(const TAction&)> ActionValue;
    // Speaks to the link directly and leaves the action as it is, so the action's value stays the
    // old one that the link compares the control with.
    std::function<std::string(Actnlist::TBasicActionLink&, const TAction&, int)> TellLink;
    std::function<void(TControl&)> ChangeControl;
};

std::string Flag(bool value) { return value ? "1" : "0"; }

// Targets for click handlers, told apart by address: index 0 is the control's own handler, 1 and 2
// are the new values a link is told of. They are static because events are built from pointers to
// them.
TCounter Handlers[3];

// Turns an event into text so that OnClick can be compared like the other values. The action's own
// handler is tested first, then the three test handlers by object and method.
std::string HandlerName(const System::TNotifyEvent& e, const TAction& a) {
    if (e == a.GetOnExecute()) return "action";
    for (int i = 0; i < 3; ++i)
        if (e == System::TNotifyEvent(&Handlers[i], &TCounter::Click)) return "handler" + std::to_string(i);
    return "other";
}

const TCoupling Couplings[] = {
    {"Caption", [](const TControl& c, const TAction&) { return c.Caption(); }, [](const TAction& a) { return a.Caption(); },
     [](Actnlist::TBasicActionLink& l, const TAction& a, int n) {
         l.SetCaption(a.Caption() + std::to_string(n));
         return a.Caption() + std::to_string(n);
     },
     [](TControl& c) { c.SetCaption("own"); }},
    {"Hint", [](const TControl& c, const TAction&) { return c.Hint(); }, [](const TAction& a) { return a.Hint(); },
     [](Actnlist::TBasicActionLink& l, const TAction& a, int n) {
         l.SetHint(a.Hint() + std::to_string(n));
         return a.Hint() + std::to_string(n);
     },
     [](TControl& c) { c.SetHint("own hint"); }},
    {"HelpContext", [](const TControl& c, const TAction&) { return std::to_string(c.HelpContext()); },
     [](const TAction& a) { return std::to_string(a.HelpContext()); },
     [](Actnlist::TBasicActionLink& l, const TAction& a, int n) {
         l.SetHelpContext(a.HelpContext() + n);
         return std::to_string(a.HelpContext() + n);
     },
     [](TControl& c) { c.SetHelpContext(99); }},
    {"OnClick", [](const TControl& c, const TAction& a) { return HandlerName(c.OnClick, a); },
     [](const TAction&) { return std::string("action"); },
     [](Actnlist::TBasicActionLink& l, const TAction&, int n) {
         // Here n is an index into Handlers, so it must stay below 3, and 0 would clash with the
         // control's own handler.
         l.SetOnExecute(System::TNotifyEvent(&Handlers[n], &TCounter::Click));
         return "handler" + std::to_string(n);
     },
     [](TControl& c) { c.OnClick = System::TNotifyEvent(&Handlers[0], &TCounter::Click); }},
    {"Enabled", [](const TControl& c, const TAction&) { return Flag(c.Enabled()); },
     [](const TAction& a) { return Flag(a.Enabled()); },
     [](Actnlist::TBasicActionLink& l, const TAction& a, int) {
         l.SetEnabled(!a.Enabled());
         return Flag(!a.Enabled());
     },
     nullptr},
    {"Visible", [](const TControl& c, const TAction&) { return Flag(c.Visible()); },
     [](const TAction& a) { return Flag(a.Visible()); },
     [](Actnlist::TBasicActionLink& l, const TAction& a, int) {
         l.SetVisible(!a.Visible());
         return Flag(!a.Visible());
     },
     nullptr},
};

// Members are destroyed in reverse order: the control goes first, while its action still exists,
// then the action, and last the counter that the action's handler points to. Keep this order when
// adding members.
struct TActionFixture : ::testing::Test {
    TCounter Counter;
    std::unique_ptr<TAction> Action = std::make_unique<TAction>(nullptr);
    TRecordingControl Control{nullptr};

    TActionFixture() {
        Action->SetCaption("&Go");
        Action->SetHint("Go on");
        Action->SetOnExecute(System::TNotifyEvent(&Counter, &TCounter::Execute));
    }
};

TEST_F(TActionFixture, LinkingCopiesTheActionsValues) {
    Action->SetEnabled(false);
    Control.SetAction(Action.get());
    EXPECT_EQ(Control.Action(), Action.get());
    EXPECT_EQ(Control.Caption(), "&Go");
    EXPECT_EQ(Control.Hint(), "Go on");
    EXPECT_FALSE(Control.Enabled());
    EXPECT_TRUE(Control.OnClick == Action->GetOnExecute());
    EXPECT_TRUE(Control.ControlStyle().Contains(Controls::csActionClient));
}

// Takes each row of Couplings through a fresh control and the shared action. For Caption the
// control goes from "&Go" to "&Go1", gets "own", and stays at "own" when the link is told "&Go2".
TEST_F(TActionFixture, EachValueFollowsTheActionWhileItIsEqualAndStopsOnceTheControlDiffers) {
    for (const TCoupling& coupling : Couplings) {
        SCOPED_TRACE(coupling.Name);
        TRecordingControl control(nullptr);
        control.SetAction(Action.get());
        ASSERT_NE(control.ActionLink(), nullptr);
        Actnlist::TBasicActionLink& link = *control.ActionLink();
        EXPECT_EQ(coupling.ControlValue(control, *Action), coupling.ActionValue(*Action));
        // Equal to the action's value: the link passes the new value on.
        const std::string pushed = coupling.TellLink(link, *Action, 1);
        EXPECT_EQ(coupling.ControlValue(control, *Action), pushed);
        if (!coupling.ChangeControl) continue;
        // A value of its own: the link leaves it alone.
        coupling.ChangeControl(control);
        const std::string own = coupling.ControlValue(control, *Action);
        // Were the control's own value equal to the action's, the link would still count it as
        // following and the last check would mean nothing.
        ASSERT_NE(own, coupling.ActionValue(*Action));
        coupling.TellLink(link, *Action, 2);
        EXPECT_EQ(coupling.ControlValue(control, *Action), own);
    }
}

TEST_F(TActionFixture, ActionSettersReachTheControlsThatFollow) {
    Control.SetAction(Action.get());
    Action->SetCaption("New");
    Action->SetHint("Newer");
    Action->SetVisible(false);
    Action->SetEnabled(false);
    EXPECT_EQ(Control.Caption(), "New");
    EXPECT_EQ(Control.Hint(), "Newer");
    EXPECT_FALSE(Control.Visible());
    EXPECT_FALSE(Control.Enabled());
}

// The stored rules are the reverse of the linked ones: a caption that equals the action's need not
// be stored, one of the control's own must be.
TEST_F(TActionFixture, TheLinkReportsWhichValuesAreLinkedAndTheStoredRulesFollow) {
    Control.SetAction(Action.get());
    auto* link = dynamic_cast<Controls::TControlActionLink*>(Control.ActionLink());
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsCaptionLinked());
    EXPECT_FALSE(Control.IsCaptionStored());
    EXPECT_TRUE(link->IsOnExecuteLinked());
    EXPECT_FALSE(Control.IsOnClickStored());

    Control.SetCaption("Mine");
    EXPECT_FALSE(link->IsCaptionLinked());
    EXPECT_TRUE(Control.IsCaptionStored());
    // The link passes the action's new caption on only while the control's equals the old one.
    link->SetCaption("Other");
    EXPECT_EQ(Control.Caption(), "Mine");
}

// The order matters for the second change. When "Later" arrives, the action still holds "Mine",
// which equals the control's caption, so the link passes it on. Had the action stored "Later"
// first, the comparison would fail and the control would stay at "Mine".
TEST_F(TActionFixture, LinksHearTheNewValueBeforeTheActionStoresIt) {
    Control.SetAction(Action.get());
    Control.SetCaption("Mine");
    Action->SetCaption("Mine");  // the action now says what the control says
    Action->SetCaption("Later");
    EXPECT_EQ(Control.Caption(), "Later");
}

// An OnClick that differs from the action's OnExecute wins, at design time too; otherwise the
// click runs the action. The counts and the sender together show which way was taken.
TEST_F(TActionFixture, ClickChoosesBetweenOnClickAndTheAction) {
    struct TCase {
        const char* Name;
        bool OwnOnClick;
        bool Designing;
        int Executes, Clicks;
    };
    const TCase cases[] = {
        {"OnClick is the action's OnExecute", false, false, 1, 0},
        {"OnClick of its own", true, false, 0, 1},
        {"designing, OnClick of its own", true, true, 0, 1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TCounter counter;
        // The action is shared by the cases while the counter is new in each, so the handler is
        // replaced before linking. SetAction then copies this very handler to OnClick, which is
        // what makes the first case run the action.
        Action->SetOnExecute(System::TNotifyEvent(&counter, &TCounter::Execute));
        TRecordingControl control(nullptr);
        control.SetAction(Action.get());
        if (test.OwnOnClick) control.OnClick = System::TNotifyEvent(&counter, &TCounter::Click);
        if (test.Designing) control.SetDesigning(true);
        control.Click();
        EXPECT_EQ(counter.Executes, test.Executes);
        EXPECT_EQ(counter.Clicks, test.Clicks);
        EXPECT_EQ(counter.LastSender, test.Executes ? static_cast<System::TObject*>(Action.get()) : &control);
        control.SetAction(nullptr);
    }
}

// An empty OnClick counts as no choice of its own, so the click goes to the action, except at
// design time, when the count stays at 1.
TEST_F(TActionFixture, ClickExecutesTheActionWhenOnClickIsUnassignedButNotWhileDesigning) {
    Control.SetAction(Action.get());
    Control.OnClick = nullptr;
    Control.Click();
    EXPECT_EQ(Counter.Executes, 1);
    EXPECT_EQ(Action->ActionComponent(), nullptr);
    Control.SetDesigning(true);
    Control.Click();
    EXPECT_EQ(Counter.Executes, 1);
}

TEST_F(TActionFixture, ADisabledActionDoesNotExecute) {
    Control.SetAction(Action.get());
    Action->SetEnabled(false);
    Control.OnClick = nullptr;
    Control.Click();
    EXPECT_EQ(Counter.Executes, 0);
}

// Calls ActionChange by hand, without linking. With true as its second argument, values that still
// look untouched are filled: the empty hint becomes "Go on", while the caption "Kept" and the
// assigned handler stay.
TEST_F(TActionFixture, CheckDefaultsOnlyFillsValuesStillAtTheirDefaults) {
    Control.SetCaption("Kept");
    // True is also the default, so setting it does not mark it as the control's own and the
    // action's false still gets through.
    Control.SetEnabled(true);
    TCounter own;
    Control.OnClick = System::TNotifyEvent(&own, &TCounter::Click);
    Action->SetEnabled(false);
    Action->SetHelpContext(12);
    Control.ActionChange(Action.get(), true);
    EXPECT_EQ(Control.Caption(), "Kept");
    EXPECT_FALSE(Control.Enabled());
    EXPECT_EQ(Control.Hint(), "Go on");
    EXPECT_EQ(Control.HelpContext(), 0);  // help settings follow through the link alone
    EXPECT_TRUE(Control.OnClick == System::TNotifyEvent(&own, &TCounter::Click));
}

// The help settings count as one group: setting one of them on the control keeps the action from
// changing the other two as well. With the context at 7, neither 12 nor the keyword "action"
// arrives.
TEST_F(TActionFixture, HelpSettingsOfTheControlsOwnSurviveEveryChangeOfTheAction) {
    struct TCase {
        const char* Name;
        std::function<void(TControl&)> Own;
    };
    const TCase cases[] = {
        {"context", [](TControl& c) { c.SetHelpContext(7); }},
        {"keyword", [](TControl& c) { c.SetHelpKeyword("own"); }},
        {"type", [](TControl& c) { c.SetHelpType(Controls::htKeyword); }},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TAction action(nullptr);
        TRecordingControl control(nullptr);
        control.SetAction(&action);
        test.Own(control);
        const auto help = [](const TControl& c) {
            return std::to_string(c.HelpContext()) + "/" + c.HelpKeyword() + "/" +
                   std::to_string(static_cast<int>(c.HelpType()));
        };
        const std::string own = help(control);
        action.SetHelpContext(12);
        action.SetHelpKeyword("action");
        // The caption is the counterproof: it still follows, so the help settings stay because
        // they are protected and not because the link is broken.
        action.SetCaption("Changed");
        EXPECT_EQ(control.Caption(), "Changed");
        EXPECT_EQ(help(control), own);
    }
}

// The handler runs in the middle of the action's SetCaption, after the first control took "New"
// and before the second is told. Either way the second has lost its link by then and keeps "Old".
TEST(ActionTellingItsLinks, AClientWhoseHandlerFreesTheActionOrUnlinksTheNextEndsTheTellingSafely) {
    struct TCase {
        const char* Name;
        bool FreeAction;
        std::string SecondCaption;
    };
    const TCase cases[] = {{"frees the action", true, "Old"}, {"unlinks the next client", false, "Old"}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        auto* action = new TAction(nullptr);
        const System::TWatch<TAction> watch(action);
        action->SetCaption("Old");
        TRecordingControl first(nullptr), second(nullptr);
        first.SetAction(action);
        second.SetAction(action);
        first.BeforeDispatch = [&](Messages::TMessage& m) {
            if (m.Msg != Messages::CM_TEXTCHANGED) return;
            if (test.FreeAction) delete watch.Get();
            else second.SetAction(nullptr);
        };
        action->SetCaption("New");
        EXPECT_EQ(first.Caption(), "New");
        EXPECT_EQ(second.Caption(), test.SecondCaption);
        EXPECT_EQ(watch.Alive(), !test.FreeAction);
        // The handler refers to second, which is destroyed before first, so it must not run again
        // from here on.
        first.BeforeDispatch = nullptr;
        // This frees the action in the second case; in the first it is gone already and Get has to
        // give null, which delete ignores.
        delete watch.Get();
    }
}

TEST_F(TActionFixture, FreeingTheActionDropsTheLink) {
    Control.SetAction(Action.get());
    Action.reset();
    EXPECT_EQ(Control.Action(), nullptr);
    EXPECT_EQ(Control.ActionLink(), nullptr);
    // With no link left to take the caption from, it counts as the control's own and has to be
    // stored.
    EXPECT_TRUE(Control.IsCaptionStored());
    Control.Click();  // nothing left to execute
}

TEST_F(TActionFixture, FreeingTheControlUnregistersItsLink) {
    {
        TRecordingControl control(nullptr);
        control.SetAction(Action.get());
        EXPECT_EQ(Action->LinkCount(), 1);
    }
    EXPECT_EQ(Action->LinkCount(), 0);
    // This would reach the freed control's link if it were still registered.
    Action->SetCaption("still fine");
}

// The rule needs both the same list and the same group. Checking b in group 1 clears a; c is in
// group 2 and outside is in no list, so both stay checked.
TEST(ActionList, CheckingAnActionOfAGroupUnchecksTheOthersOfThatGroupInTheList) {
    Actnlist::TActionList list(nullptr);
    TAction a(nullptr), b(nullptr), c(nullptr), outside(nullptr);
    for (TAction* action : {&a, &b, &c}) {
        action->SetActionList(&list);
        action->SetGroupIndex(1);
    }
    c.SetGroupIndex(2);
    outside.SetGroupIndex(1);
    a.SetChecked(true);
    c.SetChecked(true);
    outside.SetChecked(true);
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(c.Checked());
    EXPECT_TRUE(outside.Checked());
    EXPECT_EQ(list.ActionCount(), 3);
    EXPECT_EQ(b.Index(), 1);
}

// Covers both orders: a freed action takes itself out, moving second to position 0, and a freed
// list clears the reference in the action that remains.
TEST(ActionList, ActionsLeaveTheListWhenEitherGoes) {
    auto list = std::make_unique<Actnlist::TActionList>(nullptr);
    auto first = std::make_unique<TAction>(nullptr);
    TAction second(nullptr);
    first->SetActionList(list.get());
    second.SetActionList(list.get());
    first.reset();
    ASSERT_EQ(list->ActionCount(), 1);
    EXPECT_EQ(list->Actions(0), &second);
    list.reset();
    EXPECT_EQ(second.ActionList(), nullptr);
}

// A speed-button-like client for the link.
class TFakeButton : public TRecordingControl, public Controls::TSpeedButtonLinkClient {
public:
    using TRecordingControl::TRecordingControl;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool Down() const override { return FDown; }
    void SetDown(bool value) override { FDown = value; }
    int GroupIndex() const override { return FGroupIndex; }
    void SetGroupIndex(int value) override { FGroupIndex = value; }
    bool AllowAllUp() const override { return FAllowAllUp; }

protected:
    // SetAction creates a link of the class returned here, which is how the button gets a link
    // that knows about Down and the group.
    System::TClass GetActionLinkClass() const override { return &Controls::TSpeedButtonActionLink::StaticClass(); }
};

// Three conditions must hold together: a nonzero group, AllowAllUp, and Down equal to the old
// Checked. In the first row false equals false, so Down becomes true; without a group it stays
// false.
TEST(SpeedButtonActionLink, CheckedDrivesDownOnlyForAGroupedButtonThatAllowsAllUpAndAgrees) {
    struct TCase {
        const char* Name;
        int GroupIndex;
        bool AllowAllUp;
        bool Down;
        bool ExpectDown;
    };
    const TCase cases[] = {
        {"linked", 1, true, false, true},
        {"no group", 0, true, false, false},
        {"all-up not allowed", 1, false, false, false},
        {"down differs from the old Checked", 1, true, true, true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TAction action(nullptr);
        TFakeButton button(nullptr);
        button.FGroupIndex = test.GroupIndex;
        button.FAllowAllUp = test.AllowAllUp;
        button.FDown = test.Down;
        button.SetAction(&action);
        ASSERT_NE(dynamic_cast<Controls::TSpeedButtonActionLink*>(button.ActionLink()), nullptr);
        action.SetChecked(true);
        EXPECT_EQ(button.FDown, test.ExpectDown);
    }
}

// Both sides start at 0, so 3 passes. The button then takes 5 while the action has 3, and the
// change to 4 is held back.
TEST(SpeedButtonActionLink, GroupIndexFollowsWhileEqual) {
    TAction action(nullptr);
    TFakeButton button(nullptr);
    button.SetAction(&action);
    action.SetGroupIndex(3);
    EXPECT_EQ(button.FGroupIndex, 3);
    button.FGroupIndex = 5;
    action.SetGroupIndex(4);
    EXPECT_EQ(button.FGroupIndex, 5);
}

TEST(SpeedButtonActionLink, AClientThatIsNoSpeedButtonIsLeftAlone) {
    Controls::TSpeedButtonActionLink link;
    TRecordingControl plain(nullptr);
    TAction action(nullptr);
    link.AssignClient(&plain);
    link.SetAction(&action);
    EXPECT_EQ(link.ButtonClient(), nullptr);
    EXPECT_FALSE(link.IsCheckedLinked());
    EXPECT_FALSE(link.IsGroupIndexLinked());
    // With no button to set, both calls just have to return without needing one.
    link.SetChecked(true);
    link.SetGroupIndex(2);
}

}  // namespace
