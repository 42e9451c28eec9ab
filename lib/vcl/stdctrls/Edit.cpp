// Entries: properties, the form file, changing the text, the clipboard and undo.
#include "vcl/stdctrls/Edit.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/forms/Application.h"
#include "vcl/stdctrls/EntryLine.h"
#include "vcl/stdctrls/EntryLook.h"
#include "vcl/stdctrls/EntryText.h"

namespace Stdctrls {

using namespace Messages;

namespace {
void PublishEdit(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    Typinfo::TPublisher<TEdit> p(meta);
    Controls::PublishStandardProperty(p, "Anchors");
    p.Ordinal("AutoSelect", BooleanType(), &TEdit::AutoSelect, &TEdit::SetAutoSelect).WithDefault(1);
    Controls::PublishStandardProperty(p, "BiDiMode");
    // An entry has the window's colour of its own, not its parent's.
    Controls::PublishStandardProperty(p, "Color").WithDefault(Graphics::clWindow);
    for (const char* name : {"Constraints", "DragMode", "Enabled", "Font"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("HideSelection", BooleanType(), &TEdit::HideSelection, &TEdit::SetHideSelection).WithDefault(1);
    p.Ordinal("MaxLength", Typinfo::IntegerType(), &TEdit::MaxLength, &TEdit::SetMaxLength).WithDefault(0);
    Controls::PublishStandardProperty(p, "ParentBiDiMode");
    Controls::PublishStandardProperty(p, "ParentColor").WithDefault(0);
    for (const char* name : {"ParentFont", "ParentShowHint"}) Controls::PublishStandardProperty(p, name);
    p.Text("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar).StoredWhen([](const System::TObject* o) {
        return !static_cast<const TEdit*>(o)->PasswordChar().empty();
    });
    Controls::PublishStandardProperty(p, "PopupMenu");
    p.Ordinal("ReadOnly", BooleanType(), &TEdit::ReadOnly, &TEdit::SetReadOnly).WithDefault(0);
    for (const char* name : {"ShowHint", "TabOrder"}) Controls::PublishStandardProperty(p, name);
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    p.Text("Text", &TEdit::GetText, &TEdit::SetText).StoredWhen([](const System::TObject* o) {
        return static_cast<const TEdit*>(o)->IsCaptionStored();
    });
    Controls::PublishStandardProperty(p, "Visible");
    p.Method<System::TNotifyEvent>("OnChange", "TNotifyEvent", &TEdit::GetOnChange, &TEdit::SetOnChange);
    for (const char* name : {"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

// Form files create it by its class name.
const bool Registered = [] {
    Classes::RegisterClass(&TEdit::StaticClass());
    return true;
}();
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TEdit, Controls::TCustomControl, "StdCtrls", PublishEdit)

TEdit::TEdit(Classes::TComponent* owner)
    : Controls::TCustomControl(owner), FLine(std::make_unique<TEntryLine>()),
      FScaledLine(std::make_unique<TEntryLine>()), FPainted(std::make_unique<TEntryLook>()) {
    SetControlStyle((ControlStyle() >> Controls::csClickEvents) << Controls::csOpaque);
    SetColor(Graphics::clWindow);
    // clWindow is also the colour a control starts with, so setting it alone keeps the parent's.
    SetParentColor(false);
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
}

TEdit::~TEdit() = default;

void TEdit::SetMaxLength(int value) { FMaxLength = std::max(value, 0); }

void TEdit::SetPasswordChar(const System::String& value) {
    // One character shows for each; anything after it is left out.
    const std::string shown = OneLineText(value, 1);
    if (shown == FPasswordChar) return;
    FPasswordChar = shown;
    FShownStale = true;
    ++FLineChanges;
    ScrollCaretIntoView();
    Invalidate();
    // What a screen reader reads changes with it: the text or its mask.
    AnnounceTextChange();
}

void TEdit::SetHideSelection(bool value) {
    if (value == FHideSelection) return;
    FHideSelection = value;
    Invalidate();
}

void TEdit::SetBounds(int left, int top, int width, int height) {
    Controls::TCustomControl::SetBounds(left, top, width, height);
    ScrollCaretIntoView();
}

std::size_t TEdit::Limit() const {
    return FMaxLength > 0 ? std::min<std::size_t>(static_cast<std::size_t>(FMaxLength), EntryTextLimit) : EntryTextLimit;
}

// Selection.

int TEdit::SelStart() const { return static_cast<int>(std::min(FCaret, FAnchor)); }

int TEdit::SelLength() const { return static_cast<int>(std::max(FCaret, FAnchor) - std::min(FCaret, FAnchor)); }

System::String TEdit::SelText() const { return GetText().substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength())); }

void TEdit::SetSelection(int anchor, int caret) {
    const std::string text = GetText();
    // Offsets inside a character move to its start.
    auto boundary = [&text](int offset) {
        std::size_t at = std::min(static_cast<std::size_t>(std::max(offset, 0)), text.size());
        while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
        return at;
    };
    FAnchor = boundary(anchor);
    FCaret = boundary(caret);
    FLastEdit = TEditKind::NoEdit;
    ScrollCaretIntoView();
    InvalidateChange();
    OfferSelection();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Caret);
}

void TEdit::SelectAll() { SetSelection(0, static_cast<int>(GetText().size())); }

// Changing the text.

void TEdit::RememberUndo(TEditKind kind) {
    // Characters typed, and taken back by Backspace or Delete, one after another are undone together,
    // so that a key while typing copies no text.
    if (kind == TEditKind::Typing && FLastEdit == TEditKind::Typing) return;
    FUndoText = GetText();
    FUndoCaret = FCaret;
    FCanUndo = true;
}

void TEdit::ReplaceSelection(const std::string& outside, TEditKind kind) {
    if (FReadOnly) return;
    const std::string text = GetText();
    const std::size_t start = static_cast<std::size_t>(SelStart()), end = start + static_cast<std::size_t>(SelLength());
    const std::size_t kept = CharCount(text) - CharCount(std::string_view(text).substr(start, end - start));
    const std::size_t room = Limit() > kept ? Limit() - kept : 0;
    const std::string inserted = OneLineText(outside, room);
    if (inserted.empty() && start == end) return;
    RememberUndo(kind);
    FSettingText = true;
    SetText(text.substr(0, start) + inserted + text.substr(end));
    FSettingText = false;
    FCaret = FAnchor = start + inserted.size();
    FLastEdit = kind;
    FModified = true;
    ScrollCaretIntoView();
    InvalidateChange();
    AnnounceTextChange();
    Change();
}

void TEdit::DeleteTo(std::size_t offset, TEditKind kind) {
    // A selection deleted is an edit of its own.
    if (FCaret != FAnchor) kind = TEditKind::Other;
    else FAnchor = offset;
    ReplaceSelection({}, kind);
}

void TEdit::Undo() {
    if (!FCanUndo || FReadOnly) return;
    // The undone text can be brought back by undoing again.
    std::string redo = GetText();
    const std::size_t redoCaret = FCaret;
    FSettingText = true;
    SetText(FUndoText);
    FSettingText = false;
    FUndoText = std::move(redo);
    FCaret = FAnchor = std::min(FUndoCaret, GetText().size());
    FUndoCaret = redoCaret;
    FLastEdit = TEditKind::NoEdit;
    FModified = true;
    ScrollCaretIntoView();
    InvalidateChange();
    AnnounceTextChange();
    Change();
}

void TEdit::CMTextChanged(TMessage& message) {
    FShownStale = true;
    ++FLineChanges;
    // An edit marks for painting only what it changed, once the caret is placed.
    if (FSettingText) return;
    Controls::TCustomControl::Dispatch(message);
    // Text set in code or read from a form file is outside text too.
    const std::string text = GetText();
    const std::string line = OneLineText(text, EntryTextLimit);
    if (line != text) {
        SetText(line);
        return;
    }
    FCaret = FAnchor = 0;
    FScrollX = 0;
    FCanUndo = false;
    FLastEdit = TEditKind::NoEdit;
    AnnounceTextChange();
    if (!ComponentState().Contains(Classes::csLoading)) Change();
}

void TEdit::AnnounceTextChange() {
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Text);
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Caret);
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

// The clipboard: a password is neither cut nor copied, nor offered as the primary selection.

namespace {
// A character takes at most four bytes: more than that of outside text cannot fit an entry.
std::size_t PasteBytes(std::size_t chars) { return chars * 4; }
}  // namespace

void TEdit::CopyToClipboard() {
    if (SelLength() == 0 || !FPasswordChar.empty()) return;
    Forms::Application->Screen().SetClipboardText(SelText());
}

void TEdit::CutToClipboard() {
    if (FReadOnly || !FPasswordChar.empty()) return;
    CopyToClipboard();
    ReplaceSelection({}, TEditKind::Other);
}

void TEdit::PasteFromClipboard() { Paste(Screens::TSelection::Clipboard); }

void TEdit::Paste(Screens::TSelection selection) {
    if (FReadOnly) return;
    ReplaceSelection(Forms::Application->Screen().SelectionText(selection, PasteBytes(Limit())), TEditKind::Other);
}

void TEdit::OfferSelection() {
    if (SelLength() == 0 || !FPasswordChar.empty() || !Forms::Application || !Forms::Application->HasScreen()) return;
    Forms::Application->Screen().SetSelectionText(Screens::TSelection::Primary, SelText());
}

// Accessibility: named by its label or its hint, never by its text, which may be a password.

Controls::TAccessibleDescription TEdit::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = FPasswordChar.empty() ? Controls::TAccessibleRole::Entry : Controls::TAccessibleRole::PasswordEntry;
    description.Name = LabelledName();
    if (description.Name.empty()) description.Name = Hint();
    const bool editable = !FReadOnly && Enabled();
    if (editable) description.States |= Controls::asEditable;
    description.Text = {true, ShownText(), ReadOffset(FCaret), ReadOffset(std::min(FCaret, FAnchor)),
                        ReadOffset(std::max(FCaret, FAnchor)), editable};
    return description;
}

int TEdit::ReadOffset(std::size_t offset) const {
    const std::size_t chars = CharCount(std::string_view(GetText()).substr(0, offset));
    return static_cast<int>(FPasswordChar.empty() ? chars : chars * CharCount(FPasswordChar));
}

std::size_t TEdit::TextOffset(int readOffset) const {
    const std::string text = GetText();
    std::size_t chars = static_cast<std::size_t>(std::max(readOffset, 0));
    if (!FPasswordChar.empty()) chars /= std::max<std::size_t>(CharCount(FPasswordChar), 1);
    std::size_t at = 0;
    for (; chars > 0 && at < text.size(); --chars) at = NextCharOffset(text, at);
    return at;
}

bool TEdit::SetAccessibleSelection(int anchor, int caret) {
    // Moved in place rather than through SetSelection: a reader's caret does not take the primary selection.
    FAnchor = TextOffset(anchor);
    FCaret = TextOffset(caret);
    FLastEdit = TEditKind::NoEdit;
    ScrollCaretIntoView();
    InvalidateChange();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Caret);
    return true;
}

bool TEdit::EditAccessibleText(int start, int end, const std::string& inserted) {
    if (FReadOnly || !Enabled()) return false;
    FAnchor = TextOffset(std::min(start, end));
    FCaret = TextOffset(std::max(start, end));
    // As typed: MaxLength, one line and outside text's rules hold.
    ReplaceSelection(inserted, TEditKind::Other);
    return true;
}

}  // namespace Stdctrls
