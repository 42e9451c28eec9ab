// Message dispatch, Broadcast and its re-entrancy, and the change messages of the control properties.
#include <gtest/gtest.h>

#include <memory>

#include "controls/RecordingControl.h"
#include "vcl/controls/WinControl.h"

namespace {

using namespace Messages;
using Controls::TWinControl;
using Testing::TRecordingControl;

// A container for tests; it has no window, so nothing paints.
class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
    // Numbers of the messages that came as far as DefaultHandler, in order of arrival. The
    // override does not call the inherited one, so a message ends here with its Result untouched.
    std::vector<unsigned> Unhandled;
    void DefaultHandler(TMessage& message) override { Unhandled.push_back(message.Msg); }
};

// TRecordingControl::MessageName has no text for this number, so the control logs nothing for it
// by itself; a "test:" entry in a log comes from a BeforeDispatch hook.
constexpr unsigned WM_TEST = 0x8123;

TEST(Dispatch, UnknownMessagesReachTheDefaultHandlerAndPerformReturnsTheResult) {
    TPanel panel(nullptr);
    // DefaultHandler leaves Result alone, so Perform hands back the zero the message started with.
    EXPECT_EQ(panel.Perform(WM_TEST, 1, 2), 0);
    EXPECT_EQ(panel.Unhandled, std::vector<unsigned>{WM_TEST});
    // A known message is handled and not passed on.
    EXPECT_EQ(panel.Perform(CM_HITTEST, 0, 0), HTCLIENT);
    // Still the one entry from WM_TEST: a size of 2 would mean that CM_HITTEST was handled and
    // then passed on as well.
    EXPECT_EQ(panel.Unhandled.size(), 1u);
}

TEST(Dispatch, NestedPerformDeliversInnerMessagesBeforeTheOuterOneReturns) {
    TPanel panel(nullptr);
    std::vector<std::string> log;
    TRecordingControl control(nullptr, &log, "c");
    // Runs inside control.Dispatch before the normal handling. The inner CM_MOUSEENTER comes
    // through this same hook, and the test for WM_TEST keeps it from starting another round.
    control.BeforeDispatch = [&](TMessage& m) {
        if (m.Msg == WM_TEST) {
            log.push_back("outer-start");
            // The inner call returns its own result, 0, even though the outer message later ends
            // with 7; the two results must not mix.
            EXPECT_EQ(control.Perform(CM_MOUSEENTER, 0, 0), 0);
            log.push_back("outer-end");
            m.Result = 7;
        }
    };
    EXPECT_EQ(control.Perform(WM_TEST, 0, 0), 7);
    // "enter:c" is written by Dispatch itself and stands between the other two because the inner
    // message is finished before Perform returns.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "enter:c", "outer-end"}));
}

// Members are destroyed in reverse order, so Children must stay last: the controls then leave the
// panel and drop their log pointer while Panel and Log still exist. The controls have no owner;
// the vector alone frees them.
struct TBroadcastFixture : ::testing::Test {
    TPanel Panel{nullptr};
    std::vector<std::string> Log;
    std::vector<std::unique_ptr<TRecordingControl>> Children;

    // Creates a child of Panel that logs "test:" and its tag for WM_TEST. The reference stays
    // valid when Children grows, because the vector moves the pointers and not the controls.
    TRecordingControl& Add(const std::string& tag) {
        Children.push_back(std::make_unique<TRecordingControl>(nullptr, &Log, tag));
        Children.back()->SetParent(&Panel);
        // The tag is captured by value, since the hook is called long after Add has returned. A
        // test may assign another hook in its place.
        Children.back()->BeforeDispatch = [this, tag](TMessage& m) {
            if (m.Msg == WM_TEST) Log.push_back("test:" + tag);
        };
        return *Children.back();
    }
};

TEST_F(TBroadcastFixture, StopsAtTheFirstChildThatSetsAResult) {
    Add("a");
    TRecordingControl& b = Add("b");
    Add("c");
    // Replaces the hook from Add, so it has to write the log entry itself. It does not look at the
    // message number, which works because WM_TEST is what reaches b from here on.
    b.BeforeDispatch = [this](TMessage& m) {
        Log.push_back("test:b");
        m.Result = 1;
    };
    TMessage message{WM_TEST, 0, 0, 0};
    Panel.Broadcast(message);
    EXPECT_EQ(message.Result, 1);
    // "test:c" is absent: the nonzero result from b ended the round before c was asked.
    EXPECT_EQ(Log, (std::vector<std::string>{"test:a", "test:b"}));
}

TEST_F(TBroadcastFixture, AHandlerThatBroadcastsAgainIsServedCompletelyInside) {
    TRecordingControl& a = Add("a");
    Add("b");
    bool nested = false;
    a.BeforeDispatch = [&](TMessage& m) {
        // The inner broadcast reaches a again. Without the flag it would start a further broadcast
        // each time and never end.
        if (m.Msg != WM_TEST || nested) return;
        nested = true;
        Log.push_back("nested-start");
        TMessage inner{WM_TEST, 0, 0, 0};
        Panel.Broadcast(inner);
        Log.push_back("nested-end");
    };
    TMessage message{WM_TEST, 0, 0, 0};
    Panel.Broadcast(message);
    // The first "test:b" belongs to the inner round and the second to the outer one, which goes on
    // to b after a has returned.
    EXPECT_EQ(Log, (std::vector<std::string>{"nested-start", "test:b", "nested-end", "test:b"}));
}

TEST_F(TBroadcastFixture, ChildrenRemovedOrDestroyedByAHandlerAreSkipped) {
    TRecordingControl& a = Add("a");
    TRecordingControl& b = Add("b");
    Add("c");
    a.BeforeDispatch = [&](TMessage& m) {
        if (m.Msg != WM_TEST) return;
        Log.push_back("test:a");
        // b stays alive in Children but is no longer a child of the panel, so the running
        // broadcast must leave it out.
        b.SetParent(nullptr);
        // c was added last, so it is the back element. The slot stays in the vector as a null
        // pointer, and Broadcast must notice the loss without touching the freed control.
        Children.back().reset();  // c is destroyed
    };
    TMessage message{WM_TEST, 0, 0, 0};
    Panel.Broadcast(message);
    EXPECT_EQ(Log, std::vector<std::string>{"test:a"});
    EXPECT_EQ(Panel.ControlCount(), 1);
}

TEST_F(TBroadcastFixture, ChildrenAddedByAHandlerWaitForTheNextBroadcast) {
    TRecordingControl& a = Add("a");
    a.BeforeDispatch = [&](TMessage& m) {
        if (m.Msg != WM_TEST) return;
        Log.push_back("test:a");
        // Adds a child just once: in the second broadcast Children already holds two controls. The
        // new child gets its parent while the panel is still going through its children.
        if (Children.size() == 1) Add("late");
    };
    TMessage first{WM_TEST, 0, 0, 0};
    Panel.Broadcast(first);
    EXPECT_EQ(Log, std::vector<std::string>{"test:a"});
    TMessage second{WM_TEST, 0, 0, 0};
    Panel.Broadcast(second);
    // The first "test:a" is from the first round; the second round serves a and then the child
    // added meanwhile.
    EXPECT_EQ(Log, (std::vector<std::string>{"test:a", "test:a", "test:late"}));
}

TEST(ChangeMessages, EachSetterSendsItsMessageOnlyWhenTheValueChanges) {
    struct TCase {
        const char* Name;
        unsigned Message;
        std::function<void(Controls::TControl&)> Change;
    };
    // Each change must set a value that a new control does not have, or the first call would
    // already be without effect and the count 0.
    const TCase cases[] = {
        {"Enabled", CM_ENABLEDCHANGED, [](Controls::TControl& c) { c.SetEnabled(false); }},
        {"Text", CM_TEXTCHANGED, [](Controls::TControl& c) { c.SetText("x"); }},
        {"Visible", CM_VISIBLECHANGED, [](Controls::TControl& c) { c.SetVisible(false); }},
        {"Color", CM_COLORCHANGED, [](Controls::TControl& c) { c.SetColor(Graphics::clRed); }},
        {"Font", CM_FONTCHANGED, [](Controls::TControl& c) { c.Font()->SetHeight(-20); }},
        {"ShowHint", CM_SHOWHINTCHANGED, [](Controls::TControl& c) { c.SetShowHint(true); }},
        {"BiDiMode", CM_BIDIMODECHANGED, [](Controls::TControl& c) { c.SetBiDiMode(Controls::bdRightToLeft); }},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new control for each case, so that messages caused by earlier cases are not counted.
        TRecordingControl control(nullptr);
        test.Change(control);
        // The same value again must send nothing; a setter that does not compare would bring the
        // count to 2.
        test.Change(control);
        EXPECT_EQ(control.Count(test.Message), 1);
    }
}

TEST(ParentValues, FontAndColourFollowTheParentUntilTheChildSetsItsOwn) {
    TPanel panel(nullptr);
    TRecordingControl follower(nullptr), own(nullptr);
    // Setting a value of its own ends the following of the parent, so joining the panel below
    // leaves the yellow and the height of -30 in place.
    own.SetColor(Graphics::clYellow);
    own.Font()->SetHeight(-30);
    follower.SetParent(&panel);
    own.SetParent(&panel);
    EXPECT_EQ(follower.Color(), panel.Color());

    panel.Font()->SetHeight(-17);
    panel.SetColor(Graphics::clNavy);
    EXPECT_EQ(follower.Font()->Height(), -17);
    EXPECT_EQ(follower.Color(), Graphics::clNavy);
    EXPECT_TRUE(follower.ParentFont());
    EXPECT_TRUE(follower.ParentColor());
    // A lower bound only, because joining the panel may bring a font message besides the one for
    // the new height.
    EXPECT_GE(follower.Count(CM_FONTCHANGED), 1);
    EXPECT_EQ(own.Font()->Height(), -30);
    EXPECT_EQ(own.Color(), Graphics::clYellow);
    EXPECT_FALSE(own.ParentFont());

    // Following again takes over the panel's present height at once, without waiting for its next
    // change; the own -30 is lost.
    own.SetParentFont(true);
    EXPECT_EQ(own.Font()->Height(), -17);
    EXPECT_TRUE(own.ParentFont());
}

TEST(Naming, TheCaptionFollowsTheNameOnlyWhileItEqualsItAndNothingIsLoading) {
    TRecordingControl control(nullptr);
    control.SetName("First");
    EXPECT_EQ(control.Caption(), "First");
    control.SetName("Second");
    EXPECT_EQ(control.Caption(), "Second");
    control.SetCaption("Mine");
    // The caption is "Mine" while the name was "Second", so they differ and the caption is left
    // alone.
    control.SetName("Third");
    EXPECT_EQ(control.Caption(), "Mine");

    TRecordingControl loading(nullptr);
    // While loading, the name must not fill the caption, although both are empty and therefore
    // equal at this point.
    loading.SetLoading(true);
    loading.SetName("Read");
    EXPECT_EQ(loading.Caption(), "");

    TRecordingControl noCaption(nullptr);
    // Without csSetCaption the caption does not follow the name, even for an empty one.
    noCaption.SetControlStyle(noCaption.ControlStyle() - Controls::TControlStyle{Controls::csSetCaption});
    noCaption.SetName("Plain");
    EXPECT_EQ(noCaption.Caption(), "");
}

TEST(Children, ControlAtPosFindsTheTopmostVisibleChildAsAsked) {
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 100, 100);
    TRecordingControl below(nullptr), above(nullptr), hidden(nullptr);
    TPanel inner(nullptr);
    // The order of insertion is the stacking order: hidden is added last and lies on top of the
    // others.
    for (Controls::TControl* c : std::initializer_list<Controls::TControl*>{&below, &above, &inner, &hidden}) {
        c->SetParent(&panel);
    }
    below.SetBounds(0, 0, 50, 50);
    above.SetBounds(25, 25, 50, 50);
    inner.SetBounds(60, 60, 30, 30);
    hidden.SetBounds(0, 0, 100, 100);
    hidden.SetVisible(false);

    // (30, 30) lies in below, which ends at 50, and in above, which starts at 25; the later child
    // wins. hidden covers the point too but is not visible.
    EXPECT_EQ(panel.ControlAtPos({30, 30}, false), &above);
    EXPECT_EQ(panel.ControlAtPos({10, 10}, false), &below);
    EXPECT_EQ(panel.ControlAtPos({95, 95}, false), nullptr);
    // inner also contains (70, 70) and was added later, but it is a TWinControl and is passed over
    // unless the last argument asks for such children.
    EXPECT_EQ(panel.ControlAtPos({70, 70}, false), &above);
    EXPECT_EQ(panel.ControlAtPos({80, 80}, false), nullptr);
    EXPECT_EQ(panel.ControlAtPos({80, 80}, false, true), &inner);
    // A disabled child is passed over and the search goes on beneath it; with true as the second
    // argument it is found again.
    above.SetEnabled(false);
    EXPECT_EQ(panel.ControlAtPos({30, 30}, false), &below);
    EXPECT_EQ(panel.ControlAtPos({30, 30}, true), &above);
}

TEST(Children, ParentsKeepInsertionOrderAndLetGoOnEitherSidesDestruction) {
    auto panel = std::make_unique<TPanel>(nullptr);
    auto first = std::make_unique<TRecordingControl>(nullptr);
    auto second = std::make_unique<TRecordingControl>(nullptr);
    // Owned by the panel, so the panel deletes it; a smart pointer here would free it twice.
    auto owned = new TRecordingControl(panel.get());
    first->SetParent(panel.get());
    second->SetParent(panel.get());
    owned->SetParent(panel.get());
    // Setting the same parent again neither adds a second entry nor moves the child, so the count
    // stays 3 and first keeps index 0.
    first->SetParent(panel.get());
    ASSERT_EQ(panel->ControlCount(), 3);
    EXPECT_EQ(panel->Controls(0), first.get());
    EXPECT_EQ(panel->Controls(2), owned);

    second.reset();
    EXPECT_EQ(panel->ControlCount(), 2);
    first->SetParent(nullptr);
    first->SetParent(nullptr);
    first->SetParent(panel.get());
    // Leaving and coming back puts the child at the end: owned is now at index 0 and first at
    // index 1.
    EXPECT_EQ(panel->Controls(1), first.get());

    // The panel frees what it owns and leaves the rest without a parent.
    panel.reset();
    // owned went with the panel and must not be used any more; first is freed by its own pointer
    // after this.
    EXPECT_EQ(first->Parent(), nullptr);
}

}  // namespace
