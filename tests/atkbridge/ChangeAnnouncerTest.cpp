// What a screen reader hears when a control announces a change: ATK's state, property, window and
// children signals, which the AT-SPI bridge turns into the bus's events.
#include <gtest/gtest.h>

#include <atk/atk.h>

#include <string>
#include <utility>
#include <vector>

#include "ChangeAnnouncer.h"
#include "FakeTree.h"

namespace {

using Controls::TAccessibleChange;
using Testing::TFakeNode;
using Testing::TFakeTree;

// Everything one object emits, as "signal detail value" lines.
class TSignals {
public:
    // Subscribes to what the object can emit and writes each signal down in order. Selection and
    // window signals are connected only where the object has that interface, as GLib warns about a
    // signal the type does not have. The plus before each lambda turns it into the plain function
    // pointer that G_CALLBACK needs; the recorder itself arrives as the last argument.
    explicit TSignals(AtkObject* object) : FObject(object) {
        Connect("state-change", G_CALLBACK(+[](AtkObject*, gchar* name, gboolean value, TSignals* self) {
                    self->Heard.push_back(std::string("state ") + name + (value ? " on" : " off"));
                }));
        Connect("property-change", G_CALLBACK(+[](AtkObject*, AtkPropertyValues* values, TSignals* self) {
                    self->Heard.push_back(std::string("property ") + values->property_name);
                }));
        Connect("children-changed", G_CALLBACK(+[](AtkObject*, guint index, gpointer child, TSignals* self) {
                    // The child's role is read while the signal is being delivered, so the line
                    // shows what the child was at that moment. In the removal tests it already
                    // reads "invalid".
                    self->Heard.push_back("children " + std::to_string(index) + " " + atk_object_get_role_name_of(child));
                }));
        if (ATK_IS_SELECTION(object)) {
            Connect("selection-changed", G_CALLBACK(+[](AtkSelection*, TSignals* self) { self->Heard.push_back("selection"); }));
            Connect("active-descendant-changed", G_CALLBACK(+[](AtkObject*, gpointer item, TSignals* self) {
                        self->Heard.push_back(std::string("active ") + atk_object_get_name(ATK_OBJECT(item)));
                    }));
        }
        if (ATK_IS_WINDOW(object)) {
            Connect("activate", G_CALLBACK(+[](AtkWindow*, TSignals* self) { self->Heard.push_back("activate"); }));
            Connect("deactivate", G_CALLBACK(+[](AtkWindow*, TSignals* self) { self->Heard.push_back("deactivate"); }));
        }
    }
    // The handlers hold a pointer to this recorder, so they must be disconnected before it goes.
    // No reference is taken on the object, which therefore has to outlive the recorder.
    ~TSignals() {
        for (gulong id : FIds) g_signal_handler_disconnect(FObject, id);
    }
    std::vector<std::string> Heard;

private:
    static const char* atk_object_get_role_name_of(gpointer object) {
        return atk_role_get_name(atk_object_get_role(ATK_OBJECT(object)));
    }
    // Passes the recorder as the user data and keeps the handler's id, without which the
    // destructor could not disconnect it.
    void Connect(const char* signal, GCallback callback) { FIds.push_back(g_signal_connect(FObject, signal, callback, this)); }
    AtkObject* FObject;
    std::vector<gulong> FIds;
};

using Heard = std::vector<std::string>;

struct TChangeAnnouncer : TFakeTree {
    // The row last heard focused is let go, as the bridge lets go of it when it stops.
    ~TChangeAnnouncer() override { Atkbridge::TChangeAnnouncer::Clear(); }
    // The announcer takes the change as an int, so the tests' typed value is cast here once.
    void Announce(TFakeNode& node, TAccessibleChange change) {
        Atkbridge::TChangeAnnouncer::Announce(&node, static_cast<int>(change));
    }
    // The object is borrowed once its reference is dropped, so the index must be that of an
    // existing child.
    AtkObject* ChildOfForm(int index) {
        AtkObject* child = atk_object_ref_accessible_child(ObjectOf(Form), index);
        g_object_unref(child);  // the table keeps it
        return child;
    }
};

// Compares the whole list, so an extra signal or a different order fails too. The announced change
// says only what to look at; on or off comes from the node's bits. With asVisible set and
// asShowing absent, for example, a Visible change is heard as visible on and showing off.
TEST_F(TChangeAnnouncer, EachChangeIsHeardAsTheStatesOrPropertiesItTouches) {
    struct Case {
        TFakeNode* Node;
        unsigned Bits;  // the states after the change
        TAccessibleChange Change;
        Heard Expected;
    };
    const Case cases[] = {
        {&Push, 0, TAccessibleChange::Enabled, {"state enabled off", "state sensitive off"}},
        {&Push, Controls::asEnabled, TAccessibleChange::Enabled, {"state enabled on", "state sensitive on"}},
        {&Toggle, Controls::asPressed | Controls::asChecked, TAccessibleChange::Pressed,
         {"state pressed on", "state checked on"}},
        {&Toggle, 0, TAccessibleChange::Pressed, {"state pressed off", "state checked off"}},
        {&Push, Controls::asFocused, TAccessibleChange::Focus, {"state focused on"}},
        {&Push, 0, TAccessibleChange::Focus, {"state focused off"}},
        {&Push, Controls::asVisible, TAccessibleChange::Visible, {"state visible on", "state showing off"}},
        {&Push, 0, TAccessibleChange::Name, {"property accessible-name"}},
        {&Push, 0, TAccessibleChange::Description, {"property accessible-description", "property accessible-name"}},
        {&Form, 0, TAccessibleChange::Active, {"state active off", "deactivate"}},
        {&Form, Controls::asActive, TAccessibleChange::Active, {"state active on", "activate"}},
    };
    for (const Case& c : cases) {
        // ObjectOf has to run before the announcement, because a node without an object stays
        // silent. A new recorder for each row hears that row's change alone.
        TSignals signals(ObjectOf(*c.Node));
        // The bits are set first, since the announcement reports the states as they stand when it
        // is made.
        c.Node->States = c.Bits;
        Announce(*c.Node, c.Change);
        EXPECT_EQ(signals.Heard, c.Expected) << c.Node->Name << " " << static_cast<int>(c.Change);
    }
}

TEST_F(TChangeAnnouncer, AControlNobodyHasAskedForIsSilentUntilItTakesTheFocus) {
    Announce(Push, TAccessibleChange::Enabled);
    Announce(Push, TAccessibleChange::Name);
    // Find only looks an object up, whereas ObjectOf would supply one and spoil the check.
    EXPECT_EQ(Atkbridge::TAccessibleObjects::Find(&Push), nullptr);
    // Focus is the exception to the silence: the announcement itself brings the object into being,
    // linked to its form.
    Push.States |= Controls::asFocused;
    Announce(Push, TAccessibleChange::Focus);
    ASSERT_NE(Atkbridge::TAccessibleObjects::Find(&Push), nullptr) << "the screen reader must hear where the focus is";
    EXPECT_EQ(atk_object_get_parent(Atkbridge::TAccessibleObjects::Find(&Push)), ObjectOf(Form));
}

TEST_F(TChangeAnnouncer, ChildrenThatComeAndGoAreHeardAtTheirPlaceAndTheGoneOnesTurnDefunct) {
    TFakeNode extra = Node(Controls::TAccessibleRole::PushButton, "Extra", {"click"}, 0, 0, 10, 10);
    {
        TSignals form(ObjectOf(Form));
        // An added child is adopted before it is announced, so that it already has a place. The
        // form holds children 0 to 2, so this one is heard at 3.
        Adopt(&Form, &extra);
        Announce(extra, TAccessibleChange::Added);
        EXPECT_EQ(form.Heard, Heard{"children 3 push button"});
    }
    AtkObject* toggle = ObjectOf(Toggle);
    // Keeps the toggle's object alive past its removal, both for the recorder connected to it and
    // for the defunct signal it must still emit.
    g_object_ref(toggle);
    {
        TSignals form(ObjectOf(Form));
        TSignals gone(toggle);
        Announce(Toggle, TAccessibleChange::Removed);  // still in place, as the class library announces it
        Disown(&Toggle);
        EXPECT_EQ(form.Heard, Heard{"children 1 invalid"});
        EXPECT_EQ(gone.Heard, Heard{"state defunct on"});
    }
    EXPECT_EQ(Atkbridge::TAccessibleObjects::Find(&Toggle), nullptr);
    // With the toggle gone the picture moves from index 2 to index 1.
    EXPECT_EQ(ChildOfForm(1), ObjectOf(Picture));
    g_object_unref(toggle);
    // The extra node is local to this test, so it leaves the tree before it is destroyed.
    Disown(&extra);
}

// Only the form is announced as removed, yet the button's object must go from the table too, and
// the reference held here then reads a null name. The root hears a single change, at the form's
// index 0, and none for the controls below.
TEST_F(TChangeAnnouncer, AFormThatGoesTakesTheObjectsOfItsControlsWithIt) {
    AtkObject* push = ObjectOf(Push);
    g_object_ref(push);
    TSignals root(Atkbridge::TAccessibleObjects::Root());
    Announce(Form, TAccessibleChange::Removed);
    EXPECT_EQ(root.Heard, Heard{"children 0 invalid"});
    EXPECT_EQ(Atkbridge::TAccessibleObjects::Find(&Push), nullptr);
    EXPECT_EQ(atk_object_get_name(push), nullptr);
    g_object_unref(push);
    // A parent that nobody has read has nothing to tell of a child that comes.
    TFakeNode late = Node(Controls::TAccessibleRole::PushButton, "Late", {}, 0, 0, 1, 1);
    // The button's object was dropped with its form, so the new child has a parent without an
    // object, and announcing it must create nothing.
    Adopt(&Push, &late);
    Announce(late, TAccessibleChange::Added);
    EXPECT_EQ(Atkbridge::TAccessibleObjects::Find(&late), nullptr);
    Disown(&late);
}

// Selecting child 1 through ATK has to reach the node of the green row, not just the ATK object.
// The second half follows the focused row from one announcement to the next.
TEST_F(TChangeAnnouncer, AListSelectsThroughAtkSelectionAndItsFocusedRowIsHeardAsItMoves) {
    Adopt(&Form, &List);
    AtkObject* list = ObjectOf(List);
    ASSERT_TRUE(ATK_IS_SELECTION(list));
    EXPECT_FALSE(ATK_IS_SELECTION(ObjectOf(Push))) << "a button selects nothing";
    EXPECT_TRUE(atk_selection_add_selection(ATK_SELECTION(list), 1));
    EXPECT_TRUE(Green.States & Controls::asSelected);
    EXPECT_EQ(atk_selection_get_selection_count(ATK_SELECTION(list)), 1);
    EXPECT_TRUE(atk_selection_is_child_selected(ATK_SELECTION(list), 1));
    // The 0 counts among the selected rows, not among the children: Green is child 1 but the first
    // and only one selected.
    AtkObject* chosen = atk_selection_ref_selection(ATK_SELECTION(list), 0);
    EXPECT_EQ(chosen, ObjectOf(Green));
    // The selected item comes with a reference of the caller's own.
    g_object_unref(chosen);
    EXPECT_TRUE(atk_selection_clear_selection(ATK_SELECTION(list)));
    EXPECT_EQ(atk_selection_get_selection_count(ATK_SELECTION(list)), 0);

    struct Step {
        TFakeNode* Focused;
        unsigned ListStates;
        TAccessibleChange Change;
        Heard List, Red, Green;
    };
    // The steps depend on their order, because the announcer remembers the row last heard focused.
    // Green gains focus, then moving to Red turns Green off; announcing Red again reports only the
    // selection. When the list itself loses focus, Red is turned off with it.
    const Step steps[] = {
        {&Green, Controls::asFocused, TAccessibleChange::Selection, {"selection", "active Green"}, {}, {"state focused on"}},
        {&Red, Controls::asFocused, TAccessibleChange::Selection, {"selection", "active Red"}, {"state focused on"},
         {"state focused off"}},
        {&Red, Controls::asFocused, TAccessibleChange::Selection, {"selection"}, {}, {}},
        {nullptr, 0, TAccessibleChange::Focus, {"state focused off"}, {"state focused off"}, {}},
    };
    for (const Step& step : steps) {
        // All three recorders are made anew for each step, so that an empty list proves the object
        // kept silent during that step.
        TSignals heardList(list), heardRed(ObjectOf(Red)), heardGreen(ObjectOf(Green));
        // The focused row and the list's own bits are both in place before the announcement, which
        // reads them from the node.
        List.FocusedItem = step.Focused;
        List.States = step.ListStates;
        Announce(List, step.Change);
        EXPECT_EQ(heardList.Heard, step.List) << static_cast<int>(step.Change);
        EXPECT_EQ(heardRed.Heard, step.Red) << static_cast<int>(step.Change);
        EXPECT_EQ(heardGreen.Heard, step.Green) << static_cast<int>(step.Change);
    }
    Disown(&List);
}

}  // namespace
