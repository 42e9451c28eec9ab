// Groups of picture buttons under one parent: who goes down and who is released, AllowAllUp shared
// through the group message, which repaint each member asks for, and groups read from a form file.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonFixture.h"
#include "controls/RecordingControl.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/WinControl.h"

namespace {

using namespace Zaqbutton;
using Testing::TButtonSetup;
using Testing::TCountingButton;
using Testing::TPic;

// The counts of the member that acts are not checked where its own input asked for repaints.
constexpr int Any = -1;

// What one member must look like after the action. Invalidates counts requests to paint later and
// Repaints those that paint at once, so a case also fixes which of the two was used; Any leaves a
// count unchecked.
struct TMemberOutcome {
    bool Down;
    TButtonState State;
    bool AllowAllUp;
    int Invalidates, Repaints;
};

// What is done to member A; B and C are only ever affected through the group.
enum class TGroupAction { ClickA, ADown, AUp, AJoinsGroup1, ALeavesItsGroup, ALeavesThenGoesUp, AAllowsAllUp };

// Broadcasts is the number of group messages the probe saw during the action, and ClicksOfA the
// clicks counted by A itself.
struct TGroupCase {
    const char* Name;
    TButtonSetup Members[3];
    TGroupAction Action;
    TMemberOutcome Expect[3];
    int Broadcasts;
    int ClicksOfA;
};

// Lets GoogleTest print the case's name in a failure instead of the bytes of the struct.
void PrintTo(const TGroupCase& c, std::ostream* os) { *os << c.Name; }

class TGroupFixture : public Testing::TButtonFixture {
protected:
    // Three buttons side by side on the form, and a control that counts the group messages.
    static constexpr Types::TRect MemberRects[3] = {{10, 10, 50, 40}, {60, 10, 100, 40}, {110, 10, 150, 40}};
    // The base fixture is built before this initializer runs, so Form already exists when
    // MakeProbe uses it.
    Testing::TRecordingControl* Probe = MakeProbe();

    Testing::TRecordingControl* MakeProbe() {
        auto* probe = new Testing::TRecordingControl(Form.get());
        probe->SetParent(Form.get());
        // The probe lies to the right of and below the three members, so clicks at their centres
        // never land on it.
        probe->SetBounds(180, 130, 5, 5);
        return probe;
    }
    // The probe is a child of the form like the members, so it receives each group message once
    // and its count is the number of broadcasts.
    int Broadcasts() const { return Probe->Count(Messages::CM_BUTTONPRESSED); }
    // For the first member, {10, 10, 50, 40}, this gives (30, 25).
    static Types::TPoint CenterOf(const Types::TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
};

class GroupTable : public TGroupFixture, public ::testing::WithParamInterface<TGroupCase> {};

TEST_P(GroupTable, MembersFollowTheGroupRules) {
    const TGroupCase& c = GetParam();
    TCountingButton* members[3];
    for (int i = 0; i < 3; ++i) members[i] = MakeButton(c.Members[i], nullptr, MemberRects[i]);
    // Setting up the members may already have sent group messages; only those of the action are to
    // be counted.
    Probe->Messages.clear();
    TCountingButton& a = *members[0];
    switch (c.Action) {
        // A click counts as one in every case, but only a member going down broadcasts: an up A
        // sends one message, a down A none, whether it then stays down or goes up.
        case TGroupAction::ClickA: ClickAt(CenterOf(MemberRects[0])); break;
        // With A disallowing all up while B is down and C up, both allowing it, one message
        // releases B and sets AllowAllUp to false on B and C. Without a group the call has no
        // effect.
        case TGroupAction::ADown: a.SetDown(true); break;
        // Takes effect only with AllowAllUp, and then A paints at once: one Repaint, no Invalidate
        // and no message to the group.
        case TGroupAction::AUp: a.SetDown(false); break;
        // Joining sends one message. If A is down, the group's down member is released; if A is
        // up, that member stays down. Either way the others take over A's AllowAllUp.
        case TGroupAction::AJoinsGroup1: a.SetGroupIndex(1); break;
        case TGroupAction::ALeavesItsGroup: a.SetGroupIndex(0); break;
        case TGroupAction::ALeavesThenGoesUp:
            // Leaving keeps both Down and AllowAllUp, and the second still decides whether the
            // next call can release A, even though no group is left.
            a.SetGroupIndex(0);
            a.SetDown(false);
            break;
        case TGroupAction::AAllowsAllUp: a.SetAllowAllUp(true); break;
    }
    for (int i = 0; i < 3; ++i) {
        // The index picks the letter, so a failure names member A, B or C.
        SCOPED_TRACE(std::string("member ") + "ABC"[i]);
        const TMemberOutcome& e = c.Expect[i];
        EXPECT_EQ(members[i]->Down(), e.Down);
        EXPECT_EQ(members[i]->ButtonState(), e.State);
        EXPECT_EQ(members[i]->AllowAllUp(), e.AllowAllUp);
        if (e.Invalidates != Any) {
            EXPECT_EQ(members[i]->Invalidates, e.Invalidates);
        }
        if (e.Repaints != Any) {
            EXPECT_EQ(members[i]->Repaints, e.Repaints);
        }
    }
    EXPECT_EQ(Broadcasts(), c.Broadcasts);
    EXPECT_EQ(a.Clicks, c.ClicksOfA);
}

// Fields not named keep the defaults of TButtonSetup, so each setup states only how it differs
// from a plain button.
constexpr TButtonSetup NoGroup{};
constexpr TButtonSetup Up1{.Group = 1};
constexpr TButtonSetup Down1{.Group = 1, .Down = true};
constexpr TButtonSetup Up1AllUp{.Group = 1, .AllowAllUp = true};
constexpr TButtonSetup Down1AllUp{.Group = 1, .Down = true, .AllowAllUp = true};
constexpr TButtonSetup Up2{.Group = 2};
constexpr TButtonSetup Down2{.Group = 2, .Down = true};
constexpr TButtonSetup Up2AllUp{.Group = 2, .AllowAllUp = true};
constexpr TButtonSetup Down2AllUp{.Group = 2, .Down = true, .AllowAllUp = true};

constexpr TMemberOutcome StaysUp{false, bsUp, false, 0, 0};
constexpr TMemberOutcome StaysDown{true, bsExclusive, false, 0, 0};
// A member released by the group asks for one later paint and does not paint at once.
constexpr TMemberOutcome Released{false, bsUp, false, 1, 0};

using enum TGroupAction;

// Setups and outcomes of the members A, B and C; A acts.
const TGroupCase GroupCases[] = {
    {"ClickingAnUpMemberReleasesTheDownOne", {Up1, Down1, Down2}, ClickA,
     {{true, bsExclusive, false, Any, Any}, Released, StaysDown}, 1, 1},
    {"ClickingTheDownMemberWithoutAllowAllUpKeepsItDown", {Down1, Up1, Up2}, ClickA,
     {{true, bsExclusive, false, Any, Any}, StaysUp, StaysUp}, 0, 1},
    {"ClickingTheDownMemberWithAllowAllUpReleasesIt", {Down1AllUp, Up1AllUp, Up2}, ClickA,
     {{false, bsUp, true, Any, Any}, {false, bsUp, true, 0, 0}, StaysUp}, 0, 1},
    {"DownReleasesTheOthersWhoTakeItsAllowAllUp", {Up1, Down1AllUp, Up1AllUp}, ADown,
     {{true, bsExclusive, false, 1, 0}, Released, StaysUp}, 1, 0},
    {"UpOnTheDownMemberWithoutAllowAllUpChangesNothing", {Down1, Up1, Up2}, AUp, {StaysDown, StaysUp, StaysUp}, 0, 0},
    {"UpOnTheDownMemberWithAllowAllUpRepaintsAtOnce", {Down1AllUp, Up1AllUp, Up2}, AUp,
     {{false, bsUp, true, 0, 1}, {false, bsUp, true, 0, 0}, StaysUp}, 0, 0},
    {"DownWithoutAGroupDoesNothing", {NoGroup, Up1, Up2}, ADown, {StaysUp, StaysUp, StaysUp}, 0, 0},
    {"JoiningAGroupWhileDownReleasesItsDownMember", {Down2AllUp, Down1, Up1}, AJoinsGroup1,
     {{true, bsExclusive, true, 0, 0}, {false, bsUp, true, 1, 0}, {false, bsUp, true, 0, 0}}, 1, 0},
    {"JoiningAGroupWhileUpOnlySharesAllowAllUp", {Up2AllUp, Down1, Up1}, AJoinsGroup1,
     {{false, bsUp, true, 0, 0}, {true, bsExclusive, true, 0, 0}, {false, bsUp, true, 0, 0}}, 1, 0},
    {"LeavingTheGroupKeepsDownAndSendsNothing", {Down1, Up1, Down2}, ALeavesItsGroup, {StaysDown, StaysUp, StaysDown}, 0, 0},
    {"OutOfItsGroupItStaysDownWithoutAllowAllUp", {Down1, Up1, Up2}, ALeavesThenGoesUp, {StaysDown, StaysUp, StaysUp}, 0, 0},
    {"OutOfItsGroupItGoesUpWithAllowAllUp", {Down1AllUp, Up1AllUp, Up2}, ALeavesThenGoesUp,
     {{false, bsUp, true, 0, 1}, {false, bsUp, true, 0, 0}, StaysUp}, 0, 0},
    {"AllowAllUpReachesTheGroupInOneMessage", {Up1, Up1, Up2}, AAllowsAllUp,
     {{false, bsUp, true, 0, 0}, {false, bsUp, true, 0, 0}, StaysUp}, 1, 0},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Situations, GroupTable, ::testing::ValuesIn(GroupCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TGroupFixture, AReleasedMemberKeepsItsPictureAndUnchecksItsAction) {
    TCountingButton* a = MakeButton(Up1, nullptr, MemberRects[0]);
    TCountingButton* b = MakeButton(Down1, nullptr, MemberRects[1]);
    auto action = std::make_unique<Actnlist::TAction>(nullptr);
    b->SetAction(action.get());
    action->SetChecked(true);
    // The click picture is shown on purpose: if the release put back the normal one, the check of
    // the shown picture would see it.
    b->SetPicture(b->PictureClick());
    // The picture change just made must not count as one caused by the release.
    b->ResetCounts();
    ClickAt(CenterOf(MemberRects[0]));
    EXPECT_TRUE(a->Down());
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(action->Checked());
    EXPECT_EQ(Testing::ShownPic(*b), TPic::Click);
    EXPECT_EQ(b->PictureChanges, 0);
    // The action dies at the end of this body while the button lives on with the fixture's form,
    // so the link is cut first.
    b->SetAction(nullptr);
}

TEST_F(TGroupFixture, ADisabledMemberGoesDownWithoutRepaintAndStaysDrawnDisabled) {
    TCountingButton* a = MakeButton(Up1, nullptr, MemberRects[0]);
    TCountingButton* b = MakeButton(Down1, nullptr, MemberRects[1]);
    a->SetEnabled(false);
    ASSERT_EQ(a->ButtonState(), bsDisabled);
    a->ResetCounts();
    Probe->Messages.clear();
    a->SetDown(true);
    EXPECT_TRUE(a->Down());
    // SetDown stores the pressed state even on a disabled button, without asking for a paint. The
    // Repaint below is what turns the state back to bsDisabled, so between the two the state and
    // the picture on screen differ.
    EXPECT_EQ(a->ButtonState(), bsExclusive);
    EXPECT_EQ(a->Invalidates + a->Repaints, 0);
    // Being disabled does not keep the button from telling its group, and B is released as usual.
    EXPECT_EQ(Broadcasts(), 1);
    EXPECT_FALSE(b->Down());
    a->Repaint();
    EXPECT_EQ(a->ButtonState(), bsDisabled);
}

// A group message that does not come from a member of this button's group changes nothing, not
// even AllowAllUp; one from a member does.
enum class TSenderKind { OtherGroupButton, SameGroupButton, OtherControl, PlainObject };

// Obeyed means that the receiver goes up and takes the sender's AllowAllUp.
struct TSenderCase {
    const char* Name;
    TSenderKind Kind;
    bool Obeyed;
};

class SenderTable : public TGroupFixture, public ::testing::WithParamInterface<TSenderCase> {};

TEST_P(SenderTable, OnlyAMemberOfTheGroupIsObeyed) {
    const TSenderCase& c = GetParam();
    // It starts down and without AllowAllUp, so an obeyed message changes both and an ignored one
    // neither.
    TCountingButton* receiver = MakeButton(Down1, nullptr, MemberRects[0]);
    // Senders without a parent, so that making them sends nothing.
    TCountingButton sender(nullptr);
    sender.SetGroupIndex(c.Kind == TSenderKind::OtherGroupButton ? 2 : 1);
    sender.SetAllowAllUp(true);
    sender.SetDown(true);
    Testing::TRecordingControl control(nullptr);
    System::TObject object;
    // Held as a TObject pointer in all four cases, so the message parameter is made from the same
    // base type whatever the sender is.
    System::TObject* from = &sender;
    if (c.Kind == TSenderKind::OtherControl) from = &control;
    if (c.Kind == TSenderKind::PlainObject) from = &object;
    receiver->ResetCounts();

    // The first parameter is the group index and the second the sender. The other control and the
    // plain object send the receiver's own index 1, so a matching number alone must not be enough;
    // the sender itself has to be a button of that group.
    receiver->Perform(Messages::CM_BUTTONPRESSED, c.Kind == TSenderKind::OtherGroupButton ? 2 : 1,
                      reinterpret_cast<Messages::LPARAM>(from));

    EXPECT_EQ(receiver->Down(), !c.Obeyed);
    EXPECT_EQ(receiver->AllowAllUp(), c.Obeyed);
    // Being released asks for a single later paint.
    EXPECT_EQ(receiver->Invalidates, c.Obeyed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Senders, SenderTable,
                         ::testing::Values(TSenderCase{"OtherGroupButton", TSenderKind::OtherGroupButton, false},
                                           TSenderCase{"SameGroupButton", TSenderKind::SameGroupButton, true},
                                           TSenderCase{"OtherControl", TSenderKind::OtherControl, false},
                                           TSenderCase{"PlainObject", TSenderKind::PlainObject, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TGroupFixture, EqualIndexesUnderDifferentParentsAreIndependent) {
    auto* panel = new Controls::TWinControl(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 60, 200, 80);
    TCountingButton* onForm = MakeButton(Down1, nullptr, MemberRects[0]);
    // The same rectangle as on the form, but relative to the panel, so the two buttons do not
    // overlap.
    TCountingButton* onPanel = MakeButton(Up1, panel, MemberRects[0]);
    onPanel->SetDown(true);
    onPanel->SetAllowAllUp(true);
    EXPECT_TRUE(onForm->Down());
    EXPECT_FALSE(onForm->AllowAllUp());
    EXPECT_EQ(onForm->Invalidates, 0);
    // Now the other direction: with AllowAllUp the form's button can go up, and going down again
    // announces itself on the form, which must not reach the one on the panel.
    onForm->SetAllowAllUp(true);
    onForm->SetDown(false);
    onForm->SetDown(true);
    EXPECT_TRUE(onPanel->Down());
}

// A stored Down meets the GroupIndex stored before it and acts as a program's Down := True.
struct TStoredCase {
    const char* Name;
    // Which of the two buttons has a Down line in the form text; LoadedDown is what they must hold
    // once both are read.
    bool StoredDown[2];
    bool LoadedDown[2];
};

class StoredFormTable : public TGroupFixture, public ::testing::WithParamInterface<TStoredCase> {};

// Properties are applied in the order written, and Down does nothing on a button without a group,
// so GroupIndex has to come first. The line for Down is left out for a button that is up. Button 1
// gets Left = 60 and button 2 Left = 110.
std::string StoredButton(int n, bool down) {
    return "  object ZAQButton" + std::to_string(n) + ": TZAQButton\n    Left = " + std::to_string(10 + 50 * n) +
           "\n    Top = 10\n    Width = 40\n    Height = 30\n    GroupIndex = 1\n" + (down ? "    Down = True\n" : "") +
           "  end\n";
}

TEST_P(StoredFormTable, LoadsTheDownStateOfItsGroup) {
    const TStoredCase& c = GetParam();
    const std::string text = "object GroupForm: TForm\n  ClientWidth = 200\n  ClientHeight = 60\n" +
                             StoredButton(1, c.StoredDown[0]) + StoredButton(2, c.StoredDown[1]) + "end\n";
    Forms::TForm form(nullptr);
    Classes::ReadRootComponent(Classes::ParseTextForm(text), &form);
    for (int i = 0; i < 2; ++i) {
        auto* button = dynamic_cast<TZAQButton*>(form.FindComponent("ZAQButton" + std::to_string(i + 1)));
        // Stops here if the component is missing or of another class, since the next lines use the
        // pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GroupIndex(), 1);
        EXPECT_EQ(button->Down(), c.LoadedDown[i]) << i;
        EXPECT_EQ(button->ButtonState(), c.LoadedDown[i] ? bsExclusive : bsUp) << i;
    }
}

// With both stored down, the first goes down when it is read and is released again when the second
// does the same, which leaves false and true.
INSTANTIATE_TEST_SUITE_P(Stored, StoredFormTable,
                         ::testing::Values(TStoredCase{"FirstDown", {true, false}, {true, false}},
                                           TStoredCase{"BothStoredDownTheLaterWins", {true, true}, {false, true}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
