// Message boxes: the button Enter and Escape click for each set of buttons, the window's close,
// and the form's layout for short and long texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/DialogTestSupport.h"
#include "vcl/dialogs/MessageDialogs.h"
#include "vcl/dialogs/MessageForm.h"

namespace {

using namespace Dialogs;
using Controls::TModalResult;

// Ask only stores what the opener will do; the box appears when a script sets the opener off. The
// script then has to end the box, because MessageDlg returns, and Results grows, only after that.
struct TMessageDialogFixture : Testing::TDialogFixture {
    std::vector<TModalResult> Results;
    void Ask(TMsgDlgButtons buttons) {
        // The buttons are captured by value because the action runs after Ask has returned, when a
        // reference to its parameter would dangle.
        Opener.Action = [this, buttons] { Results.push_back(MessageDlg("Go on?", mtConfirmation, buttons)); };
    }
};

TEST_F(TMessageDialogFixture, EnterAndEscapeClickTheButtonsThatStandForYesAndNo) {
    struct Case {
        const char* What;
        TMsgDlgButtons Buttons;
        const char* Script;
        TModalResult Expected;
    };
    const Case cases[] = {
        {"OK alone: Enter", {mbOK}, "keydown enter\n", Controls::mrOk},
        {"OK alone: Escape", {mbOK}, "keydown escape\n", Controls::mrOk},
        {"OK alone: the window's close", {mbOK}, "close\n", Controls::mrCancel},
        {"OK and Cancel: Escape", {mbOK, mbCancel}, "keydown escape\n", Controls::mrCancel},
        {"Yes and No: Enter", {mbYes, mbNo}, "keydown enter\n", Controls::mrYes},
        {"Yes and No: Escape", {mbYes, mbNo}, "keydown escape\n", Controls::mrNo},
        {"Yes and No: N", {mbYes, mbNo}, "key n\n", Controls::mrNo},
        {"Yes, No and Cancel: Escape", {mbYes, mbNo, mbCancel}, "keydown escape\n", Controls::mrCancel},
        {"Abort, Retry, Ignore: Enter", {mbAbort, mbRetry, mbIgnore}, "keydown enter\n", Controls::mrRetry},
        {"Abort, Retry, Ignore: Escape clicks nothing", {mbAbort, mbRetry, mbIgnore}, "keydown escape\nkey i\n",
         Controls::mrIgnore},
        {"none asked: OK", {}, "keydown enter\n", Controls::mrOk},
    };
    for (const Case& c : cases) {
        // Starting empty lets the comparison below demand exactly one result, so a box that never
        // returned, or returned twice, fails as well.
        Results.clear();
        Ask(c.Buttons);
        OpenAndRun(c.Script);
        EXPECT_EQ(Results, std::vector<TModalResult>{c.Expected}) << c.What;
        EXPECT_EQ(Headless->Windows().size(), 1u) << c.What << ": the box's window is gone";
    }
}

TEST_F(TMessageDialogFixture, ShowMessageReturnsOnceItsBoxIsClosedAndNotBefore) {
    int returned = 0;
    Opener.Action = [&] {
        ShowMessage("Saved.");
        ++returned;
    };
    // The click sets off the opener and nothing in the script answers the box, so the count can
    // only reach 1 if the end of the script closes it.
    Script.Run(Screens::ParseEventScript("click 20 20\n"), "test.events");
    EXPECT_EQ(returned, 1) << "the script running out cancels the box";
    bool stillOpen = false;
    Opener.Action = [&] {
        ShowMessage("Saved.");
        ++returned;
    };
    // While the box is up, the main form's button is not clicked again.
    OpenAndRun("wait 600\nclick 20 20\nkeydown enter\n");
    stillOpen = returned == 1;
    EXPECT_FALSE(stillOpen);
    // The first box left the count at 1 and Enter closes the second. A higher count would mean
    // that the click during the wait had opened another box.
    EXPECT_EQ(returned, 2);
}

TEST(MessageForm, ShortTextsKeepOneLineAndLongOnesWrapWithTheButtonsCentredBelow) {
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word ";
    // The third text is 100 letters, a space and 499 letters, so it holds words too long for a
    // line, where wrapping between words is not enough to keep the form narrow.
    for (const std::string& text : {std::string("Saved."), words, std::string(600, 'w').replace(100, 1, " ")}) {
        TMessageForm form(nullptr, text, "Note", {mbYes, mbNo, mbCancel});
        const Types::TRect message = form.Message()->BoundsRect();
        EXPECT_LE(form.Width(), 420 + 24) << text.size();
        // Stops here on a wrong count, because front() and back() below need a list that is not
        // empty.
        ASSERT_EQ(form.Buttons().size(), 3u);
        const int rowLeft = form.Buttons().front()->Left();
        const int rowRight = form.Buttons().back()->BoundsRect().Right;
        // The space left of the row must equal the space right of it; one pixel is allowed for an
        // odd remainder that cannot be halved.
        EXPECT_NEAR(rowLeft, form.Width() - rowRight, 1) << "the row is centred";
        for (const Stdctrls::TButton* button : form.Buttons()) {
            EXPECT_GE(button->Top(), message.Bottom) << text.size();
            EXPECT_LE(button->BoundsRect().Bottom, form.Height()) << text.size();
        }
        if (text == words) {
            EXPECT_TRUE(form.Message()->WordWrap());
            EXPECT_GT(message.Height(), 2 * 13) << "several lines";
        }
    }
}

}  // namespace
