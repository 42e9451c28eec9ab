// The findings list: rows drawn with their kind's icon, and the component of a chosen row handed on.
#include "FindingsList.h"

#include "vcl/controls/VirtualKeys.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/windows/Windows.h"

namespace Designer {

namespace {

// Keeps the findings and the list's rows in step and draws each row itself. SetFindings replaces
// the vector and the items together and in the same order, so a row's index is also its index in
// FFindings; SelectedFinding and DrawFinding rest on that. A click and the Enter key both end in
// ChooseSelected, which passes the finding's component to OnSelectComponent.
constexpr int FindingRowHeight = 20, IconSize = 14, Inset = 3;

struct TKindIcon {
    Graphics::TColor Fill;
    const char* Letter;
};

// Colours that stand apart from the window in either scheme, with white letters that read on them.
TKindIcon IconOf(TFindingKind kind) {
    // TColor holds blue in its high byte and red in its low one: 0x9C4A1F is blue 9C, green 4A,
    // red 1F.
    switch (kind) {
        case TFindingKind::UnnamedControl: return {0x9C4A1F, "N"};   // blue: a name missing
        case TFindingKind::CaptionContrast: return {0x0050B4, "C"};  // brown-orange: contrast
        case TFindingKind::LeftOutOfTabOrder: return {0x7A2E86, "T"}; // purple: tab order
    }
    return {Graphics::clGray, "?"};
}

}  // namespace

ZAQ_IMPLEMENT_CLASS(TFindingsList, Stdctrls::TListBox, "Designer", nullptr)

TFindingsList::TFindingsList(Classes::TComponent* owner) : Stdctrls::TListBox(owner) {
    SetStyle(Stdctrls::lbOwnerDrawFixed);
    SetItemHeight(FindingRowHeight);
    // What a screen reader names the list by; the selected finding is read as its description.
    SetHint("Form checks");
    OnDrawItem = Stdctrls::TDrawItemEvent(this, &TFindingsList::DrawFinding);
    OnClick = System::TNotifyEvent(this, &TFindingsList::RowClicked);
}

// The old selection is matched by component pointer and kind before FFindings is replaced, because
// the pointer from SelectedFinding points into that vector. The component itself is not touched
// while matching. With several matches the last one is kept; with none, the index stays -1 and no
// row is selected.
void TFindingsList::SetFindings(std::vector<TFormFinding> findings) {
    const TFormFinding* before = SelectedFinding();
    int keep = -1;
    for (std::size_t i = 0; before && i < findings.size(); ++i)
        if (findings[i].Component == before->Component && findings[i].Kind == before->Kind) keep = static_cast<int>(i);
    FFindings = std::move(findings);
    Items()->BeginUpdate();
    Items()->Clear();
    for (const TFormFinding& finding : FFindings) Items()->Add(finding.Message);
    Items()->EndUpdate();
    SetItemIndex(keep);
}

// The pointer holds only until the next SetFindings.
const TFormFinding* TFindingsList::SelectedFinding() const {
    const int index = ItemIndex();
    return index >= 0 && index < static_cast<int>(FFindings.size()) ? &FFindings[static_cast<std::size_t>(index)] : nullptr;
}

void TFindingsList::ChooseSelected() {
    if (const TFormFinding* finding = SelectedFinding())
        if (OnSelectComponent) OnSelectComponent(finding->Component);
}

void TFindingsList::RowClicked(System::TObject*) { ChooseSelected(); }

void TFindingsList::Dispatch(Messages::TMessage& message) {
    // Enter is used up here; other messages go on to the list box.
    if (message.Msg == Messages::WM_KEYDOWN && message.WParam == Messages::VK_RETURN) {
        ChooseSelected();
        return;
    }
    Stdctrls::TListBox::Dispatch(message);
}

void TFindingsList::DrawIcon(Graphics::TCanvas& canvas, TFindingKind kind, const Types::TRect& box) {
    const TKindIcon icon = IconOf(kind);
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(icon.Fill);
    canvas.Pen().SetColor(icon.Fill);
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    // DrawFinding writes the message with this same canvas font after the icon, so the row's text
    // colour is put back below.
    const Graphics::TColor textColor = canvas.Font().Color();
    canvas.Font().SetColor(Graphics::clWhite);
    // A solid brush would paint a box behind the letter, over the circle.
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    Types::TRect letter = box;
    Windows::DrawTextA(canvas.Handle(), icon.Letter, 1, &letter,
                       Windows::DT_CENTER | Windows::DT_VCENTER | Windows::DT_SINGLELINE | Windows::DT_NOPREFIX);
    canvas.Font().SetColor(textColor);
}

void TFindingsList::DrawFinding(Controls::TWinControl*, int index, Types::TRect row, Stdctrls::TOwnerDrawState) {
    if (index < 0 || index >= static_cast<int>(FFindings.size())) return;
    Graphics::TCanvas& canvas = *Canvas();
    // In a row of 20 the icon of 14 starts (20 - 14) / 2 = 3 pixels down.
    const int top = row.Top + (row.Height() - IconSize) / 2;
    DrawIcon(canvas, FFindings[static_cast<std::size_t>(index)].Kind,
             {row.Left + Inset, top, row.Left + Inset + IconSize, top + IconSize});
    Types::TRect text = row;
    // The text starts 2 * 3 + 14 = 20 pixels in, one inset past the icon.
    text.Left += 2 * Inset + IconSize;
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    const std::string& message = FFindings[static_cast<std::size_t>(index)].Message;
    Windows::DrawTextA(canvas.Handle(), message.c_str(), static_cast<int>(message.size()), &text,
                       Windows::DT_SINGLELINE | Windows::DT_VCENTER | Windows::DT_NOPREFIX);
}

}  // namespace Designer
