// TComponent: ownership, names, notifications of insertion and removal, and the loading state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"

namespace {

using Classes::TComponent;
using Classes::TOperation;

// Tests how components own, name and notify one another, using a log of what they heard. TProbe
// adds a line to Log when it is notified and when it is destroyed, so the tests can compare whole
// sequences. Log is shared by the tests: the fixture clears it before each one, and a test clears
// it again after its own preparations to see the effect of a single action. TFieldOwner adds a
// published field, to show that the pointer is reset when its component leaves.
std::vector<std::string> Log;

// Logs its notifications and its destruction under a label.
class TProbe : public TComponent {
public:
    // Named and fully built before it joins its owner, so the notifications can name it.
    TProbe(TComponent* owner, std::string label) : TComponent(nullptr), Label(std::move(label)) {
        // The name has to be set before InsertComponent, since the owner's notification reads it.
        // The other way round the log would show an insertion without a name.
        SetName(Label);
        if (owner) owner->InsertComponent(this);
    }
    ~TProbe() override {
        // This body runs before the destructor of TComponent, so the line comes ahead of the
        // removal notices. The suffix appears if something, such as an owner being freed, has
        // already marked the component.
        Log.push_back("destroy " + Label + (ComponentState().Contains(Classes::csDestroying) ? " destroying" : ""));
    }
    std::string Label;

protected:
    // Logs before passing the call on, so the entry stands ahead of anything the inherited
    // handling may cause. The component's name must still be readable during removal.
    void Notification(TComponent* component, TOperation operation) override {
        Log.push_back(Label + (operation == TOperation::opInsert ? ": insert " : ": remove ") + component->Name());
        TComponent::Notification(component, operation);
    }
};

// A root with a published field, as a form has for each component its description names.
class TFieldOwner : public TComponent {
    ZAQ_DECLARE_CLASS(TFieldOwner)
public:
    using TComponent::TComponent;
    // Published under its own name, which ties it to the owned component called Gadget.
    TComponent* Gadget = nullptr;
};

// The string has to equal the component's name, as the link between field and component goes by
// that text.
void PublishFieldOwner(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TFieldOwner> p(meta);
    p.Field("Gadget", &TFieldOwner::Gadget);
}

ZAQ_IMPLEMENT_CLASS(TFieldOwner, TComponent, "Tests", PublishFieldOwner)

class ComponentTest : public ::testing::Test {
protected:
    // Log outlives a test, so entries from the one before would otherwise end up in this one's
    // comparison.
    void SetUp() override { Log.clear(); }
};

// Frees a root with a nested tree and checks that nothing owned is left out.
TEST_F(ComponentTest, OwnerFreesWhatItOwnsAndTellsItFirst) {
    auto* root = new TProbe(nullptr, "root");
    auto* a = new TProbe(root, "a");
    new TProbe(a, "c");
    new TProbe(root, "b");
    // The count covers direct ownership: a and b belong to root, while c belongs to a and is not
    // included.
    EXPECT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->Components(0), a);
    Log.clear();
    delete root;
    // Everything owned is freed, each marked as being destroyed before its turn (the root itself
    // is marked only after its own destructor body has run).
    std::vector<std::string> destroyed;
    // Keeps the destruction lines and drops the removal notices. Sorting them afterwards leaves
    // the order in which siblings are freed open.
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(destroyed), [](const std::string& s) { return s.starts_with("destroy"); });
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"destroy a destroying", "destroy b destroying", "destroy c destroying",
                                                   "destroy root"}));
}

// Each case performs one action and states the complete log it should leave, including the order:
// the destruction, then the watchers, then the owner.
TEST_F(ComponentTest, NotificationsReachTheOwnerAndThoseWhoAsked) {
    // The action clears Log itself when it needs preparations that would be logged too.
    struct Case {
        const char* what;
        std::function<void(TProbe& root, TProbe& other)> action;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"insertion is told to the owner alone",
         [](TProbe& root, TProbe&) { new TProbe(&root, "x"); }, {"root: insert x"}},
        {"removal is told to the owner, not to the siblings",
         [](TProbe& root, TProbe&) {
             new TProbe(&root, "x");
             Log.clear();
             delete root.FindComponent("sibling");
         },
         {"destroy sibling", "root: remove sibling"}},
        {"a watcher under the same owner hears of the removal",
         [](TProbe& root, TProbe&) {
             auto* watched = new TProbe(&root, "watched");
             // The call is made on the component being watched and takes the one that wants to
             // hear of its end.
             watched->FreeNotification(root.FindComponent("sibling"));
             Log.clear();
             delete watched;
         },
         {"destroy watched", "sibling: remove watched", "root: remove watched"}},
        {"a watcher under another owner hears of the removal",
         [](TProbe& root, TProbe& other) {
             auto* watched = new TProbe(&other, "watched");
             watched->FreeNotification(root.FindComponent("sibling"));
             Log.clear();
             delete watched;
         },
         {"destroy watched", "sibling: remove watched", "other: remove watched"}},
        {"a watcher that stopped watching hears nothing",
         [](TProbe& root, TProbe& other) {
             auto* watched = new TProbe(&other, "watched");
             TComponent* sibling = root.FindComponent("sibling");
             watched->FreeNotification(sibling);
             // Undoes the line before, after which the owner alone is told.
             watched->RemoveFreeNotification(sibling);
             Log.clear();
             delete watched;
         },
         {"destroy watched", "other: remove watched"}},
        {"a watcher freed first is not told later",
         [](TProbe& root, TProbe& other) {
             auto* watched = new TProbe(&other, "watched");
             watched->FreeNotification(root.FindComponent("sibling"));
             // The watcher goes first here. If watched still kept it in its list, the delete below
             // would call into a freed component.
             delete root.FindComponent("sibling");
             Log.clear();
             delete watched;
         },
         {"destroy watched", "other: remove watched"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TProbe root(nullptr, "root");
        TProbe other(nullptr, "other");
        new TProbe(&root, "sibling");
        // Drops the entry for inserting the sibling, which is preparation and not part of the
        // case.
        Log.clear();
        c.action(root, other);
        EXPECT_EQ(Log, c.log);
        Log.clear();
    }
}

// Tries valid and invalid names on a second component beside Button1. The empty name is valid,
// while another spelling of Button1 in upper or lower case counts as taken.
TEST_F(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwnerIgnoringCase) {
    TComponent root(nullptr);
    auto* first = new TComponent(&root);
    first->SetName("Button1");
    struct Case { const char* name; bool valid; };
    const Case cases[] = {{"Label_2", true}, {"_x", true}, {"", true}, {"1abc", false}, {"a b", false},
                          {"a.b", false},    {"button1", false}, {"BUTTON1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* second = new TComponent(&root);
        if (c.valid) {
            EXPECT_NO_THROW(second->SetName(c.name));
            EXPECT_EQ(second->Name(), c.name);
        } else {
            EXPECT_THROW(second->SetName(c.name), Sysutils::EComponentError);
            // A refused name must not stick: the component is still unnamed after the exception.
            EXPECT_EQ(second->Name(), "");
        }
        // Freed within the loop, so the next case meets Button1 as the sole sibling.
        delete second;
    }
    EXPECT_EQ(root.FindComponent("BUTTON1"), first);
    EXPECT_EQ(root.FindComponent(""), nullptr);
    EXPECT_NO_THROW(first->SetName("Button1"));  // its own name again
}

TEST_F(ComponentTest, InsertComponentMovesOwnership) {
    TComponent a(nullptr), b(nullptr);
    auto* child = new TComponent(&a);
    child->SetName("Child");
    // No removal from the first owner comes before this, so InsertComponent itself has to take the
    // child out of a.
    b.InsertComponent(child);
    EXPECT_EQ(child->Owner(), &b);
    EXPECT_EQ(a.ComponentCount(), 0);
    EXPECT_EQ(b.FindComponent("Child"), child);
    // RemoveComponent gives up ownership without freeing, so from here on the test has to delete
    // the child itself.
    b.RemoveComponent(child);
    EXPECT_EQ(child->Owner(), nullptr);
    delete child;
    EXPECT_EQ(b.ComponentCount(), 0);
}

// Changes a child in one way per case and looks it up in its first owner. This guards against a
// lookup that keeps an outdated name.
TEST_F(ComponentTest, FindComponentFollowsRenamesRemovalsAndMoves) {
    struct Case {
        const char* what;
        std::function<void(TComponent& owner, TComponent& elsewhere, TComponent& child)> action;
        const char* sought;
        bool found;
    };
    const Case cases[] = {
        {"the name as given", [](TComponent&, TComponent&, TComponent&) {}, "Child", true},
        {"the name in other case", [](TComponent&, TComponent&, TComponent&) {}, "cHILD", true},
        {"a renamed one by its new name", [](TComponent&, TComponent&, TComponent& c) { c.SetName("Renamed"); },
         "renamed", true},
        {"a renamed one by its old name", [](TComponent&, TComponent&, TComponent& c) { c.SetName("Renamed"); },
         "Child", false},
        {"one renamed in case only", [](TComponent&, TComponent&, TComponent& c) { c.SetName("CHILD"); }, "child",
         true},
        {"one whose name was cleared", [](TComponent&, TComponent&, TComponent& c) { c.SetName(""); }, "Child",
         false},
        {"one removed from its owner", [](TComponent& o, TComponent&, TComponent& c) { o.RemoveComponent(&c); },
         "Child", false},
        {"one moved to another owner", [](TComponent&, TComponent& e, TComponent& c) { e.InsertComponent(&c); },
         "Child", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TComponent owner(nullptr), elsewhere(nullptr);
        auto* child = new TComponent(&owner);
        child->SetName("Child");
        (new TComponent(&owner))->SetName("Other");
        c.action(owner, elsewhere, *child);
        EXPECT_EQ(owner.FindComponent(c.sought), c.found ? child : nullptr);
        // The untouched sibling must still be found, whatever happened to the child.
        EXPECT_NE(owner.FindComponent("other"), nullptr);
        // A child removed from its owner would be freed by nobody. In the other cases owner or
        // elsewhere still owns it, and deleting it here would interfere with their cleanup.
        if (!child->Owner()) delete child;
    }
}

// A name becomes free when its holder is renamed or deleted, and not before: button2 is refused
// while first is called Button2 and accepted once first is gone.
TEST_F(ComponentTest, ANameFreedByRenameOrRemovalCanBeTakenAgain) {
    TComponent owner(nullptr);
    auto* first = new TComponent(&owner);
    first->SetName("Button1");
    first->SetName("Button2");
    auto* second = new TComponent(&owner);
    EXPECT_NO_THROW(second->SetName("BUTTON1"));
    EXPECT_THROW(second->SetName("button2"), Sysutils::EComponentError);
    delete first;
    EXPECT_NO_THROW(second->SetName("Button2"));
    EXPECT_EQ(owner.FindComponent("button2"), second);
    EXPECT_EQ(owner.FindComponent("Button1"), nullptr);
}

TEST_F(ComponentTest, AFieldNamedAfterAComponentIsClearedWhenItLeaves) {
    struct Case {
        const char* what;
        std::function<void(TComponent& gadget, TComponent& elsewhere)> leave;
    };
    const Case cases[] = {
        {"freed", [](TComponent& gadget, TComponent&) { delete &gadget; }},
        {"moved to another owner", [](TComponent& gadget, TComponent& elsewhere) { elsewhere.InsertComponent(&gadget); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFieldOwner owner(nullptr);
        TComponent elsewhere(nullptr);
        // The pointer is assigned by hand, since no form is read here that would fill it in.
        owner.Gadget = new TComponent(&owner);
        owner.Gadget->SetName("Gadget");
        (new TComponent(&owner))->SetName("Other");
        // The action receives a reference to the component itself, so it can go on working after
        // the owner has reset the Gadget pointer.
        c.leave(*owner.Gadget, elsewhere);
        EXPECT_EQ(owner.Gadget, nullptr);
    }
}

// Checks which loading flag Loaded clears, and how far the designing flag reaches among owned
// components.
TEST_F(ComponentTest, LoadingAndDesigningStates) {
    TComponent root(nullptr);
    auto* child = new TComponent(&root);
    root.SetLoading(true);
    root.SetReading(true);
    EXPECT_TRUE(root.ComponentState().Contains(Classes::csLoading));
    root.Loaded();
    EXPECT_FALSE(root.ComponentState().Contains(Classes::csLoading));
    EXPECT_TRUE(root.ComponentState().Contains(Classes::csReading));  // Loaded clears only csLoading
    root.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(Classes::csDesigning));
    // With false as second argument the change stays with the root, so the child keeps the flag
    // that the call before had passed down to it.
    root.SetDesigning(false, false);
    EXPECT_FALSE(root.ComponentState().Contains(Classes::csDesigning));
    EXPECT_TRUE(child->ComponentState().Contains(Classes::csDesigning));
}

}  // namespace
