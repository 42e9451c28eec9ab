// Modal forms driven the way users drive them: an event script clicks the main form's button,
// whose OnClick shows a dialog modally, and the lines that follow reach the dialog from inside its
// loop: Enter and Escape for the default and cancel buttons, the window's close, clicks and Tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/EventScriptRunner.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/EventScript.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/Button.h"

namespace {

using Controls::TModalResult;
using Stdctrls::TButton;

class TModalFixture;

// What the forms' events tell the test.
struct THandlers : System::TObject {
    TModalFixture* Fixture = nullptr;
    void OpenDialog(System::TObject*);
    void DialogShown(System::TObject*);
};

class TModalFixture : public ::testing::Test {
protected:
    friend struct THandlers;
    TModalFixture() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        // A test before may have ended the application's loop: a run of it clears that, as it
        // does for a program.
        if (Forms::Application->Terminated()) Forms::Application->Run();
        Forms::Application->CreateForm(Main);
        Main->SetBounds(100, 50, 300, 200);
        Open = Button(Main, "&Open", 10, 10, Controls::mrNone);
        Handlers.Fixture = this;
        Open->OnClick = System::TNotifyEvent(&Handlers, &THandlers::OpenDialog);
        Dialog = new Forms::TForm(Main);
        Dialog->SetCaption("Question");
        Dialog->SetBounds(150, 80, 270, 60);
        Ok = Button(Dialog, "OK", 10, 20, Controls::mrOk);
        Ok->SetDefault(true);
        Cancel = Button(Dialog, "Cancel", 95, 20, Controls::mrCancel);
        Cancel->SetCancel(true);
        Yes = Button(Dialog, "&Yes", 180, 20, Controls::mrYes);
        Main->Show();
        Forms::Application->PaintPendingForms();
    }
    ~TModalFixture() override {
        delete Main;
        Controls::SetCaptureControl(nullptr);
    }

    static TButton* Button(Forms::TForm* form, const char* caption, int left, int top, TModalResult result) {
        auto* button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(left, top, 75, 25);
        button->SetCaption(caption);
        button->SetModalResult(result);
        return button;
    }


    // One runner, whose clock goes on from script to script: clicks of two scripts are no double click.
    void Run(const std::string& script) {
        Script.Run(Screens::ParseEventScript(script + "wait 600\n"), "test.events");
    }

    THandlers Handlers;
    Forms::TEventScriptRunner Script{*Forms::Application};
    Screens::THeadlessScreen* Headless = nullptr;
    Forms::TForm* Main = nullptr;
    Forms::TForm* Dialog = nullptr;
    TButton* Open = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    TButton* Yes = nullptr;
    int Opened = 0;
    std::vector<TModalResult> Results;
    Screens::TWindowId OwnerWhileShown = 0;
    int WindowsWhileShown = 0;
};

void THandlers::OpenDialog(System::TObject*) {
    ++Fixture->Opened;
    Fixture->Results.push_back(Fixture->Dialog->ShowModal());
}

void THandlers::DialogShown(System::TObject*) {
    const Screens::TWindowSettings* settings = Fixture->Headless->Settings(Fixture->Dialog->WindowId());
    Fixture->OwnerWhileShown = settings ? settings->Owner : -1;
    Fixture->WindowsWhileShown = static_cast<int>(Fixture->Headless->Windows().size());
}

// The dialog's buttons, in its client coordinates: OK at 10, Cancel at 95, Yes at 180, all at y 20.
TEST_F(TModalFixture, WhatTheUserDoesInTheDialogIsWhatShowModalAnswers) {
    struct Case {
        const char* What;
        const char* Script;
        TModalResult Expected;
    };
    const Case cases[] = {
        {"Enter clicks the default button", "keydown enter\n", Controls::mrOk},
        {"Escape clicks the cancel button", "keydown escape\n", Controls::mrCancel},
        {"the window's close cancels", "close\n", Controls::mrCancel},
        {"a click on a button gives its result", "click 200 30\n", Controls::mrYes},
        {"its accelerator clicks it", "key alt+y\n", Controls::mrYes},
        {"Enter clicks the focused button, not the default", "tab\ntab\ntab\nkeydown enter\n", Controls::mrYes},
        {"Escape still cancels with another button focused", "tab\ntab\ntab\nkeydown escape\n", Controls::mrCancel},
        {"Space clicks the focused button on release", "tab\ntab\nkeydown space\nkeyup space\n", Controls::mrCancel},
        {"a press dragged off the button does not click", "move 20 30\ndown left\nmove 20 100\nup left\nkeydown enter\n",
         Controls::mrOk},
        {"the script running out cancels", "", Controls::mrCancel},
    };
    for (const Case& c : cases) {
        Results.clear();
        Run(std::string("click 20 20\n") + c.Script);
        ASSERT_EQ(Results.size(), 1u) << c.What;
        EXPECT_EQ(Results[0], c.Expected) << c.What;
        EXPECT_EQ(Dialog->ModalResult(), c.Expected) << c.What;
        EXPECT_FALSE(Dialog->Visible()) << c.What;
        EXPECT_FALSE(Dialog->Modal()) << c.What;
        EXPECT_EQ(Forms::Application->ModalForm(), nullptr) << c.What;
        EXPECT_EQ(Forms::Application->ActiveForm(), Main) << c.What;
    }
}

TEST_F(TModalFixture, TheDialogIsAWindowOfItsOwnOverTheMainOneWhoseInputIsIgnoredMeanwhile) {
    Dialog->OnActivate = System::TNotifyEvent(&Handlers, &THandlers::DialogShown);
    // While the dialog runs: a click on the main form's button, its accelerator and its window's close.
    const Screens::TWindowId mainWindow = Main->WindowId();
    Run("click 20 20\n");
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(OwnerWhileShown, mainWindow);
    EXPECT_EQ(WindowsWhileShown, 2);
    EXPECT_EQ(Headless->Windows().size(), 1u) << "the dialog's window goes when it closes";

    Results.clear();
    Opened = 0;
    Screens::TInputEvent toMain;
    toMain.Window = mainWindow;
    toMain.Kind = Screens::TInputKind::Close;
    Headless->PushEvent(toMain);
    toMain.Kind = Screens::TInputKind::Key;
    toMain.Char = U'O';
    toMain.Modifiers = Screens::ModAlt;
    Headless->PushEvent(toMain);
    Screens::TInputEvent enter;
    enter.Kind = Screens::TInputKind::KeyDown;
    enter.VirtualKey = Messages::VK_RETURN;
    Headless->PushEvent(enter);
    Results.push_back(Dialog->ShowModal());
    EXPECT_EQ(Opened, 0) << "the main form's accelerator was taken while the dialog ran";
    EXPECT_FALSE(Forms::Application->Terminated()) << "the main form's close was taken";
    EXPECT_EQ(Results, std::vector<TModalResult>{Controls::mrOk});
}

struct TCloseGuard : System::TObject {
    int Asked = 0;
    void Close(System::TObject*, Forms::TCloseAction& action) {
        // The first close is refused: the dialog stays up for the next answer.
        if (++Asked == 1) action = Forms::TCloseAction::caNone;
    }
};

TEST_F(TModalFixture, OnCloseCanKeepTheDialogOpenAndQuitEndsItCancelled) {
    TCloseGuard guard;
    Dialog->OnClose = Forms::TCloseEvent(&guard, &TCloseGuard::Close);
    Run("click 20 20\nkeydown escape\nclick 200 30\n");
    EXPECT_EQ(guard.Asked, 2);
    EXPECT_EQ(Results, std::vector<TModalResult>{Controls::mrYes});

    Results.clear();
    Run("click 20 20\nquit\n");
    EXPECT_EQ(Results, std::vector<TModalResult>{Controls::mrCancel});
    EXPECT_TRUE(Forms::Application->Terminated());
    Forms::Application->Run();  // clears the request, as a new run of the loop does
}

// What ends the modal loop from the screen, whatever the dialog: the application asked to quit, and
// the display lost, which ends the program with status 1.
TEST_F(TModalFixture, TheScreenEndingTheProgramEndsTheDialogCancelled) {
    struct TCase {
        const char* What;
        Screens::TInputKind Kind;
        int ExitCode;
    };
    const TCase cases[] = {
        {"quit", Screens::TInputKind::Quit, 0},
        {"the display lost", Screens::TInputKind::DisplayLost, 1},
    };
    for (const TCase& c : cases) {
        Screens::TInputEvent event;
        event.Kind = c.Kind;
        event.Reason = "gone";
        Headless->PushEvent(event);
        EXPECT_EQ(Dialog->ShowModal(), Controls::mrCancel) << c.What;
        EXPECT_TRUE(Forms::Application->Terminated()) << c.What;
        EXPECT_EQ(Forms::Application->ExitCode(), c.ExitCode) << c.What;
        EXPECT_FALSE(Dialog->Visible()) << c.What;
        EXPECT_EQ(Forms::Application->ModalForm(), nullptr) << c.What;
        Forms::Application->SetExitCode(0);
        Forms::Application->Run();  // clears the request, as a new run of the loop does
    }
}

struct TFreeOnClose : System::TObject {
    void Close(System::TObject*, Forms::TCloseAction& action) { action = Forms::TCloseAction::caFree; }
};

TEST_F(TModalFixture, OnCloseCanHaveTheDialogFreedOnceItHasAnswered) {
    TFreeOnClose freer;
    auto* own = new Forms::TForm(nullptr);
    own->OnClose = Forms::TCloseEvent(&freer, &TFreeOnClose::Close);
    const System::TObjectWatch watch(own);
    Forms::TForm* kept = Dialog;
    Dialog = own;
    Run("click 20 20\nclose\n");
    Dialog = kept;
    EXPECT_EQ(Results, std::vector<TModalResult>{Controls::mrCancel});
    Forms::Application->ProcessMessages();
    EXPECT_FALSE(watch.Alive()) << "freed by the loop after ShowModal returned";
}

TEST_F(TModalFixture, AShowingFormCannotGoModal) {
    EXPECT_THROW(Main->ShowModal(), Sysutils::EInvalidOperation);
    EXPECT_TRUE(Main->Visible());
    EXPECT_EQ(Forms::Application->ModalForm(), nullptr);
}

TEST_F(TModalFixture, AButtonGivesItsModalResultToAFormThatIsNotModalWithoutClosingIt) {
    Run("click 20 20\nkeydown enter\n");
    Main->SetModalResult(Controls::mrNone);
    Open->SetModalResult(Controls::mrAbort);
    Open->OnClick = nullptr;
    Run("click 20 20\n");
    EXPECT_EQ(Main->ModalResult(), Controls::mrAbort);
    EXPECT_TRUE(Main->Visible());
}

}  // namespace
