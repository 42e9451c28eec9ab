// The file dialog's path entry.
#include "vcl/dialogs/PathField.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/dialogs/FolderEntries.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Dialogs {

using namespace Messages;

namespace {
// Edits one line of UTF-8 text from keyboard messages and paints it with a caret. Dispatch hands
// WM_CHAR to Insert and WM_KEYDOWN to KeyDown, which both work on the text and the caret, a byte
// offset into it. In valid UTF-8 the caret stands at the start of a character or at the end, so
// moves and deletions take whole characters. Edits by the user end in Changed, which repaints and
// fires OnChange.
constexpr int TextInset = 4;

// The value's range picks one to four bytes: U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
// Insert lets only Typeable characters through, so surrogates and values above 0x10FFFF do not
// arrive here.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Bytes after the first of a UTF-8 character have 10 as their top bits; ASCII and lead bytes do
// not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Typed characters that no path should hold unseen: controls, surrogates, beyond Unicode.
bool Typeable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TPathField, Controls::TCustomControl, "Dialogs", nullptr)

TPathField::TPathField(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    SetControlStyle(ControlStyle() << Controls::csOpaque);
    SetColor(Graphics::clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 200, 23);
}

void TPathField::SetText(const std::string& value) {
    // The limit may fall inside a character, so the loop below steps back to its start: for a
    // three-byte character at offsets 4095 to 4097, length goes from 4096 to 4095 and the
    // character is dropped whole.
    std::size_t length = std::min(value.size(), MaxLength);
    while (length > 0 && length < value.size() && IsContinuation(value[length])) --length;
    FText = value.substr(0, length);
    FCaret = FText.size();
    Invalidate();
}

std::size_t TPathField::PreviousCharacter(std::size_t pos) const {
    if (pos == 0) return 0;
    // Steps over the continuation bytes to the lead byte: from 2, behind a two-byte character that
    // opens the text, to 0.
    --pos;
    while (pos > 0 && IsContinuation(FText[pos])) --pos;
    return pos;
}

std::size_t TPathField::NextCharacter(std::size_t pos) const {
    if (pos >= FText.size()) return FText.size();
    ++pos;
    while (pos < FText.size() && IsContinuation(FText[pos])) ++pos;
    return pos;
}

void TPathField::Insert(char32_t character) {
    // Keys such as Backspace and Enter can also come as WM_CHAR with a code below 0x20; they are
    // dropped here, and KeyDown does the erasing.
    if (!Typeable(character)) return;
    const std::string bytes = EncodeUtf8(character);
    // Counted in bytes and before inserting, so a character goes in whole or not at all: with 4095
    // bytes held, a one-byte character still fits and a two-byte one does not.
    if (FText.size() + bytes.size() > MaxLength) return;
    FText.insert(FCaret, bytes);
    FCaret += bytes.size();
    Changed();
}

void TPathField::KeyDown(unsigned key) {
    switch (key) {
        case VK_LEFT: FCaret = PreviousCharacter(FCaret); break;
        case VK_RIGHT: FCaret = NextCharacter(FCaret); break;
        case VK_HOME: FCaret = 0; break;
        case VK_END: FCaret = FText.size(); break;
        case VK_BACK: {
            const std::size_t from = PreviousCharacter(FCaret);
            // Nothing stands before the caret; leaving now keeps OnChange from firing for a key
            // that changed nothing.
            if (from == FCaret) return;
            FText.erase(from, FCaret - from);
            FCaret = from;
            Changed();
            return;
        }
        case VK_DELETE: {
            const std::size_t to = NextCharacter(FCaret);
            if (to == FCaret) return;
            FText.erase(FCaret, to - FCaret);
            Changed();
            return;
        }
        default: return;
    }
    // Only caret moves come here: the edits have repainted through Changed, and other keys
    // returned.
    Invalidate();
}

void TPathField::Changed() {
    Invalidate();
    if (OnChange) OnChange(this);
}

void TPathField::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_CHAR: Insert(static_cast<char32_t>(message.WParam)); break;
        case WM_KEYDOWN: KeyDown(static_cast<unsigned>(message.WParam)); break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            // The caret is painted only while the field has the focus, so gaining or losing it
            // needs a repaint.
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

void TPathField::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    if (Forms::TCustomForm* form = Forms::GetParentForm(this); form && CanFocus()) form->Focus().SetFocused(this);
    Controls::TCustomControl::MouseDown(button, shift, x, y);
}

// The text scrolls so that the caret stays inside the field.
void TPathField::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    const Types::TRect client = ClientRect();
    const int inner = std::max(0, client.Width() - 2 * TextInset);
    // Measured on the shown form, like the text drawn below: a byte shown as \xNN takes four
    // characters, and measuring the raw bytes would put the caret in the wrong place.
    const int caretX = canvas.TextWidth(ShownName(FText.substr(0, FCaret)));
    // With a client width of 200, inner is 192; a caret at 250 gives a scroll of 58 and is drawn
    // at 4 - 58 + 250 = 196, the right inset. A caret within 192 does not scroll.
    const int scroll = std::max(0, caretX - inner);
    Types::TRect textRect{TextInset - scroll, 0, client.Right + caretX, client.Bottom};
    canvas.Font().SetColor(Graphics::clWindowText);
    Stdctrls::DrawCaption(canvas, ShownName(FText), textRect,
                          Windows::DT_NOPREFIX | Windows::DT_SINGLELINE | Windows::DT_VCENTER, Enabled());
    if (Focused()) {
        const int x = TextInset - scroll + caretX;
        canvas.Brush().SetColor(Graphics::clWindowText);
        canvas.FillRect({x, client.Top + 4, x + 1, client.Bottom - 4});
    }
    Types::TRect frame = client;
    // Drawn last, since scrolled text can run under the frame's edges.
    Stdctrls::DrawSunkenField(canvas, frame);
}

Controls::TAccessibleDescription TPathField::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Entry;
    description.Name = ShownName(FText);
    return description;
}

}  // namespace Dialogs
