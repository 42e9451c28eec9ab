// A tree of nodes for the bridge library's objects to read, standing in for the class library: an
// application with one form of a push button, a toggle button and an image, each described by
// plain fields a test can change; and a list of two rows that a test may put on the form, whose
// selection is its rows' selected states.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AccessibleObjects.h"
#include "BridgeTree.h"
#include "vcl/controls/AccessibleDescription.h"

namespace Testing {

struct TFakeNode {
    Controls::TAccessibleRole Role = Controls::TAccessibleRole::Unknown;
    std::string Name, Description;
    unsigned States = Controls::asEnabled | Controls::asVisible | Controls::asShowing;
    std::vector<std::string> Actions;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    TFakeNode* Parent = nullptr;
    std::vector<TFakeNode*> Children;
    std::vector<int> ActionsDone;
    bool TakesFocus = false;
    bool Selects = false;  // its children are items it selects among
    TFakeNode* FocusedItem = nullptr;
};

class TFakeTree : public ::testing::Test {
protected:
    TFakeTree() {
        Current = this;
        Form = Node(Controls::TAccessibleRole::Frame, "Buttons", {}, 100, 50, 400, 300);
        Form.States |= Controls::asActive;
        Push = Node(Controls::TAccessibleRole::PushButton, "Open", {"click"}, 110, 60, 80, 30);
        Push.Description = "Opens a file";
        Toggle = Node(Controls::TAccessibleRole::ToggleButton, "Bold", {"click"}, 200, 60, 40, 30);
        Picture = Node(Controls::TAccessibleRole::Image, "", {}, 100, 100, 400, 250);
        Adopt(&Root, &Form);
        Adopt(&Form, &Push);
        Adopt(&Form, &Toggle);
        Adopt(&Form, &Picture);
        List = Node(Controls::TAccessibleRole::List, "Colours", {}, 100, 160, 100, 40);
        List.Selects = true;
        for (TFakeNode* row : {&Red, &Green}) {
            *row = Node(Controls::TAccessibleRole::ListItem, row == &Red ? "Red" : "Green", {}, 100, 160, 100, 20);
            Adopt(&List, row);
        }
        Atkbridge::UseTree(&Calls);
    }
    ~TFakeTree() override {
        Atkbridge::TAccessibleObjects::Clear();
        Current = nullptr;
    }

    TFakeNode Node(Controls::TAccessibleRole role, std::string name, std::vector<std::string> actions, int left,
                   int top, int width, int height) {
        TFakeNode node;
        node.Role = role;
        node.Name = std::move(name);
        node.Actions = std::move(actions);
        node.Left = left, node.Top = top, node.Width = width, node.Height = height;
        return node;
    }
    static void Adopt(TFakeNode* parent, TFakeNode* child) {
        child->Parent = parent;
        parent->Children.push_back(child);
    }
    // Takes the child out of its parent's list, as a control leaves its parent.
    static void Disown(TFakeNode* child) {
        auto& siblings = child->Parent->Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
        child->Parent = nullptr;
    }

    AtkObject* ObjectOf(TFakeNode& node) { return Atkbridge::TAccessibleObjects::Get(&node); }

    TFakeNode Root, Form, Push, Toggle, Picture, List, Red, Green;
    std::string ApplicationTitle = "FakeProgram";

private:
    static inline TFakeTree* Current = nullptr;
    static TFakeNode* N(TZaqNode node) { return static_cast<TFakeNode*>(node); }

    // Parents may be freed while their children live on: a child is reached only through the list.
    static int IndexOf(TFakeNode* node) {
        if (!node->Parent) return -1;
        const auto& siblings = node->Parent->Children;
        const auto found = std::find(siblings.begin(), siblings.end(), node);
        return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
    }

    static inline std::string Name, Description;
    static std::vector<TFakeNode*> SelectedOf(TZaqNode node) {
        std::vector<TFakeNode*> selected;
        for (TFakeNode* child : N(node)->Children)
            if (child->States & Controls::asSelected) selected.push_back(child);
        return selected;
    }
    static constexpr TZaqTreeCalls Calls = {
        [] { return Current->ApplicationTitle.c_str(); },
        []() -> TZaqNode { return &Current->Root; },
        [](TZaqNode node) { return static_cast<int>(N(node)->Children.size()); },
        [](TZaqNode node, int index) -> TZaqNode {
            const auto& children = N(node)->Children;
            return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
        },
        [](TZaqNode node) -> TZaqNode { return N(node)->Parent; },
        [](TZaqNode node) { return IndexOf(N(node)); },
        [](TZaqNode node, TZaqNodeDescription* out) {
            const TFakeNode& n = *N(node);
            Name = n.Name;
            Description = n.Description;
            *out = {static_cast<int>(n.Role), Name.c_str(), Description.c_str(), n.States,
                    static_cast<int>(n.Actions.size()), n.Left, n.Top, n.Width, n.Height};
        },
        [](TZaqNode node, int index) -> const char* {
            const auto& actions = N(node)->Actions;
            return index >= 0 && index < static_cast<int>(actions.size()) ? actions[index].c_str() : nullptr;
        },
        [](TZaqNode node, int index) {
            N(node)->ActionsDone.push_back(index);
            return true;
        },
        [](TZaqNode node) { return N(node)->TakesFocus; },
        // Fake nodes hold no text.
        nullptr, nullptr, nullptr,
        [](TZaqNode node) { return N(node)->Selects ? static_cast<int>(SelectedOf(node).size()) : -1; },
        [](TZaqNode node, int nth) -> TZaqNode {
            const std::vector<TFakeNode*> selected = SelectedOf(node);
            return nth >= 0 && nth < static_cast<int>(selected.size()) ? selected[nth] : nullptr;
        },
        [](TZaqNode node, int index) {
            return (N(node)->Children.at(static_cast<std::size_t>(index))->States & Controls::asSelected) != 0;
        },
        // One row selected at a time, as a single selection's click chooses.
        [](TZaqNode node, int index, bool selected) {
            for (TFakeNode* child : N(node)->Children) child->States &= ~Controls::asSelected;
            if (selected) N(node)->Children.at(static_cast<std::size_t>(index))->States |= Controls::asSelected;
            return true;
        },
        [](TZaqNode node) -> TZaqNode { return N(node)->FocusedItem; },
        [](TZaqNode) -> TZaqNode { return nullptr; },
    };
};

// Runs what the loop would run on its next turn.
inline void RunLoopTurn() {
    while (g_main_context_iteration(nullptr, false)) {
    }
}

}  // namespace Testing
