// A key typed into an entry, from the input event to the frame handed to the screen, as a ratio
// to a hover of the demo's ZAQButton2 from its enter to its frame, measured in the same run
// (counter x_hover): each side does one thing and its undoing (a character and Backspace; an
// enter and a leave), so that the text stays as long as it was. The text then takes turns between
// two lines the text engine has laid out before; plain letters typed on make a new line at every
// key: 32 of them, from a short text that they leave in the box, before it is set to another
// (counted in), numbered so that no line is one the text engine has laid out before.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "DemoWindow.h"
#include "FrameRatio.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Edit.h"

namespace {

// A small form of one entry holding a line of text, focused, its caret at the end.
Forms::TForm& EntryWindow() {
    static Forms::TForm* form = [] {
        Bench::DemoWindow();  // the screen, and the demo to compare with
        auto* window = new Forms::TForm(nullptr);
        window->SetBounds(0, 0, 320, 60);
        auto* edit = new Stdctrls::TEdit(window);
        edit->SetParent(window);
        edit->SetBounds(10, 10, 300, 21);
        edit->SetText("The quick brown fox jumps over the lazy dog");
        window->Show();
        window->Focus().SetFocused(edit);
        edit->SetSelection(edit->Text().size(), edit->Text().size());
        Forms::Application->PaintPendingForms();
        return window;
    }();
    return *form;
}

void Send(Forms::TForm& form, Screens::TInputKind kind, char32_t ch, unsigned key) {
    Screens::TInputEvent event;
    event.Kind = kind;
    event.Window = form.WindowId();
    event.Char = ch;
    event.VirtualKey = key;
    Forms::Application->DispatchInput(event);
}

void BM_EntryKeyAgainstButton2Hover(benchmark::State& state) {
    Forms::TForm& entry = EntryWindow();
    TForm1& demo = Bench::DemoWindow();
    auto type = [&entry] {
        Send(entry, Screens::TInputKind::Key, U'x', 0);
        Forms::Application->PaintPendingForms();
        Send(entry, Screens::TInputKind::KeyDown, 0, Messages::VK_BACK);
        Send(entry, Screens::TInputKind::KeyUp, 0, Messages::VK_BACK);
        Forms::Application->PaintPendingForms();
    };
    auto hover = [&demo] {
        demo.ZAQButton2->Perform(Messages::CM_MOUSEENTER, 0, 0);
        Forms::Application->PaintPendingForms();
        demo.ZAQButton2->Perform(Messages::CM_MOUSELEAVE, 0, 0);
        Forms::Application->PaintPendingForms();
    };
    for (auto _ : state) type();
    state.counters["x_hover"] = Bench::BestRatio(type, hover, 100, 10);
}
BENCHMARK(BM_EntryKeyAgainstButton2Hover)->Unit(benchmark::kMicrosecond);

void BM_EntryLettersAgainstButton2Hover(benchmark::State& state) {
    Forms::TForm& entry = EntryWindow();
    TForm1& demo = Bench::DemoWindow();
    auto* edit = static_cast<Stdctrls::TEdit*>(entry.Controls(0));
    const System::String before = edit->Text();
    int typed = 0;
    auto restart = [edit, &typed] {
        const System::String first = "Typed " + std::to_string(typed / 16);
        edit->SetText(first);
        edit->SetSelection(first.size(), first.size());
    };
    restart();
    // Two letters, as the other side hovers twice.
    auto type = [&] {
        for (char32_t letter : {static_cast<char32_t>(U'a' + typed % 26), U'k'}) {
            Send(entry, Screens::TInputKind::Key, letter, 0);
            Forms::Application->PaintPendingForms();
        }
        if (++typed % 16 == 0) restart();
    };
    auto hover = [&demo] {
        demo.ZAQButton2->Perform(Messages::CM_MOUSEENTER, 0, 0);
        Forms::Application->PaintPendingForms();
        demo.ZAQButton2->Perform(Messages::CM_MOUSELEAVE, 0, 0);
        Forms::Application->PaintPendingForms();
    };
    for (auto _ : state) type();
    state.counters["x_hover"] = Bench::BestRatio(type, hover, 100, 10);
    edit->SetText(before);
    edit->SetSelection(before.size(), before.size());
}
BENCHMARK(BM_EntryLettersAgainstButton2Hover)->Unit(benchmark::kMicrosecond);

}  // namespace
