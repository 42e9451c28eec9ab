// A shown form on a fresh headless screen, with helpers that send input through the application.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"

namespace Testing {

class TFormFixture : public ::testing::Test {
protected:
    // The form's client area lies at (100, 50) on the screen, 200 x 150.
    static constexpr int FormLeft = 100, FormTop = 50, FormWidth = 200, FormHeight = 150;

    TFormFixture() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        Form = std::make_unique<Forms::TForm>(nullptr);
        Form->SetBounds(FormLeft, FormTop, FormWidth, FormHeight);
        Form->Show();
        Forms::Application->PaintPendingForms();
    }
    ~TFormFixture() override {
        Form.reset();
        Controls::SetCaptureControl(nullptr);
    }

    void Input(Screens::TInputKind kind, int x, int y, Screens::TInputButton button = Screens::TInputButton::Left) {
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Window = Form->WindowId();
        event.Pos = {x, y};
        event.Button = button;
        event.TimeMs = ClockMs;
        Forms::Application->DispatchInput(event);
    }
    void Move(int x, int y) { Input(Screens::TInputKind::MouseMove, x, y); }
    void Down(int x, int y, Screens::TInputButton b = Screens::TInputButton::Left) { Input(Screens::TInputKind::MouseDown, x, y, b); }
    void Up(int x, int y, Screens::TInputButton b = Screens::TInputButton::Left) { Input(Screens::TInputKind::MouseUp, x, y, b); }
    void Click(int x, int y) {
        Move(x, y);
        Down(x, y);
        Up(x, y);
    }
    void Key(char32_t ch, bool alt) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::Key;
        event.Window = Form->WindowId();
        event.Char = ch;
        event.Modifiers = alt ? Screens::ModAlt : 0;
        Forms::Application->DispatchInput(event);
    }
    // A key going down or up, as a screen reports it (a key down that types sends Key after it).
    void KeyStroke(Screens::TInputKind kind, unsigned virtualKey, unsigned modifiers = 0) {
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Window = Form->WindowId();
        event.VirtualKey = virtualKey;
        event.Modifiers = modifiers;
        Forms::Application->DispatchInput(event);
    }
    void LeaveWindow() {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::MouseLeave;
        event.Window = Form->WindowId();
        Forms::Application->DispatchInput(event);
    }
    // What the screen shows of the form.
    const Graphics::TPixelImage& Shown() const { return *Headless->WindowImage(Form->WindowId()); }

    Screens::THeadlessScreen* Headless = nullptr;
    std::unique_ptr<Forms::TForm> Form;
    // Time given to pointer events sent through Input. Nothing here advances it, so a test that
    // needs time between two presses has to raise it itself.
    std::uint32_t ClockMs = 1000;
};

}  // namespace Testing
