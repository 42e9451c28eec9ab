// A one-line text entry: a caret and a selection moved by the mouse (press, drag, double-click a
// word, triple-click the line) and the keyboard (arrows, Home, End, Shift to extend, Ctrl by
// word), insert and overwrite, MaxLength, ReadOnly, PasswordChar, one step of undo, and cut, copy
// and paste through the screen's clipboard, the primary selection offered by selecting and pasted by
// the middle button; it scrolls to keep the caret in view. Characters typed one after another, and
// those Backspace and Delete take one at a time between them, are undone together. Outside text
// (typed, pasted, set, read from a form file) is made one line of valid UTF-8 within its bound
// (EntryText.h).
//
//  Key                 Shift                 Ctrl                    Otherwise
//  Left, Right         extend by a character by a word (extending   move (a selection collapses
//                                            with Shift)             to its side)
//  Home, End           extend to the end     -                       move to the end
//  Backspace, Delete   Delete: cut           a word                  the selection, else a character
//  Insert              paste                 copy                    insert <-> overwrite
//  A, C, X, V, Z       -                     all, copy, cut, paste, undo
#pragma once

#include <memory>
#include <string>

#include "vcl/controls/CustomControl.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/screen/ScreenBackend.h"

namespace Stdctrls {

class TEntryLine;
struct TEntryLook;

/// A one-line text entry with a caret, a selection, the clipboard and undo.
class TEdit : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TEdit)
public:
    explicit TEdit(Classes::TComponent* owner);
    ~TEdit() override;

    System::String Text() const { return GetText(); }
    int MaxLength() const { return FMaxLength; }  // characters; 0: EntryTextLimit
    void SetMaxLength(int value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Shown for each character instead of it; empty: the text itself.
    const System::String& PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(const System::String& value);
    // Selects the whole text when it gets the focus from the keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    // Shows the selection only while focused.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    bool Overwrite() const { return FOverwrite; }
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }

    // Byte offsets into Text, on character boundaries; the caret is at the selection's moving end.
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int anchor, int caret);
    void SelectAll();
    System::String SelText() const;
    int CaretOffset() const { return static_cast<int>(FCaret); }
    // The text's first pixel left of the box's text area, scrolled out of view.
    int ScrollOffset() const { return FScrollX; }

    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    bool CanUndo() const { return FCanUndo; }
    void Undo();

    System::TNotifyEvent OnChange;
    System::TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(System::TNotifyEvent e) { OnChange = e; }

    void Dispatch(Messages::TMessage& message) override;
    void SetBounds(int left, int top, int width, int height) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
    bool SetAccessibleSelection(int anchor, int caret) override;
    bool EditAccessibleText(int start, int end, const std::string& inserted) override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    virtual void Change();

private:
    enum class TEditKind { NoEdit, Typing, Other };

    // Editing (Edit.cpp).
    std::size_t Limit() const;
    void ReplaceSelection(const std::string& outside, TEditKind kind);
    void DeleteTo(std::size_t offset, TEditKind kind = TEditKind::Other);
    void RememberUndo(TEditKind kind);
    void CMTextChanged(Messages::TMessage& message);
    void Paste(Screens::TSelection selection);
    // Selected text becomes the primary selection, which other programs paste with the middle button.
    void OfferSelection();
    // Input (EditInput.cpp).
    void MoveCaret(std::size_t offset, bool extend);
    void AnnounceTextChange();
    void WMKeyDown(Messages::TWMKey& message);
    bool ControlKey(unsigned key, bool shift);
    void WMChar(Messages::TWMKey& message);
    void WMSetFocus(Messages::TMessage& message);
    void WMKillFocus(Messages::TMessage& message);
    void WMLButtonDblClk(Messages::TWMMouse& message);
    void TakeFocus();
    // Painting and measuring (EditPaint.cpp).
    Types::TRect TextArea() const;
    // The text as shown (a password's mask), made again only after the text or PasswordChar changes.
    const std::string& ShownText() const;
    std::size_t ShownOffset(std::size_t offset) const;
    int TextWidthTo(std::size_t offset);
    std::size_t OffsetAtX(int x);
    int TextLeft(int textWidth) const;
    void ScrollCaretIntoView();
    // What a paint at that scale shows now, measured by the line kept for it.
    TEntryLook Look(Graphics::TDeviceScale scale);
    TEntryLine& LineAt(Graphics::TDeviceScale scale);
    // Marks for painting what differs from the last paint (a shortcut of the entry's own): the text
    // from a little before its first changed character to the line's end, and the old and new
    // caret and selection; all of the box when the text moved, is not laid out a character at a
    // time, nothing was painted yet, or the kept line is switched off (TEntryLine::SetKept).
    void InvalidateChange();
    // Characters of the text read by a screen reader (a password's shown ones) and bytes of Text.
    int ReadOffset(std::size_t offset) const;
    std::size_t TextOffset(int readOffset) const;
    bool SelectionShown() const;

    std::size_t FCaret = 0, FAnchor = 0;
    int FScrollX = 0;
    int FMaxLength = 0;
    bool FReadOnly = false;
    System::String FPasswordChar;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    bool FOverwrite = false;
    bool FModified = false;
    bool FSelecting = false;
    bool FFocusingByPointer = false;
    bool FSettingText = false;
    std::string FUndoText;
    std::size_t FUndoCaret = 0;
    bool FCanUndo = false;
    TEditKind FLastEdit = TEditKind::NoEdit;
    // The shown line at scale 1 (where keys and the pointer measure) and at the last other scale painted.
    std::unique_ptr<TEntryLine> FLine, FScaledLine;
    // Changes of the shown text or the font, counted so that a line shown since none is not compared
    // with them again: each key asks for its line several times.
    unsigned FLineChanges = 0;
    unsigned FLineShownAt[2] = {~0u, ~0u};  // FLine's and FScaledLine's
    Graphics::TDeviceScale FScaledLineScale;
    std::unique_ptr<TEntryLook> FPainted;
    mutable std::string FShown;
    mutable bool FShownStale = true;
};

}  // namespace Stdctrls
