// The nodes of tree views and their stored text.
#include "vcl/comctrls/TreeNodes.h"

#include <utility>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/TypeInfo.h"
#include "vcl/comctrls/TreeView.h"

namespace Comctrls {

namespace {
void PublishTreeNodes(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TTreeNodes> p(meta);
    // An empty tree leaves Text out of the form file.
    p.Text("Text", &TTreeNodes::Text, &TTreeNodes::SetText)
        .StoredWhen([](const System::TObject* o) { return static_cast<const TTreeNodes*>(o)->IsTextStored(); });
}

// One line of the stored text: its depth and the node's text.
struct TNodeLine {
    int Depth = 0;
    std::string Text;
};

// Cuts the text into depth and text pairs and checks them all before any node is made: "a\n\tb"
// gives {0, "a"} and {1, "b"}. The last line needs no line feed. Skipped lines still count in
// lineNumber, so an error names the line as it stands in the text.
std::vector<TNodeLine> ParseLines(const std::string& text) {
    std::vector<TNodeLine> lines;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "node line " + std::to_string(lineNumber);
        // Measured without the carriage return but with the leading tabs.
        if (line.size() > TTreeNodes::MaxLineLength)
            throw Sysutils::EConvertError(where + " is longer than " + std::to_string(TTreeNodes::MaxLineLength) + " bytes");
        const std::size_t depth = line.find_first_not_of('\t');
        // An empty line ends nothing and holds no node.
        if (depth == std::string::npos) continue;
        if (depth > TTreeNodes::MaxDepth)
            throw Sysutils::EConvertError(where + " is indented deeper than " + std::to_string(TTreeNodes::MaxDepth) + " levels");
        // Starting from -1 makes the first node line stand at depth 0. After a line of depth 1,
        // depths 0 to 2 pass and 3 is refused.
        const int previous = lines.empty() ? -1 : lines.back().Depth;
        if (static_cast<int>(depth) > previous + 1)
            throw Sysutils::EConvertError(where + " is indented " + std::to_string(depth) +
                                          " levels, deeper than one below the line before");
        // Checked before the node is added, so exactly MaxNodes nodes still pass.
        if (lines.size() == TTreeNodes::MaxNodes)
            throw Sysutils::EConvertError("more than " + std::to_string(TTreeNodes::MaxNodes) + " nodes");
        lines.push_back({static_cast<int>(depth), line.substr(depth)});
    }
    return lines;
}

// Writes the node before its children, the order SetText needs to find each parent ahead of its
// children.
void AppendLines(const TTreeNode& node, std::string& out) {
    out.append(static_cast<std::size_t>(node.Level()), '\t');
    out += node.Text();
    out += '\n';
    for (int i = 0; i < node.Count(); ++i) AppendLines(*node.Item(i), out);
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TTreeNodes, Classes::TPersistent, "ComCtrls", PublishTreeNodes)

TTreeNodes::TTreeNodes(TTreeView* view) : FView(view), FRoot(*this, nullptr, {}) { FRoot.FExpanded = true; }

TTreeNodes::~TTreeNodes() = default;

// Goes down to the first child, else climbs until a node has a next sibling. Parent() answers
// nullptr above the top level, so the climb ends there after the last node.
TTreeNode* TTreeNodes::GetNext(const TTreeNode* node) const {
    if (node->HasChildren()) return node->Item(0);
    for (const TTreeNode* n = node; n; n = n->Parent())
        if (TTreeNode* next = n->GetNextSibling()) return next;
    return nullptr;
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    TTreeNode* into = parent ? parent : &FRoot;
    // The vector may move its pointers as it grows, but the nodes stay where they are, so a
    // TTreeNode* held elsewhere stays good until its node is deleted.
    into->FChildren.push_back(std::make_unique<TTreeNode>(*this, into, text));
    ++FCount;
    Changed();
    return into->FChildren.back().get();
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node || IsRoot(node)) return;
    int gone = 1;
    // The node's descendants are those that follow it with a greater level. With A(0), B(1), C(2),
    // D(0), deleting A counts B and C, stops at D and gives 3.
    for (const TTreeNode* n = GetNext(node); n && n->Level() > node->Level(); n = GetNext(n)) ++gone;
    // The view lets go of the selection inside first.
    if (FView) FView->NodeDeleting(node);
    // FParent, not Parent(): for a top-level node this is the hidden root, whose list holds it.
    auto& siblings = node->FParent->FChildren;
    siblings.erase(siblings.begin() + node->Index());
    FCount -= gone;
    Changed();
}

void TTreeNodes::Clear() {
    if (FCount == 0) return;
    // nullptr tells the view that all nodes go.
    if (FView) FView->NodeDeleting(nullptr);
    FRoot.FChildren.clear();
    FCount = 0;
    Changed();
}

std::string TTreeNodes::Text() const {
    std::string out;
    for (int i = 0; i < RootCount(); ++i) AppendLines(*Root(i), out);
    return out;
}

void TTreeNodes::SetText(const std::string& text) {
    // Parsed before Clear(), so a refused text throws while the old nodes still stand.
    const std::vector<TNodeLine> lines = ParseLines(text);
    Clear();
    std::vector<TTreeNode*> parents;  // the last node at each depth
    for (const TNodeLine& line : lines) {
        // Cuts the list back to the ancestors of this line, leaving its parent last. For depths 0,
        // 1, 2, 1 the fourth line cuts the list to one entry, so it becomes the first line's
        // child. ParseLines lets a depth grow by only one, so resize never adds null entries.
        parents.resize(static_cast<std::size_t>(line.Depth));
        parents.push_back(AddChild(line.Depth == 0 ? nullptr : parents.back(), line.Text));
    }
}

void TTreeNodes::Assign(const Classes::TPersistent* source) {
    if (const auto* nodes = dynamic_cast<const TTreeNodes*>(source)) {
        // Copies by way of the stored text, so texts and depths come over but the new nodes start
        // collapsed. Text() returns a string of its own, so assigning a list to itself works too.
        SetText(nodes->Text());
        return;
    }
    Classes::TPersistent::Assign(source);
}

void TTreeNodes::Changed() {
    if (FView) FView->NodesChanged();
}

}  // namespace Comctrls
