// The controls demo's window as the program makes it: every control read from its form file, laid
// out with no sibling over another and nothing cut off by its parent, and driven by an event script
// as a user drives it: an accelerator focuses the entry, Enter presses the default button.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "ControlsForm.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

class TControlsFixture : public ::testing::Test {
protected:
    ~TControlsFixture() override {
        delete ControlsForm;
        ControlsForm = nullptr;
        Forms::Application->Initialize(std::vector<std::string>{"--screen=headless"});
    }
    // Runs the window under a script as `--events=FILE` does; the script ends with quit.
    void Run(const std::string& script) {
        const std::string path = ::testing::TempDir() + "controls_demo.events";
        std::ofstream(path) << script << "quit\n";
        Forms::Application->Initialize(std::vector<std::string>{"--events=" + path});
        Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
        Forms::Application->CreateForm(ControlsForm);
        ASSERT_EQ(Forms::Application->Run(), 0);
    }
    // Siblings shown side by side must not overlap nor leave their parent's client area; the
    // scroll box's children are meant to run past it.
    static void ExpectLaidOut(const Controls::TWinControl& parent) {
        const Types::TRect client = parent.ClientRect();
        for (int i = 0; i < parent.ControlCount(); ++i) {
            const Controls::TControl* a = parent.Controls(i);
            if (!a->Visible()) continue;
            const Types::TRect ra = a->BoundsRect();
            if (&parent != ControlsForm->Folders) {
                EXPECT_TRUE(ra.Left >= client.Left && ra.Top >= client.Top && ra.Right <= client.Right &&
                            ra.Bottom <= client.Bottom)
                    << a->Name() << " leaves " << parent.Name();
                for (int j = i + 1; j < parent.ControlCount(); ++j) {
                    const Controls::TControl* b = parent.Controls(j);
                    const Types::TRect rb = b->BoundsRect();
                    const bool apart = ra.Right <= rb.Left || rb.Right <= ra.Left || ra.Bottom <= rb.Top ||
                                       rb.Bottom <= ra.Top;
                    EXPECT_TRUE(!b->Visible() || apart) << a->Name() << " overlaps " << b->Name();
                }
            }
            if (const auto* child = dynamic_cast<const Controls::TWinControl*>(a)) ExpectLaidOut(*child);
        }
    }
};

TEST_F(TControlsFixture, EveryControlIsReadAndLaidOutWithNoneOverAnother) {
    Run("");
    TControlsForm& form = *ControlsForm;
    EXPECT_TRUE(form.Ok->Default());
    EXPECT_TRUE(form.Cancel->Cancel());
    EXPECT_EQ(form.Sync->State(), Stdctrls::cbGrayed);
    EXPECT_TRUE(form.Toolbar->Checked());
    EXPECT_EQ(form.Recent->ItemIndex(), 1);
    EXPECT_EQ(form.Theme->ItemIndex(), 1);
    EXPECT_EQ(form.Pages->PageCount(), 2);
    EXPECT_EQ(form.Pages->ActivePage(), form.General);
    EXPECT_EQ(static_cast<int>(form.Sections->VisibleNodes().size()), form.Sections->Items()->Count())
        << "every node expanded";
    EXPECT_TRUE(form.Folders->VertScrollBar()->Visible()) << "its children run past it";
    EXPECT_EQ(form.Apply->Parent(), form.Actions);
    EXPECT_EQ(form.Ok->Parent(), form.Dismiss);
    ExpectLaidOut(form);
}

TEST_F(TControlsFixture, AnAcceleratorFocusesTheEntryAndEnterPressesTheDefaultButton) {
    Run("key alt+n\ntype Laptop\n");
    EXPECT_EQ(ControlsForm->Focus().Focused(), ControlsForm->NameEdit);
    EXPECT_EQ(ControlsForm->NameEdit->Text(), "Laptop") << "the text was selected as the entry took the focus";
    delete ControlsForm;
    ControlsForm = nullptr;
    Run("key alt+r\nkeydown down\nkeyup down\nkeydown return\nkeyup return\n");
    EXPECT_EQ(ControlsForm->Recent->ItemIndex(), 2) << "Alt+R focused the list";
    EXPECT_EQ(ControlsForm->ModalResult(), Controls::mrOk);
    delete ControlsForm;
    ControlsForm = nullptr;
    Run("keydown escape\nkeyup escape\n");
    EXPECT_EQ(ControlsForm->ModalResult(), Controls::mrCancel);
}

}  // namespace
