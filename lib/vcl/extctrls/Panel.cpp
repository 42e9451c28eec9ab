// Panels.
#include "vcl/extctrls/Panel.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Extctrls {

namespace {
// Keeps a container's frame settings and derives two things from them: the room left for aligned
// children and the painted frame. AdjustClientRect and Paint both take off the outer bevel, the
// border and the inner bevel, so a change to one needs the same change in the other, or children
// would cover the frame or leave a gap. Setters that alter the frame's size or look end in
// FrameChanged, which aligns the children again and repaints; the caption's alignment needs only a
// repaint.
const Typinfo::TTypeInfo* BevelCutTypeInfo() {
    static const Typinfo::TTypeInfo* t =
        Typinfo::MakeEnumType("TBevelCut", "ExtCtrls", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    return t;
}

void PublishPanel(const System::TMetaClass& meta) {
    using Typinfo::IntegerType;
    // The defaults given here have to agree with the initial values of the fields and with what
    // the constructor sets: a value equal to its default need not be stored in a form file, and
    // reading it back relies on a new panel having it already.
    Typinfo::TPublisher<TPanel> p(meta);
    Controls::PublishStandardProperty(p, "Align");
    p.Ordinal("Alignment", Stdctrls::AlignmentTypeInfo(), &TPanel::Alignment, &TPanel::SetAlignment)
        .WithDefault(static_cast<int>(Stdctrls::taCenter));
    Controls::PublishStandardProperty(p, "Anchors");
    p.Ordinal("BevelInner", BevelCutTypeInfo(), &TPanel::BevelInner, &TPanel::SetBevelInner)
        .WithDefault(static_cast<int>(bvNone));
    p.Ordinal("BevelOuter", BevelCutTypeInfo(), &TPanel::BevelOuter, &TPanel::SetBevelOuter)
        .WithDefault(static_cast<int>(bvRaised));
    p.Ordinal("BevelWidth", IntegerType(), &TPanel::BevelWidth, &TPanel::SetBevelWidth).WithDefault(1);
    Controls::PublishStandardProperty(p, "BiDiMode");
    p.Ordinal("BorderWidth", IntegerType(), &TPanel::BorderWidth, &TPanel::SetBorderWidth).WithDefault(0);
    Controls::PublishStandardProperty(p, "Caption");
    // A panel has the button face's colour of its own, not its parent's.
    Controls::PublishStandardProperty(p, "Color").WithDefault(Graphics::clBtnFace);
    for (const char* name : {"Constraints", "DragMode", "Enabled", "Font", "ParentBiDiMode"})
        Controls::PublishStandardProperty(p, name);
    Controls::PublishStandardProperty(p, "ParentColor").WithDefault(0);
    for (const char* name : {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
                             "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

// Form files create it by its class name.
const bool Registered = [] {
    Classes::RegisterClass(&TPanel::StaticClass());
    return true;
}();
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TPanel, Controls::TCustomControl, "ExtCtrls", PublishPanel)

TPanel::TPanel(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    SetControlStyle(ControlStyle() << Controls::csAcceptsControls << Controls::csOpaque << Controls::csReplicatable);
    SetColor(Graphics::clBtnFace);
    SetBounds(0, 0, 185, 41);
}

TPanel::~TPanel() = default;

void TPanel::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    FrameChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner) return;
    FBevelInner = value;
    FrameChanged();
}

void TPanel::SetBevelWidth(int value) {
    // Raised to the minimum before the comparison, so setting 0 or -3 on a panel whose bevel width
    // is 1 counts as no change.
    value = std::max(value, 1);
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    FrameChanged();
}

void TPanel::SetBorderWidth(int value) {
    // A negative border would push the children's area out over the bevels.
    value = std::max(value, 0);
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    FrameChanged();
}

void TPanel::SetAlignment(Stdctrls::TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    // The alignment moves only the caption, so the children stay where they are.
    Invalidate();
}

void TPanel::FrameChanged() {
    AlignControls();
    Invalidate();
}

void TPanel::AdjustClientRect(Types::TRect& rect) const {
    // A new panel has a raised outer bevel of 1 and nothing else, so the inset is 1 and a client
    // area of 185 by 41 leaves 183 by 39. With both bevels on, a bevel width of 2 and a border of
    // 3, it is 3 + 2 + 2 = 7.
    const int inset = FBorderWidth + BevelSize(FBevelOuter) + BevelSize(FBevelInner);
    Types::InflateRect(rect, -inset, -inset);
}

// Paints one bevel and leaves in rect what lies inside it, ready for the next ring. With bvNone
// rect stays as it is, in step with BevelSize answering 0.
void TPanel::PaintBevel(Types::TRect& rect, TBevelCut bevel) {
    switch (bevel) {
        case bvNone: break;
        // Lowered and raised differ only in the order of the two colours, which swaps the light
        // and the dark edges.
        case bvLowered: Stdctrls::Frame3D(*Canvas(), rect, Graphics::clBtnShadow, Graphics::clBtnHighlight, FBevelWidth); break;
        case bvRaised: Stdctrls::Frame3D(*Canvas(), rect, Graphics::clBtnHighlight, Graphics::clBtnShadow, FBevelWidth); break;
        // A band of the panel's own colour, which its background has already painted.
        case bvSpace: Types::InflateRect(rect, -FBevelWidth, -FBevelWidth); break;
    }
}

void TPanel::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect rect = ClientRect();
    // The same rect runs through the three steps, so the border lies inside the outer bevel and
    // the inner bevel inside the border.
    PaintBevel(rect, FBevelOuter);
    Types::InflateRect(rect, -FBorderWidth, -FBorderWidth);
    PaintBevel(rect, FBevelInner);
    if (Caption().empty()) return;
    // One line, centred on the panel's middle.
    const int lineHeight = canvas.TextHeight("W");
    // The middle of the rectangle less half a line: from 1 to 40 with a line height of 13, the top
    // is (41 - 13) / 2 = 14 and the bottom 27. A line taller than the panel sticks out evenly
    // above and below.
    rect.Top = Types::WrapSub(Types::WrapAdd(rect.Top, rect.Bottom), lineHeight) / 2;
    rect.Bottom = Types::WrapAdd(rect.Top, lineHeight);
    const int flags = DrawTextBiDiModeFlags(static_cast<int>(Windows::DT_SINGLELINE | Stdctrls::AlignmentFlags(FAlignment)));
    Stdctrls::DrawCaption(canvas, Caption(), rect, static_cast<unsigned>(flags), Enabled());
}

Controls::TAccessibleDescription TPanel::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Panel;
    return description;
}

}  // namespace Extctrls
