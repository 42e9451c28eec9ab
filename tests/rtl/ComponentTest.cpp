// TComponent: ownership, names, notifications of insertion and removal, and the loading state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Exception.h"

namespace {

using Classes::TComponent;
using Classes::TOperation;

std::vector<std::string> Log;

// Logs its notifications and its destruction under a label.
class TProbe : public TComponent {
public:
    // Named and fully built before it joins its owner, so the notifications can name it.
    TProbe(TComponent* owner, std::string label) : TComponent(nullptr), Label(std::move(label)) {
        SetName(Label);
        if (owner) owner->InsertComponent(this);
    }
    ~TProbe() override {
        Log.push_back("destroy " + Label + (ComponentState().Contains(Classes::csDestroying) ? " destroying" : ""));
    }
    std::string Label;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        Log.push_back(Label + (operation == TOperation::opInsert ? ": insert " : ": remove ") + component->Name());
        TComponent::Notification(component, operation);
    }
};

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
};

TEST_F(ComponentTest, OwnerFreesWhatItOwnsAndTellsItFirst) {
    auto* root = new TProbe(nullptr, "root");
    auto* a = new TProbe(root, "a");
    new TProbe(a, "c");
    new TProbe(root, "b");
    EXPECT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->Components(0), a);
    Log.clear();
    delete root;
    // Everything owned is freed, each marked as being destroyed before its turn (the root itself
    // is marked only after its own destructor body has run).
    std::vector<std::string> destroyed;
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(destroyed), [](const std::string& s) { return s.starts_with("destroy"); });
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"destroy a destroying", "destroy b destroying", "destroy c destroying",
                                                   "destroy root"}));
}

TEST_F(ComponentTest, NotificationsReachOwnerSiblingsAndWatchers) {
    struct Case {
        const char* what;
        std::function<void(TProbe& root, TProbe& other)> action;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"insertion is told to the owner and what it owns",
         [](TProbe& root, TProbe&) { new TProbe(&root, "x"); }, {"root: insert x", "sibling: insert x"}},
        {"removal is told to the owner and the siblings",
         [](TProbe& root, TProbe&) { delete root.FindComponent("sibling"); },
         {"destroy sibling", "root: remove sibling"}},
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
             watched->RemoveFreeNotification(sibling);
             Log.clear();
             delete watched;
         },
         {"destroy watched", "other: remove watched"}},
        {"a watcher freed first is not told later",
         [](TProbe& root, TProbe& other) {
             auto* watched = new TProbe(&other, "watched");
             watched->FreeNotification(root.FindComponent("sibling"));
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
        Log.clear();
        c.action(root, other);
        EXPECT_EQ(Log, c.log);
        Log.clear();
    }
}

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
            EXPECT_EQ(second->Name(), "");
        }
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
    b.InsertComponent(child);
    EXPECT_EQ(child->Owner(), &b);
    EXPECT_EQ(a.ComponentCount(), 0);
    EXPECT_EQ(b.FindComponent("Child"), child);
    b.RemoveComponent(child);
    EXPECT_EQ(child->Owner(), nullptr);
    delete child;
    EXPECT_EQ(b.ComponentCount(), 0);
}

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
    root.SetDesigning(false, false);
    EXPECT_FALSE(root.ComponentState().Contains(Classes::csDesigning));
    EXPECT_TRUE(child->ComponentState().Contains(Classes::csDesigning));
}

}  // namespace
