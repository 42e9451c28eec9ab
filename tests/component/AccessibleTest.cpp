// What the button, the form, an image and a shape tell the accessibility layer: roles, names,
// states, actions and extents, and the changes the button announces as they happen.
#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <utility>
#include <vector>

#include "ButtonFixture.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"

namespace {

using namespace Controls;
using Testing::TButtonSetup;
using Testing::TCountingButton;

// Collects the announcements while a test runs; nobody listens otherwise.
struct TAnnouncements {
    // Hear is static and has no object to write to, so the list is a function-local static shared
    // by Hear, Has and the constructor. Entries outlast the listener that collected them.
    static std::vector<std::pair<TControl*, TAccessibleChange>>& Heard() {
        static std::vector<std::pair<TControl*, TAccessibleChange>> heard;
        return heard;
    }
    // Only the control's address is kept, and Has compares it without following it, so an entry
    // may outlive its control.
    static void Hear(TControl& control, TAccessibleChange change) { Heard().push_back({&control, change}); }
    TAnnouncements() {
        Heard().clear();
        SetAccessibleChangeHook(&Hear);
    }
    // Sets the hook to null and doesn't bring back an earlier one, so one listener can be in place
    // at a time; TPlaceAtAnnouncement uses the same hook.
    ~TAnnouncements() { SetAccessibleChangeHook(nullptr); }
    static bool Has(TControl* control, TAccessibleChange change) {
        for (const auto& [who, what] : Heard())
            if (who == control && what == change) return true;
        return false;
    }
};

class TAccessibleFixture : public Testing::TButtonFixture {};

TEST(AccessibleCaption, TheAcceleratorIsLeftOutAndADoubledAmpersandReadOnce) {
    // In "&&&Go" the first two ampersands read as one and the third marks the G and is dropped,
    // which leaves "&Go"; the one in "Last&" has no letter to mark and stays. The last expected
    // string is split before its 1 because a hex escape takes in every hex digit that follows, and
    // the 1 would become part of it.
    const std::pair<const char*, const char*> cases[] = {
        {"&OK", "OK"}, {"Save &as", "Save as"}, {"R&&D", "R&D"}, {"&&&Go", "&Go"}, {"Last&", "Last&"}, {"", ""},
        {"\xEB\xB2\x84\xED\x8A\xBC&1", "\xEB\xB2\x84\xED\x8A\xBC" "1"}};
    for (const auto& [caption, read] : cases) EXPECT_EQ(CaptionWithoutAccelerator(caption), read) << caption;
}

TEST_F(TAccessibleFixture, TheNameIsTheCaptionElseTheHintElseTheActionsCaption) {
    TCountingButton* button = MakeButton({});
    button->SetCaption("&Open");
    button->SetHint("Opens a file");
    EXPECT_EQ(button->DescribeAccessible().Name, "Open");
    EXPECT_EQ(button->DescribeAccessible().Description, "Opens a file");
    button->SetCaption("");
    EXPECT_EQ(button->DescribeAccessible().Name, "Opens a file");

    Actnlist::TActionList list(nullptr);
    Actnlist::TAction action(nullptr);
    action.SetActionList(&list);
    action.SetCaption("&Print");
    button->SetAction(&action);
    // Cleared after SetAction, so that nothing the button holds itself can supply the name and the
    // action's caption is the source left. Its accelerator is left out as well: "&Print" reads
    // "Print".
    button->SetCaption("");
    button->SetHint("");
    EXPECT_EQ(button->DescribeAccessible().Name, "Print");
    // The action and its list are locals that go at the end of the test, while the button belongs
    // to the form, so it lets go of the action first.
    button->SetAction(nullptr);
}

TEST_F(TAccessibleFixture, APushButtonOrAToggleButtonInAGroupWhosePressedStateFollowsDown) {
    struct Case {
        TButtonSetup Setup;
        TAccessibleRole Role;
        bool Pressed;
    };
    const Case cases[] = {
        {{}, TAccessibleRole::PushButton, false},
        {{.Group = 1}, TAccessibleRole::ToggleButton, false},
        {{.Group = 1, .Down = true}, TAccessibleRole::ToggleButton, true},
    };
    for (const Case& c : cases) {
        TCountingButton* button = MakeButton(c.Setup);
        const TAccessibleDescription description = button->DescribeAccessible();
        EXPECT_EQ(description.Role, c.Role);
        // States is a set of bits; in these cases a button that is down must carry both asPressed
        // and asChecked, and one that is up neither.
        EXPECT_EQ((description.States & asPressed) != 0, c.Pressed);
        EXPECT_EQ((description.States & asChecked) != 0, c.Pressed);
        EXPECT_EQ(description.Actions, std::vector<std::string>{"click"});
        delete button;
    }
}

TEST_F(TAccessibleFixture, StatesAndExtentsAreWhatAUserSees) {
    TCountingButton* button = MakeButton({});
    const Types::TPoint origin = Form->ClientToScreen({0, 0});
    TAccessibleDescription description = button->DescribeAccessible();
    // ButtonRect is in the form's client coordinates, so each edge is shifted by where the client
    // origin lies on the screen. With the origin at (100, 50), the rectangle 20, 20, 60, 50 would
    // give 120, 70, 160, 100.
    EXPECT_EQ(description.Extents, (Types::TRect{origin.X + ButtonRect.Left, origin.Y + ButtonRect.Top,
                                                 origin.X + ButtonRect.Right, origin.Y + ButtonRect.Bottom}));
    EXPECT_EQ(description.States, asEnabled | asVisible | asShowing);

    button->SetTabStop(true);
    KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_TAB);
    EXPECT_EQ(button->DescribeAccessible().States, asEnabled | asVisible | asShowing | asFocusable | asFocused);

    // On a window drawn at a display scale, the screen's device pixels.
    Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(1.5));
    const Graphics::TDeviceScale scale = Form->DeviceScale();
    // The origin was read before the scale was set, so the whole rectangle is built in unscaled
    // units and scaled at once. Sized takes a width and height, here 40 and 30, not the right and
    // bottom edges, and Clipped brings the wide result within the int range.
    EXPECT_EQ(button->DescribeAccessible().Extents,
              scale.ToDevice(Types::TWideRect::Sized(origin.X + ButtonRect.Left, origin.Y + ButtonRect.Top,
                                                     ButtonRect.Width(), ButtonRect.Height()))
                  .Clipped({INT_MIN, INT_MIN, INT_MAX, INT_MAX}));

    button->SetEnabled(false);
    EXPECT_EQ(button->DescribeAccessible().States & asEnabled, 0u);
    button->SetVisible(false);
    EXPECT_EQ(button->DescribeAccessible().States & (asVisible | asShowing), 0u);
}

TEST_F(TAccessibleFixture, TheClickActionClicksAsTheKeyboardDoesAndNotWhenDisabled) {
    TCountingButton* button = MakeButton({.Group = 1, .AllowAllUp = true});
    // The button lists one action, so index 1 is out of range. It is tried first: the count of 1
    // below then also shows that the refused call didn't click.
    EXPECT_FALSE(button->DoAccessibleAction(1));
    EXPECT_TRUE(button->DoAccessibleAction(0));
    EXPECT_EQ(button->Clicks, 1);
    EXPECT_TRUE(button->Down());  // a group member toggles, as a key press toggles it
    button->SetEnabled(false);
    EXPECT_FALSE(button->DoAccessibleAction(0));
    EXPECT_EQ(button->Clicks, 1);
}

TEST_F(TAccessibleFixture, DownEnabledFocusAndCaptionChangesAreAnnouncedAsTheyHappen) {
    TCountingButton* first = MakeButton({.Group = 1});
    TCountingButton* second = MakeButton({.Group = 1}, nullptr, {80, 20, 120, 50});
    TAnnouncements announcements;
    first->SetDown(true);
    EXPECT_TRUE(TAnnouncements::Has(first, TAccessibleChange::Pressed));
    second->SetDown(true);  // and the member it releases says so too
    EXPECT_TRUE(TAnnouncements::Has(second, TAccessibleChange::Pressed));
    EXPECT_TRUE(TAnnouncements::Has(first, TAccessibleChange::Pressed));
    EXPECT_FALSE(first->DescribeAccessible().States & asPressed);

    first->SetEnabled(false);
    EXPECT_TRUE(TAnnouncements::Has(first, TAccessibleChange::Enabled));
    second->SetCaption("Renamed");
    EXPECT_TRUE(TAnnouncements::Has(second, TAccessibleChange::Name));
    second->SetTabStop(true);
    KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_TAB);
    EXPECT_TRUE(TAnnouncements::Has(second, TAccessibleChange::Focus));
}

TEST_F(TAccessibleFixture, HintVisibilityAndActivationChangesAreAnnouncedOnlyWhenTheyChange) {
    TCountingButton* button = MakeButton({});
    struct Case {
        const char* What;
        std::function<void()> Change;
        TControl* Who;
        TAccessibleChange Heard;
    };
    // The cases run in this order on one button and one form, and some need what an earlier one
    // leaves: showing is a change only after hiding, and activating only after deactivating.
    const Case cases[] = {
        {"a new hint", [&] { button->SetHint("Saves"); }, button, TAccessibleChange::Description},
        {"hidden", [&] { button->SetVisible(false); }, button, TAccessibleChange::Visible},
        {"shown again", [&] { button->SetVisible(true); }, button, TAccessibleChange::Visible},
        {"the form deactivated", [&] { Form->SetActive(false); }, Form.get(), TAccessibleChange::Active},
        {"the form activated", [&] { Form->SetActive(true); }, Form.get(), TAccessibleChange::Active},
    };
    for (const Case& c : cases) {
        TAnnouncements announcements;
        c.Change();
        EXPECT_TRUE(TAnnouncements::Has(c.Who, c.Heard)) << c.What;
        // Emptied so that the second call is judged alone: any announcement then fails, whatever
        // control or change it names.
        TAnnouncements::Heard().clear();
        c.Change();  // the same value again changes nothing
        EXPECT_TRUE(TAnnouncements::Heard().empty()) << c.What << ", twice";
    }
    EXPECT_TRUE(Form->DescribeAccessible().States & asActive);
    Form->SetActive(false);
    EXPECT_FALSE(Form->DescribeAccessible().States & asActive);
}

// Where the control stands when each is heard: among its parent's controls at the index it has.
struct TPlaceAtAnnouncement {
    static std::vector<std::pair<TAccessibleChange, int>>& Heard() {
        static std::vector<std::pair<TAccessibleChange, int>> heard;
        return heard;
    }
    static void Hear(TControl& control, TAccessibleChange change) {
        if (change != TAccessibleChange::Added && change != TAccessibleChange::Removed) return;
        // Looked up during the call, because after a removal the place can no longer be found. It
        // stays -1 if the control has no parent or isn't among the parent's controls at that
        // moment.
        int index = -1;
        if (TWinControl* parent = control.Parent())
            for (int i = 0; i < parent->ControlCount(); ++i)
                if (parent->Controls(i) == &control) index = i;
        Heard().push_back({change, index});
    }
    TPlaceAtAnnouncement() {
        Heard().clear();
        SetAccessibleChangeHook(&Hear);
    }
    ~TPlaceAtAnnouncement() { SetAccessibleChangeHook(nullptr); }
};

TEST_F(TAccessibleFixture, AControlIsAnnouncedAddedWhenInItsParentAndRemovedWhileStillThere) {
    // Takes index 0 before anyone listens, so the second button must be heard at 1.
    MakeButton({});
    TPlaceAtAnnouncement places;
    TCountingButton* second = MakeButton({}, nullptr, {80, 20, 120, 50});
    using Heard = std::vector<std::pair<TAccessibleChange, int>>;
    EXPECT_EQ(TPlaceAtAnnouncement::Heard(), (Heard{{TAccessibleChange::Added, 1}}));
    TPlaceAtAnnouncement::Heard().clear();
    delete second;
    EXPECT_EQ(TPlaceAtAnnouncement::Heard(), (Heard{{TAccessibleChange::Removed, 1}}));

    // A window freed with controls it does not own leaves them announced gone from it.
    auto* panel = new TWinControl(nullptr);
    // Neither the panel nor the button inside has an owner, so freeing the panel doesn't free the
    // button. With second gone, the panel takes index 1 on the form.
    panel->SetParent(Form.get());
    auto* inside = new TCountingButton(nullptr);
    inside->SetParent(panel);
    TPlaceAtAnnouncement::Heard().clear();
    delete panel;
    // The inner button goes first, from index 0 of the panel, then the panel from index 1 of the
    // form.
    EXPECT_EQ(TPlaceAtAnnouncement::Heard(), (Heard{{TAccessibleChange::Removed, 0}, {TAccessibleChange::Removed, 1}}));
    EXPECT_EQ(inside->Parent(), nullptr);
    delete inside;
}

TEST_F(TAccessibleFixture, TheFormIsAFrameNamedByItsCaptionAndPicturesHaveNoActions) {
    Form->SetCaption("Pictures");
    EXPECT_EQ(Form->DescribeAccessible().Role, TAccessibleRole::Frame);
    EXPECT_EQ(Form->DescribeAccessible().Name, "Pictures");
    auto* image = new Extctrls::TImage(Form.get());
    image->SetParent(Form.get());
    auto* shape = new Extctrls::TShape(Form.get());
    shape->SetParent(Form.get());
    EXPECT_EQ(image->DescribeAccessible().Role, TAccessibleRole::Image);
    EXPECT_EQ(shape->DescribeAccessible().Role, TAccessibleRole::Graphic);
    EXPECT_TRUE(image->DescribeAccessible().Actions.empty());
    EXPECT_TRUE(shape->DescribeAccessible().Actions.empty());
    // Index 0 is the one a button accepts as its click; here the action list is empty, so it must
    // be refused.
    EXPECT_FALSE(image->DoAccessibleAction(0));
}

}  // namespace
