// Entries: painting the field, the text scrolled into its box, the selection and the caret, and
// measuring where characters lie.
#include <algorithm>
#include <vector>

#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/EntryText.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

namespace {
// Inside the sunken border, a pixel of the field's colour on each side of the text.
constexpr int BorderSize = 2, TextMargin = 1;
}  // namespace

Types::TRect TEdit::TextArea() const {
    Types::TRect area = ClientRect();
    Types::InflateRect(area, -(BorderSize + TextMargin), -BorderSize);
    return area;
}

std::string TEdit::ShownText() const {
    if (FPasswordChar.empty()) return GetText();
    std::string shown;
    for (std::size_t count = CharCount(GetText()); count > 0; --count) shown += FPasswordChar;
    return shown;
}

std::size_t TEdit::ShownOffset(std::size_t offset) const {
    if (FPasswordChar.empty()) return offset;
    return CharCount(std::string_view(GetText()).substr(0, offset)) * FPasswordChar.size();
}

int TEdit::TextWidthTo(std::size_t offset) {
    FMeasure.SetFont(*Font());
    return FMeasure.TextWidth(ShownText().substr(0, ShownOffset(offset)));
}

// The character boundary nearest to x (client coordinates), found by halving: widths grow with
// the offset, so a long text costs a few measurements.
std::size_t TEdit::OffsetAtX(int x) {
    const std::string text = GetText();
    std::vector<std::size_t> offsets{0};
    for (std::size_t at = 0; at < text.size();) offsets.push_back(at = NextCharOffset(text, at));
    const int target = x - TextLeft(TextWidthTo(text.size()));
    std::size_t low = 0, high = offsets.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (TextWidthTo(offsets[middle]) <= target) low = middle;
        else high = middle - 1;
    }
    if (low + 1 < offsets.size()) {
        const int left = TextWidthTo(offsets[low]), right = TextWidthTo(offsets[low + 1]);
        if (target - left > right - target) ++low;
    }
    return offsets[low];
}

void TEdit::ScrollCaretIntoView() {
    const int width = std::max(TextArea().Width(), 1);
    const int caret = TextWidthTo(FCaret);
    // A third of the box at a time, so that typing on does not scroll at every key.
    if (caret - FScrollX >= width) FScrollX = caret - width * 2 / 3;
    else if (caret < FScrollX) FScrollX = std::max(caret - width / 3, 0);
    // Scrolled, the text's end stays at the box's right edge or beyond it.
    if (FScrollX > 0) FScrollX = std::clamp(FScrollX, 0, std::max(TextWidthTo(GetText().size()) - width + 1, 0));
}

// Right-to-left alignment puts a text that fits against the box's right edge; a longer one scrolls
// as any other.
int TEdit::TextLeft(int textWidth) const {
    const Types::TRect area = TextArea();
    if (UseRightToLeftAlignment() && textWidth < area.Width()) return area.Right - textWidth;
    return area.Left - FScrollX;
}

bool TEdit::SelectionShown() const { return FCaret != FAnchor && (Focused() || !FHideSelection); }

void TEdit::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect field = ClientRect();
    DrawSunkenField(canvas, field);
    const Types::TRect area = TextArea();
    const std::string shown = ShownText();
    const int left = TextLeft(canvas.TextWidth(shown));
    const int lineHeight = canvas.TextHeight("W");
    const int top = area.Top + std::max((area.Height() - lineHeight) / 2, 0);
    auto xOf = [&](std::size_t offset) { return left + canvas.TextWidth(shown.substr(0, ShownOffset(offset))); };
    const std::size_t start = static_cast<std::size_t>(SelStart()), end = start + static_cast<std::size_t>(SelLength());
    canvas.Font().SetColor(Enabled() ? Font()->Color() : Graphics::clGrayText);
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    canvas.TextRect(area, left, top, shown);
    if (SelectionShown()) {
        const Types::TRect selected = Types::TRect{xOf(start), top, xOf(end), top + lineHeight}.Intersect(area);
        const std::size_t from = ShownOffset(start);
        canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
        canvas.Brush().SetColor(Graphics::clHighlight);
        canvas.Font().SetColor(Graphics::clHighlightText);
        if (!selected.IsEmpty()) canvas.TextRect(selected, xOf(start), top, shown.substr(from, ShownOffset(end) - from));
    }
    if (!Focused() || !Enabled() || ComponentState().Contains(Classes::csDesigning)) return;
    // The caret: a line before the next character, or a bar under it while overwriting.
    const int x = xOf(FCaret);
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(Graphics::clWindowText);
    Types::TRect caret{x, top, x + 1, top + lineHeight};
    if (FOverwrite) {
        const int next = FCaret < GetText().size() ? xOf(NextCharOffset(GetText(), FCaret)) : x + 4;
        caret = {x, top + lineHeight - 2, next, top + lineHeight};
    }
    canvas.FillRect(caret.Intersect(area));
}

}  // namespace Stdctrls
