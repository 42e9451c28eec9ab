// Entries: painting the field, the text scrolled into its box, the selection and the caret, and
// measuring where characters lie.
#include <algorithm>
#include <vector>

#include "vcl/controls/CompositionCheck.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/EntryLine.h"
#include "vcl/stdctrls/EntryLook.h"
#include "vcl/stdctrls/EntryText.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

namespace {
// Inside the sunken border, a pixel of the field's colour on each side of the text.
constexpr int BorderSize = 2, TextMargin = 1;

Types::TRect Union(const Types::TRect& a, const Types::TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}
}  // namespace

Types::TRect TEdit::TextArea() const {
    Types::TRect area = ClientRect();
    Types::InflateRect(area, -(BorderSize + TextMargin), -BorderSize);
    return area;
}

const std::string& TEdit::ShownText() const {
    if (!FShownStale) return FShown;
    FShownStale = false;
    FShown = GetText();
    if (FPasswordChar.empty()) return FShown;
    const std::size_t count = CharCount(FShown);
    FShown.clear();
    for (std::size_t i = 0; i < count; ++i) FShown += FPasswordChar;
    return FShown;
}

std::size_t TEdit::ShownOffset(std::size_t offset) const {
    if (FPasswordChar.empty()) return offset;
    return CharCount(std::string_view(GetText()).substr(0, offset)) * FPasswordChar.size();
}

TEntryLine& TEdit::LineAt(Graphics::TDeviceScale scale) {
    const bool one = scale.IsOne();
    TEntryLine& line = one ? *FLine : *FScaledLine;
    unsigned& shownAt = FLineShownAt[one ? 0 : 1];
    if (shownAt == FLineChanges && (one || scale == FScaledLineScale)) return line;
    line.Show(Font()->Request(), scale, ShownText());
    shownAt = FLineChanges;
    if (!one) FScaledLineScale = scale;
    return line;
}

int TEdit::TextWidthTo(std::size_t offset) { return LineAt({}).WidthTo(ShownOffset(offset)); }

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

TEntryLook TEdit::Look(Graphics::TDeviceScale scale) {
    TEntryLine& line = LineAt(scale);
    TEntryLook look;
    look.Painted = true;
    look.Scale = scale;
    look.Area = TextArea();
    look.Shown = ShownText();
    look.Width = line.Width();
    look.Left = TextLeft(look.Width);
    look.Alone = line.LaidOutAlone();
    look.Overhang = look.Alone ? line.Overhang() : 0;
    look.LineHeight = line.LineHeight();
    look.Top = look.Area.Top + std::max((look.Area.Height() - look.LineHeight) / 2, 0);
    look.Enabled = Enabled();
    auto xOf = [&](std::size_t offset) { return look.Left + line.WidthTo(ShownOffset(offset)); };
    const int top = look.Top, bottom = look.Top + look.LineHeight;
    if (SelectionShown()) {
        const std::size_t start = static_cast<std::size_t>(SelStart());
        look.Selection = Types::TRect{xOf(start), top, xOf(start + static_cast<std::size_t>(SelLength())), bottom}
                             .Intersect(look.Area);
    }
    if (!Focused() || !Enabled() || ComponentState().Contains(Classes::csDesigning)) return look;
    // The caret: a line before the next character, or a bar under it while overwriting.
    const int x = xOf(FCaret);
    look.Caret = {x, top, x + 1, bottom};
    if (FOverwrite) {
        const int next = FCaret < GetText().size() ? xOf(NextCharOffset(GetText(), FCaret)) : x + 4;
        look.Caret = {x, bottom - 2, next, bottom};
    }
    look.Caret = look.Caret.Intersect(look.Area);
    return look;
}

void TEdit::InvalidateChange() {
    if (!TEntryLine::Kept() || !FPainted->Painted) return Invalidate();
    const TEntryLook& was = *FPainted;
    const TEntryLook now = Look(was.Scale);
    if (now.Left != was.Left || now.Top != was.Top || now.LineHeight != was.LineHeight || !(now.Area == was.Area) ||
        now.Enabled != was.Enabled)
        return Invalidate();
    Types::TRect changed;
    if (now.Shown != was.Shown) {
        // Text in another order than its characters' (right to left) may change anywhere in the line.
        const int from = now.Alone && was.Alone
                             ? now.Left + LineAt(was.Scale).WidthTo(CommonStart(now.Shown, was.Shown)) -
                                   std::max(now.Overhang, was.Overhang)
                             : now.Area.Left;
        changed = {from, now.Area.Top, now.Left + std::max(now.Width, was.Width), now.Area.Bottom};
    }
    if (!(now.Selection == was.Selection)) changed = Union(changed, Union(now.Selection, was.Selection));
    if (!(now.Caret == was.Caret)) changed = Union(changed, Union(now.Caret, was.Caret));
    changed = changed.Intersect(now.Area);
    if (!changed.IsEmpty() && Visible() && Parent()) InvalidateRect(changed);
}

void TEdit::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect field = ClientRect();
    Types::TRect inside = field;
    Types::InflateRect(inside, -BorderSize, -BorderSize);
    // A repaint of the text alone leaves the sunken edge around it as it is.
    const Types::TRect clip = canvas.ClipRect();
    if (!(clip.Intersect(inside) == clip)) DrawSunkenField(canvas, field);
    const TEntryLook look = Look(canvas.Scale());
    canvas.Font().SetColor(look.Enabled ? Font()->Color() : Graphics::clGrayText);
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    // The line kept laid out is drawn as it is, rather than found among the text engine's layouts.
    if (const Graphics::TTextLayout* line = LineAt(canvas.Scale()).Layout())
        canvas.TextRect(look.Area, look.Left, look.Top, *line);
    else
        canvas.TextRect(look.Area, look.Left, look.Top, look.Shown);
    if (!look.Selection.IsEmpty()) {
        const std::size_t start = static_cast<std::size_t>(SelStart()), end = start + static_cast<std::size_t>(SelLength());
        const std::size_t from = ShownOffset(start);
        canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
        canvas.Brush().SetColor(Graphics::clHighlight);
        canvas.Font().SetColor(Graphics::clHighlightText);
        const int selectionLeft = look.Left + LineAt(canvas.Scale()).WidthTo(from);
        canvas.TextRect(look.Selection, selectionLeft, look.Top, look.Shown.substr(from, ShownOffset(end) - from));
    }
    if (!look.Caret.IsEmpty()) {
        canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
        canvas.Brush().SetColor(Graphics::clWindowText);
        canvas.FillRect(look.Caret);
    }
    // A check composing afresh to compare paints what is shown already, not a new look.
    if (!Controls::TCompositionCheck::Running()) *FPainted = look;
}

}  // namespace Stdctrls
