// The calls between the class library and the bridge library that publishes its controls on the
// accessibility bus (libzaqaccessibility.so, opened only when a bus is there). Plain C types only:
// the bridge library has a C++ run-time of its own, and a program may carry another inside itself.
// Every call is made on the loop's thread.
#pragma once

extern "C" {

// A control, an item of a control (a list's row, a tree's node, a tab), or the application as the
// root of the tree. A node the bridge was given stays valid until it is announced Removed; an
// item's node is made when the bridge first asks for it.
using TZaqNode = void*;

struct TZaqNodeDescription {
    int Role;                 // Controls::TAccessibleRole
    const char* Name;         // UTF-8; valid until the next call
    const char* Description;  // UTF-8; valid until the next call
    unsigned States;          // Controls::TAccessibleState bits
    int ActionCount;
    int Left, Top, Width, Height;  // screen coordinates
};

struct TZaqTextPlace {
    int Caret;
    int SelectionStart, SelectionEnd;  // equal when nothing is selected
    bool Editable;
};

// What the class library answers.
struct TZaqTreeCalls {
    const char* (*ApplicationName)();
    TZaqNode (*Root)();
    int (*ChildCount)(TZaqNode node);
    TZaqNode (*Child)(TZaqNode node, int index);
    TZaqNode (*Parent)(TZaqNode node);  // nullptr for the root and for a control that has none
    int (*IndexInParent)(TZaqNode node);
    void (*Describe)(TZaqNode node, TZaqNodeDescription* description);
    const char* (*ActionName)(TZaqNode node, int index);
    bool (*DoAction)(TZaqNode node, int index);
    bool (*GrabFocus)(TZaqNode node);
    // A text-holding node's text as it is read, UTF-8 valid until the next call, with its caret and
    // selection in characters; nullptr for a node that holds none.
    const char* (*Text)(TZaqNode node, TZaqTextPlace* place);
    bool (*SetSelection)(TZaqNode node, int anchor, int caret);
    // [start, end) in characters replaced by the UTF-8 `inserted`, as typing would.
    bool (*EditText)(TZaqNode node, int start, int end, const char* inserted);
    // The selection among a node's items (a list's rows, a page control's tabs, a combo box's
    // list): how many are selected, or -1 for a node that selects none.
    int (*SelectionCount)(TZaqNode node);
    TZaqNode (*SelectedItem)(TZaqNode node, int nth);
    bool (*ItemSelected)(TZaqNode node, int index);
    // Selects or deselects the item at that index as a user's click or keys would.
    bool (*SelectItem)(TZaqNode node, int index, bool selected);
    // The item inside the control that has the keyboard's focus, or nullptr.
    TZaqNode (*FocusedItem)(TZaqNode node);
    // The node a tree's row hangs from (the row of its parent node, or the tree for a top row);
    // nullptr for any other node.
    TZaqNode (*RowParent)(TZaqNode node);
};

// A descriptor the loop's sleep watches for the bridge; events as for poll.
struct TZaqWaitDescriptor {
    int Descriptor;
    short Events;
};

// What the bridge library answers, once started.
struct TZaqBridgeCalls {
    void (*Announce)(TZaqNode node, int change);  // Controls::TAccessibleChange
    // Dispatches what the bus has sent, without waiting; true when there was something.
    bool (*DispatchPending)();
    void (*Stop)();
    // What the loop's sleep must wake for: fills in at most `capacity` descriptors and returns how
    // many it filled; `timeoutMs` is the longest sleep (-1: none), 0 when something is ready
    // already or more descriptors than `capacity` are to be watched.
    int (*WaitDescriptors)(TZaqWaitDescriptor* descriptors, int capacity, int* timeoutMs);
};

// The bridge library's entry: publishes the tree and fills in `bridge`; false when no
// accessibility bus could be reached.
using TZaqStartBridge = bool (*)(const TZaqTreeCalls* tree, TZaqBridgeCalls* bridge);

}  // extern "C"

namespace Accessibility {
constexpr const char* StartBridgeSymbol = "zaq_start_accessibility_bridge";
}
