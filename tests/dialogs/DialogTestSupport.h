// What the dialog tests share: a main form on a fresh headless screen whose button runs the test's
// action (showing a dialog modally), and an event script runner whose clock goes on between scripts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "vcl/forms/Application.h"
#include "vcl/forms/EventScriptRunner.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/EventScript.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/Button.h"

namespace Testing {

// The main form's button, at (10, 10) to (85, 35), runs Action when clicked.
struct TOpener : System::TObject {
    std::function<void()> Action;
    void Click(System::TObject*) {
        if (Action) Action();
    }
};

class TDialogFixture : public ::testing::Test {
protected:
    TDialogFixture() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        Forms::Application->CreateForm(Main);
        Main->SetBounds(100, 50, 500, 400);
        auto* button = new Stdctrls::TButton(Main);
        button->SetParent(Main);
        button->SetBounds(10, 10, 75, 25);
        button->OnClick = System::TNotifyEvent(&Opener, &TOpener::Click);
        Main->Show();
        Forms::Application->PaintPendingForms();
    }
    ~TDialogFixture() override {
        delete Main;
        Controls::SetCaptureControl(nullptr);
    }

    // Clicks the main form's button, then runs the script's lines in the dialog it opens.
    void OpenAndRun(const std::string& script) {
        Script.Run(Screens::ParseEventScript("click 20 20\n" + script + "wait 600\n"), "test.events");
    }

    Screens::THeadlessScreen* Headless = nullptr;
    Forms::TForm* Main = nullptr;
    TOpener Opener;
    Forms::TEventScriptRunner Script{*Forms::Application};
};

}  // namespace Testing
