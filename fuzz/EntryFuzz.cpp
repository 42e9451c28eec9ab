// Fuzz target for an entry: arbitrary bytes read as a run of typed characters, editing keys with
// Shift and Ctrl, pastes of raw bytes, selections, pointer presses and settings, sent through the
// input router to a focused entry on a headless window. After every step the entry must hold one
// line of valid UTF-8 within its bound, with its caret and selection inside the text; after every
// paint the window must show what composing it afresh gives, though a key repaints only what it changed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "vcl/controls/CompositionCheck.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/EntryText.h"

namespace {

using Screens::TInputKind;

struct TReader {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    bool More() const { return At < Size; }
    std::uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    std::string Bytes(std::size_t count) {
        count = std::min(count, Size - At);
        std::string bytes(reinterpret_cast<const char*>(Data + At), count);
        At += count;
        return bytes;
    }
};

constexpr unsigned Keys[] = {Messages::VK_LEFT,  Messages::VK_RIGHT,  Messages::VK_HOME, Messages::VK_END,
                             Messages::VK_BACK,  Messages::VK_DELETE, Messages::VK_INSERT, 'A', 'C', 'X', 'V', 'Z'};

void Send(Forms::TForm& form, TInputKind kind, unsigned modifiers, char32_t ch = 0, unsigned key = 0,
          Types::TPoint pos = {}, Screens::TInputButton button = Screens::TInputButton::Left) {
    Screens::TInputEvent event;
    event.Kind = kind;
    event.Window = form.WindowId();
    event.Modifiers = modifiers;
    event.Char = ch;
    event.VirtualKey = key;
    event.Pos = pos;
    event.Button = button;
    static std::uint32_t clock = 10000;
    event.TimeMs = clock += 100;
    Forms::Application->DispatchInput(event);
}

void PaintAndCheck(Forms::TForm& form) {
    Forms::Application->PaintPendingForms();
    auto& screen = static_cast<Screens::THeadlessScreen&>(Forms::Application->Screen());
    const Graphics::TPixelImage& shown = *screen.WindowImage(form.WindowId());
    if (!Controls::TCompositionCheck::Difference(form, shown, {{0, 0, shown.Width(), shown.Height()}}).empty())
        std::abort();
}

void Step(TReader& in, Forms::TForm& form, Stdctrls::TEdit& edit) {
    const std::uint8_t op = in.Byte();
    const unsigned modifiers = (op >> 4) & (Screens::ModShift | Screens::ModCtrl);
    switch (op % 8) {
        case 0: Send(form, TInputKind::Key, 0, (in.Byte() | in.Byte() << 8 | (in.Byte() & 0x1F) << 16)); break;
        case 1: {
            const unsigned key = Keys[in.Byte() % std::size(Keys)];
            Send(form, TInputKind::KeyDown, modifiers, 0, key);
            Send(form, TInputKind::KeyUp, modifiers, 0, key);
            break;
        }
        case 2: {
            // Up to 64 KiB, sometimes far more than an entry holds.
            const std::size_t count = static_cast<std::size_t>(in.Byte()) << (in.Byte() % 9);
            // Pasted with Ctrl+V from the clipboard, or with the middle button from the primary selection.
            if (op & 8) {
                Forms::Application->Screen().SetSelectionText(Screens::TSelection::Primary, in.Bytes(count));
                const Types::TPoint at{in.Byte(), 20};
                Send(form, TInputKind::MouseDown, 0, 0, 0, at, Screens::TInputButton::Middle);
                Send(form, TInputKind::MouseUp, 0, 0, 0, at, Screens::TInputButton::Middle);
            } else {
                Forms::Application->Screen().SetClipboardText(in.Bytes(count));
                Send(form, TInputKind::KeyDown, Screens::ModCtrl, 0, 'V');
            }
            break;
        }
        case 3: edit.SetSelection(static_cast<std::int8_t>(in.Byte()) * 3, in.Byte() * 3); break;
        case 4: {
            const Types::TPoint at{in.Byte(), in.Byte() % 40};
            Send(form, TInputKind::MouseMove, modifiers, 0, 0, at);
            Send(form, (op & 8) ? TInputKind::MouseUp : TInputKind::MouseDown, modifiers, 0, 0, at);
            break;
        }
        case 5:
            edit.SetMaxLength(in.Byte() % 70);
            edit.SetReadOnly((op & 8) != 0);
            edit.SetPasswordChar((op & 0x40) ? "*" : "");
            break;
        case 6: edit.SetText(in.Bytes(in.Byte())); break;
        default: PaintAndCheck(form); break;
    }
}

void CheckHeld(const Stdctrls::TEdit& edit) {
    const std::string text = edit.Text();
    const bool oneLine = Stdctrls::OneLineText(text, Stdctrls::EntryTextLimit) == text;
    const bool inside = edit.SelStart() >= 0 && static_cast<std::size_t>(edit.SelStart() + edit.SelLength()) <= text.size() &&
                        static_cast<std::size_t>(edit.CaretOffset()) <= text.size();
    if (!oneLine || !inside) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Forms::TForm* form = [] {
        Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
        auto* made = new Forms::TForm(nullptr);
        made->SetBounds(0, 0, 200, 40);
        made->Show();
        return made;
    }();
    auto* edit = new Stdctrls::TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(4, 4, 150, 21);
    form->Focus().SetFocused(edit);
    TReader in{data, size};
    for (int steps = 0; in.More() && steps < 2000; ++steps) {
        Step(in, *form, *edit);
        CheckHeld(*edit);
    }
    PaintAndCheck(*form);
    delete edit;
    return 0;
}
