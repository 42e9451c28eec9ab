// Entries: the mouse and the keyboard, as the table in the header says.
#include "rtl/ObjectWatch.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/EntryText.h"
#include "vcl/windows/Windows.h"

namespace Stdctrls {

using namespace Messages;

namespace {
// Turns mouse and keyboard messages into caret moves, selections and edits of a one-line field.
// Dispatch routes a message to its handler or to the base control; the handlers work out a byte
// offset, from the pointer's x or from character and word boundaries, and pass it to MoveCaret,
// DeleteTo or SetSelection. FAnchor and FCaret are the two ends of the selection and are equal
// when nothing is selected. FSelecting makes pointer moves drag the caret between a left press and
// its release. GetKeyState gives a negative value while a key is down.
bool Held(int virtualKey) { return Windows::GetKeyState(virtualKey) < 0; }
}  // namespace

void TEdit::MoveCaret(std::size_t offset, bool extend) {
    FCaret = offset;
    // Extending leaves the anchor where it was: with the anchor at 2, a move to 5 selects bytes 2
    // to 5.
    if (!extend) FAnchor = offset;
    FLastEdit = TEditKind::NoEdit;
    // Scrolls before InvalidateChange, which compares the text's left edge, and so the scroll
    // position, with what was last painted.
    ScrollCaretIntoView();
    InvalidateChange();
    if (extend) OfferSelection();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Caret);
}

void TEdit::TakeFocus() {
    if (Focused() || !CanFocus()) return;
    if (Forms::TCustomForm* form = Forms::GetParentForm(this)) form->Focus().SetFocused(this);
}

void TEdit::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    // The base handling and the focus change may destroy this control, so the watch is asked after
    // each before a member is touched.
    const System::TObjectWatch self(this);
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    if (!self.Alive() || button == Controls::mbRight) return;
    // Focused by the pointer, it selects nothing of its own (which would also take the primary
    // selection a middle press pastes): the press places the caret.
    FFocusingByPointer = true;
    TakeFocus();
    if (!self.Alive()) return;
    // WMSetFocus reads the flag while TakeFocus runs. Left set, it would keep a later focus from
    // the keyboard from selecting the text.
    FFocusingByPointer = false;
    // The middle button pastes the primary selection where it is pressed, as X programs do.
    if (button == Controls::mbMiddle) {
        if (FReadOnly) return;
        // Collapses any selection first, so the paste goes in at the pointer and replaces nothing.
        MoveCaret(OffsetAtX(x), false);
        Paste(Screens::TSelection::Primary);
        return;
    }
    MoveCaret(OffsetAtX(x), shift.Contains(Controls::ssShift));
    FSelecting = true;
}

void TEdit::MouseMove(Controls::TShiftState shift, int x, int y) {
    const System::TObjectWatch self(this);
    Controls::TCustomControl::MouseMove(shift, x, y);
    // The anchor stays where the press put it, so dragging back past that point selects to its
    // other side.
    if (self.Alive() && FSelecting) MoveCaret(OffsetAtX(x), true);
}

void TEdit::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    // Cleared before the base call, after which no member is touched, so no watch is needed here.
    if (button == Controls::mbLeft) FSelecting = false;
    Controls::TCustomControl::MouseUp(button, shift, x, y);
}

void TEdit::WMLButtonDblClk(TWMMouse& message) {
    const System::TObjectWatch self(this);
    Controls::TCustomControl::Dispatch(message);
    if (!self.Alive()) return;
    std::size_t start = 0, end = 0;
    WordAround(GetText(), OffsetAtX(message.XPos()), start, end);
    // Ends the drag the press began; otherwise a small move with the button still down would pull
    // the selection's end from the word's edge to the pointer.
    FSelecting = false;
    SetSelection(static_cast<int>(start), static_cast<int>(end));
}

void TEdit::WMSetFocus(TMessage& message) {
    if (FAutoSelect && !FFocusingByPointer) SelectAll();
    Controls::TCustomControl::Dispatch(message);
    // The caret, and a selection hidden without focus, are painted by Focused(), so both must be
    // drawn again.
    Invalidate();
}

void TEdit::WMKillFocus(TMessage& message) {
    FSelecting = false;
    Controls::TCustomControl::Dispatch(message);
    Invalidate();
}

// Returns whether the key was used. On false WMKeyDown goes on to its plain meaning, so Ctrl+Home
// still moves to the start. Letter keys arrive as capitals with or without Shift.
bool TEdit::ControlKey(unsigned key, bool shift) {
    switch (key) {
        case 'A': SelectAll(); return true;
        case 'C':
        case VK_INSERT: CopyToClipboard(); return true;
        case 'X': CutToClipboard(); return true;
        case 'V': PasteFromClipboard(); return true;
        case 'Z': Undo(); return true;
        case VK_LEFT: MoveCaret(PreviousWordOffset(GetText(), FCaret), shift); return true;
        case VK_RIGHT: MoveCaret(NextWordOffset(GetText(), FCaret), shift); return true;
        case VK_BACK: DeleteTo(PreviousWordOffset(GetText(), FCaret)); return true;
        case VK_DELETE: DeleteTo(NextWordOffset(GetText(), FCaret)); return true;
        default: return false;
    }
}

void TEdit::WMKeyDown(TWMKey& message) {
    const unsigned key = message.CharCode();
    const bool shift = Held(VK_SHIFT);
    // Asked first, so with Ctrl and Shift both held Insert copies and does not paste.
    if (Held(VK_CONTROL) && ControlKey(key, shift)) return;
    const std::string text = GetText();
    const bool selected = FCaret != FAnchor;
    switch (key) {
        case VK_LEFT:
            // Without Shift an arrow closes a selection at its own side and steps no further: with
            // bytes 2 to 5 selected, Left goes to 2 and Right to 5.
            if (selected && !shift) MoveCaret(static_cast<std::size_t>(SelStart()), false);
            else MoveCaret(PreviousCharOffset(text, FCaret), shift);
            break;
        case VK_RIGHT:
            if (selected && !shift) MoveCaret(static_cast<std::size_t>(SelStart() + SelLength()), false);
            else MoveCaret(NextCharOffset(text, FCaret), shift);
            break;
        case VK_HOME: MoveCaret(0, shift); break;
        case VK_END: MoveCaret(text.size(), shift); break;
        case VK_BACK: DeleteTo(PreviousCharOffset(text, FCaret), TEditKind::Typing); break;
        case VK_DELETE:
            if (shift) CutToClipboard();
            else DeleteTo(NextCharOffset(text, FCaret), TEditKind::Typing);
            break;
        case VK_INSERT:
            if (shift) {
                PasteFromClipboard();
            } else {
                FOverwrite = !FOverwrite;
                Invalidate();
            }
            break;
        default: break;
    }
}

void TEdit::WMChar(TWMKey& message) {
    const auto ch = static_cast<char32_t>(message.WParam);
    // Control characters are keys, handled as they go down; Alt makes a character an accelerator.
    if (ch < 0x20 || ch == 0x7F || message.AltDown() || FReadOnly) return;
    std::string typed;
    if (ch < 0x80) {
        typed.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        // The shifts bind before the |. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
        typed += {static_cast<char>(0xC0 | ch >> 6), static_cast<char>(0x80 | (ch & 0x3F))};
    } else if (ch < 0x10000) {
        typed += {static_cast<char>(0xE0 | ch >> 12), static_cast<char>(0x80 | (ch >> 6 & 0x3F)),
                  static_cast<char>(0x80 | (ch & 0x3F))};
    } else {
        typed += {static_cast<char>(0xF0 | ch >> 18), static_cast<char>(0x80 | (ch >> 12 & 0x3F)),
                  static_cast<char>(0x80 | (ch >> 6 & 0x3F)), static_cast<char>(0x80 | (ch & 0x3F))};
    }
    // Overwriting takes the character after the caret, unless a selection is replaced.
    if (FOverwrite && FCaret == FAnchor) FAnchor = NextCharOffset(GetText(), FCaret);
    // While overwriting, the anchor now lies one character on, so that character is what gets
    // replaced. At the text's end NextCharOffset returns the size, and the typed character is just
    // inserted.
    ReplaceSelection(typed, TEditKind::Typing);
}

void TEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_GETDLGCODE: message.Result = DLGC_WANTCHARS; break;
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_CHAR: WMChar(static_cast<TWMKey&>(message)); break;
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        case WM_LBUTTONDBLCLK: WMLButtonDblClk(static_cast<TWMMouse&>(message)); break;
        case CM_TRIPLECLICK:
            FSelecting = false;
            SelectAll();
            break;
        case CM_TEXTCHANGED: CMTextChanged(message); break;
        case CM_FONTCHANGED:
            // Counted before the base handling, so that a width asked for during it makes LineAt
            // show the line in the current font, not return the one kept.
            ++FLineChanges;
            Controls::TCustomControl::Dispatch(message);
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

}  // namespace Stdctrls
