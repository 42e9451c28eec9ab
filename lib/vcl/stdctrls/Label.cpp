// Labels.
#include "vcl/stdctrls/Label.h"

#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

using namespace Messages;

namespace {
// The defaults given here equal the starting values of the matching fields in the class (AutoSize
// 1 for true, WordWrap 0 for false), so a change to one needs the same change to the other.
void PublishLabel(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    Typinfo::TPublisher<TLabel> p(meta);
    Controls::PublishStandardProperty(p, "Align");
    p.Ordinal("Alignment", AlignmentTypeInfo(), &TLabel::Alignment, &TLabel::SetAlignment)
        .WithDefault(static_cast<int>(taLeftJustify));
    Controls::PublishStandardProperty(p, "Anchors");
    p.Ordinal("AutoSize", BooleanType(), &TLabel::AutoSize, &TLabel::SetAutoSize).WithDefault(1);
    for (const char* name : {"BiDiMode", "Caption", "Color", "Constraints", "DragMode", "Enabled"})
        Controls::PublishStandardProperty(p, name);
    p.Reference<Controls::TWinControl>("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    for (const char* name : {"Font", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu"})
        Controls::PublishStandardProperty(p, name);
    p.Ordinal("ShowAccelChar", BooleanType(), &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).WithDefault(1);
    Controls::PublishStandardProperty(p, "ShowHint");
    p.Ordinal("Transparent", BooleanType(), &TLabel::Transparent, &TLabel::SetTransparent).WithDefault(0);
    p.Ordinal("Layout", TextLayoutTypeInfo(), &TLabel::Layout, &TLabel::SetLayout).WithDefault(static_cast<int>(tlTop));
    Controls::PublishStandardProperty(p, "Visible");
    p.Ordinal("WordWrap", BooleanType(), &TLabel::WordWrap, &TLabel::SetWordWrap).WithDefault(0);
    for (const char* name : {"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

// Form files create it by its class name.
const bool Registered = [] {
    Classes::RegisterClass(&TLabel::StaticClass());
    return true;
}();
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TLabel, Controls::TGraphicControl, "StdCtrls", PublishLabel)

TLabel::TLabel(Classes::TComponent* owner) : Controls::TGraphicControl(owner) {
    // An opaque style fits the initial FTransparent of false; SetTransparent keeps flag and style
    // in step from then on.
    SetControlStyle(ControlStyle() << Controls::csOpaque << Controls::csReplicatable);
    SetBounds(0, 0, 65, 17);
}

// Goes through the setter so that the control gives up its notification and its accessible label,
// which would otherwise point at a destroyed label.
TLabel::~TLabel() { SetFocusControl(nullptr); }

void TLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    // Alignment moves the text within the bounds but not its size, so a repaint is enough.
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TLabel::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Turning it on fits the label at once; turned off, AdjustBounds returns early and the label
    // keeps its last size.
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    CaptionChanged();
}

void TLabel::SetShowAccelChar(bool value) {
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    // The ampersand of "&Name" is drawn as a character once this is off, so the text has to be
    // measured anew.
    CaptionChanged();
}

void TLabel::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Controls::TControlStyle style = ControlStyle();
    if (value) style >> Controls::csOpaque;
    else style << Controls::csOpaque;
    SetControlStyle(style);
    // What was kept of it was painted over its colour.
    DropLooks();
    Invalidate();
}

// The control it focuses is the one it names to screen readers, as a mnemonic label names an entry.
void TLabel::SetFocusControl(Controls::TWinControl* value) {
    if (value == FFocusControl) return;
    if (FFocusControl) {
        // The old control is released before the field is overwritten. Its accessible label is
        // cleared only if it is still this one, so a label that has claimed the control since then
        // keeps it.
        FFocusControl->RemoveFreeNotification(this);
        if (FFocusControl->AccessibleLabel() == this) FFocusControl->SetAccessibleLabel(nullptr);
    }
    FFocusControl = value;
    if (FFocusControl) {
        // Asks to be told when the control goes away, which Notification answers by clearing the
        // pointer.
        FFocusControl->FreeNotification(this);
        FFocusControl->SetAccessibleLabel(this);
    }
}

void TLabel::Notification(Classes::TComponent* component, Classes::TOperation operation) {
    Controls::TGraphicControl::Notification(component, operation);
    // Clears the field directly: SetFocusControl would call methods of a control that is being
    // removed.
    if (operation == Classes::TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

// Measuring and painting both take their flags from here, so lines break and ampersands count the
// same in both.
unsigned TLabel::TextFlags() const {
    unsigned flags = AlignmentFlags(FAlignment);
    if (FWordWrap) flags |= Windows::DT_WORDBREAK;
    if (!FShowAccelChar) flags |= Windows::DT_NOPREFIX;
    return static_cast<unsigned>(DrawTextBiDiModeFlags(static_cast<int>(flags)));
}

System::String TLabel::MeasuredText() const {
    const System::String text = Caption();
    // A lone "&" is only a prefix mark and shows nothing, so it counts as empty while accelerators
    // are on. With them off it is an ordinary character and is measured as it stands.
    if (text.empty() || (FShowAccelChar && text == "&")) return text + " ";
    return text;
}

void TLabel::CaptionChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::AdjustBounds() {
    // While a form file loads, font, caption and width arrive one by one; Loaded measures once
    // when they are all there.
    if (!FAutoSize || ComponentState().Contains(Classes::csLoading)) return;
    Graphics::TCanvas measuring;
    measuring.SetFont(*Font());
    // With word wrap the present width is where lines break; without it no width is needed.
    const Types::TRect area{0, 0, FWordWrap ? Width() : 0, 0};
    const Types::TRect text = MeasureCaption(measuring, MeasuredText(), area, TextFlags() & ~Windows::DT_RIGHT);
    int left = Left();
    // True when exactly one of the two holds: a right-aligned label read left to right, or a label
    // of another alignment in a mirrored layout.
    const bool keepsRight = (FAlignment == taRightJustify) != UseRightToLeftAlignment();
    // At Left 10 and Width 65, a text 40 wide moves Left to 35, so the right edge stays at 75.
    if (keepsRight) left = Types::WrapAdd(left, Types::WrapSub(Width(), text.Width()));
    SetBounds(left, Top(), text.Width(), text.Height());
}

void TLabel::Loaded() {
    Controls::TGraphicControl::Loaded();
    // Has to follow the base call, because AdjustBounds does nothing while csLoading is set.
    AdjustBounds();
}

void TLabel::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    const Types::TRect client = ClientRect();
    if (!FTransparent) {
        canvas.Brush().SetColor(Color());
        canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
        canvas.FillRect(client);
    }
    canvas.SetFont(*Font());
    const unsigned flags = TextFlags();
    Types::TRect textRect = client;
    if (FLayout != tlTop) {
        // Measured with the client's width and the flags of the drawing below, so wrapped lines
        // are counted as they will appear.
        const int height = MeasureCaption(canvas, MeasuredText(), client, flags).Height();
        const int spare = Types::WrapSub(client.Height(), height);
        // With 100 of height and a text of 20, spare is 80: centred text starts at 40, bottom text
        // at 80. A text taller than the label makes spare negative and starts above the top edge.
        textRect.Top = Types::WrapAdd(textRect.Top, FLayout == tlCenter ? spare / 2 : spare);
    }
    // Draws the caption itself; the space MeasuredText may add serves measuring alone.
    DrawCaption(canvas, Caption(), textRect, flags, Enabled());
}

// Its look follows from what invalidates it, unless it shows what lies below.
bool TLabel::LookKey(Controls::TLookKey& key) const {
    if (FTransparent || ComponentState().Contains(Classes::csDesigning)) return false;
    key.State = 0;
    return true;
}

void TLabel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGCHAR: CMDialogChar(static_cast<TWMKey&>(message)); break;
        case CM_TEXTCHANGED:
        case CM_FONTCHANGED:
            // The base handles the change first, so that the measuring after it sees the new text
            // or font.
            Controls::TGraphicControl::Dispatch(message);
            AdjustBounds();
            // The caption is the accessible name of the focus control, so a new text is announced
            // there; a new font changes no name.
            if (message.Msg == CM_TEXTCHANGED && FFocusControl)
                Controls::AnnounceAccessibleChange(*FFocusControl, Controls::TAccessibleChange::Name);
            break;
        default: Controls::TGraphicControl::Dispatch(message); break;
    }
}

void TLabel::CMDialogChar(TWMKey& message) {
    if (!FFocusControl || !Enabled() || !FShowAccelChar || !Controls::IsAccel(message.CharCode(), Caption())) return;
    if (!FFocusControl->CanFocus()) return;
    Forms::TCustomForm* form = Forms::GetParentForm(FFocusControl);
    // The message counts as handled only when the focus has really moved; otherwise Result is left
    // as it was.
    if (form && form->Focus().SetFocused(FFocusControl)) message.Result = 1;
}

Controls::TAccessibleDescription TLabel::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TGraphicControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Label;
    return description;
}

}  // namespace Stdctrls
