// The design model: every change is one step that undo takes back to the very bytes the form had,
// redo brings back, and a bad value or text leaves the form as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "DesignModel.h"
#include "rtl/Exception.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/Button.h"

namespace {

using Designer::TDesignModel;
using Designer::TFormFile;

// Works a design model over this small form, written to a temporary file, and judges each change
// by the bytes the model would save. It has a bound event and a button nested in a panel, so
// events and containers go through undo and paste as well. A change adds a step, and Undo and Redo
// put a whole state back by reading the form again. Component pointers taken before either call
// are therefore stale, and the tests look components up by name afterwards.
const char* const FormText =
    "object MainForm: TMainForm\n"
    "  Left = 10\n  Top = 20\n  Caption = 'Main'\n  ClientHeight = 200\n  ClientWidth = 300\n"
    "  object OkButton: TButton\n    Left = 16\n    Top = 16\n    Width = 75\n    Height = 25\n"
    "    Caption = 'OK'\n    TabOrder = 0\n    OnClick = OkButtonClick\n  end\n"
    "  object Holder: TPanel\n    Left = 16\n    Top = 64\n    Width = 160\n    Height = 80\n    TabOrder = 1\n"
    "    object Inner: TButton\n      Left = 8\n      Top = 8\n      Width = 75\n      Height = 25\n"
    "      Caption = 'Inner'\n      TabOrder = 0\n    end\n  end\n"
    "end\n";

class DesignModelTest : public ::testing::Test {
protected:
    DesignModelTest() {
        Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the model opens the file.
        std::ofstream(Path) << FormText;
        Model = std::make_unique<TDesignModel>(TFormFile::OpenForDesign(Path));
        // Taken from the model and not from FormText, so the tests compare the model's output with
        // its own earlier output.
        Original = Text();
    }
    ~DesignModelTest() override { std::filesystem::remove(Path); }

    std::string Text() const {
        const std::vector<std::uint8_t> bytes = Model->File().Bytes();
        return {bytes.begin(), bytes.end()};
    }
    // The name must exist, as the pointer is not checked. The reference holds only until the next
    // Undo or Redo.
    Classes::TComponent& Named(const std::string& name) { return *Model->FindComponent(name); }
    Controls::TControl& Control(const std::string& name) { return dynamic_cast<Controls::TControl&>(Named(name)); }

    const std::string Path = ::testing::TempDir() + "design_model_form.dfm";
    std::unique_ptr<TDesignModel> Model;
    std::string Original;
};

struct TChangeCase {
    const char* What;
    // Gets the model and finds its components itself, because the Undo calls of the case before
    // have replaced them.
    std::function<void(TDesignModel&)> Change;
};

TEST_F(DesignModelTest, UndoRestoresTheBytesAndRedoTheChange) {
    // The cases share one model, so each must leave the form as it found it.
    const TChangeCase cases[] = {
        {"bounds", [](TDesignModel& m) {
             m.SetBounds({{dynamic_cast<Controls::TControl*>(m.FindComponent("OkButton")), Types::Bounds(40, 48, 90, 30)}});
         }},
        {"a caption", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("OkButton"), "Caption", "Go"); }},
        {"a nested value", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("Inner"), "Font.Style", "[fsBold]"); }},
        {"the form's own", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("MainForm"), "Caption", "Other"); }},
        {"an event bound", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("Inner"), "OnClick", "InnerClick"); }},
        {"an event unbound", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("OkButton"), "OnClick", ""); }},
        {"a placement", [](TDesignModel& m) { m.Place("TButton", nullptr, nullptr); }},
        {"a deletion", [](TDesignModel& m) {
             m.Select({m.FindComponent("OkButton")});
             m.DeleteSelection();
         }},
        {"a container's deletion", [](TDesignModel& m) {
             // Holder takes Inner with it, so one undo has to bring back both the panel and its
             // child.
             m.Select({m.FindComponent("Holder")});
             m.DeleteSelection();
         }},
        {"a paste", [](TDesignModel& m) {
             m.Select({m.FindComponent("OkButton")});
             m.Paste(m.SelectionText());
         }},
        {"a tab order", [](TDesignModel& m) {
             // Holder has tab order 1 and OkButton 0 in the form; listing them the other way round
             // makes this a real change.
             m.SetTabOrder({dynamic_cast<Controls::TControl*>(m.FindComponent("Holder")),
                            dynamic_cast<Controls::TControl*>(m.FindComponent("OkButton"))});
         }},
    };
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.What);
        c.Change(*Model);
        const std::string changed = Text();
        // Without this a change that did nothing would pass the undo check below.
        EXPECT_NE(changed, Original);
        EXPECT_TRUE(Model->Modified());
        Model->Undo();
        EXPECT_EQ(Text(), Original);
        EXPECT_FALSE(Model->Modified());
        Model->Redo();
        EXPECT_EQ(Text(), changed);
        Model->Undo();
        // One Undo per case empties the history, so each change was a single step, and the Select
        // calls in some cases added none.
        EXPECT_FALSE(Model->CanUndo());
    }
}

// Each state holds the whole form: a form of some megabytes keeps fewer of them, never less than one undo.
TEST_F(DesignModelTest, TheHistoryOfALargeFormIsBoundedInBytesAndKeepsOneUndo) {
    const std::size_t stateBytes = std::size_t{4} << 20;
    // The hint alone makes each later state about 4 MiB.
    Model->SetProperty(Named("OkButton"), "Hint", std::string(stateBytes, 'h'));
    const int moves = 24;
    // Each move differs from the last by a pixel. The 24 moves would need some 96 MiB, more than
    // the 64 MiB the limit below allows.
    for (int i = 1; i <= moves; ++i) Model->SetBounds({{&Control("OkButton"), Types::Bounds(16 + i, 16, 75, 25)}});
    int undone = 0;
    while (Model->CanUndo()) {
        Model->Undo();
        ++undone;
    }
    EXPECT_GE(undone, 1);
    // 64 MiB at 4 MiB a state gives at most 16 undos.
    EXPECT_LE(undone, static_cast<int>((std::size_t{64} << 20) / stateBytes));
    // Each undo reads the form again: the button is found anew.
    EXPECT_GT(Control("OkButton").Left(), 16) << "the oldest states went first";
}

TEST_F(DesignModelTest, ABadValueOrTextAppliesNothing) {
    // The last case pastes a good object before a bad one: A must not stay behind when B fails, so
    // a paste goes in whole or not at all.
    const TChangeCase cases[] = {
        {"a number", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("OkButton"), "Left", "left"); }},
        {"an enumeration", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("OkButton"), "Visible", "Maybe"); }},
        {"no such property", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("OkButton"), "Colour", "clRed"); }},
        {"a handler's name", [](TDesignModel& m) { m.SetProperty(*m.FindComponent("OkButton"), "OnClick", "no name"); }},
        {"an unknown class", [](TDesignModel& m) { m.Place("TNoSuchButton", nullptr, nullptr); }},
        {"text that is no form", [](TDesignModel& m) { m.Paste("hello, editor"); }},
        {"a pasted class unknown", [](TDesignModel& m) { m.Paste("object A: TNoSuchButton\nend\n"); }},
        {"a pasted bad value after a good object",
         [](TDesignModel& m) { m.Paste("object A: TButton\n  Left = 1\nend\nobject B: TButton\n  Left = 'x'\nend\n"); }},
    };
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_THROW(c.Change(*Model), Sysutils::Exception);
        EXPECT_EQ(Text(), Original);
        EXPECT_FALSE(Model->CanUndo());
        EXPECT_FALSE(Model->Modified());
        // OkButton, Holder and Inner: the form counts the nested button as its own too.
        EXPECT_EQ(Model->Form().ComponentCount(), 3);
    }
}

TEST_F(DesignModelTest, PastedComponentsAreRenamedShiftedAndKeepTheirEvents) {
    Model->Select({&Named("OkButton")});
    const std::string text = Model->SelectionText();
    // rfind from position 0 finds the text only at the very start, so this checks how the copied
    // text begins.
    EXPECT_EQ(text.rfind("object OkButton: TButton\n", 0), 0u) << text;
    EXPECT_NE(text.find("OnClick = OkButtonClick"), std::string::npos);
    Model->Paste(text);
    ASSERT_EQ(Model->Selection().size(), 1u);
    const auto* copy = dynamic_cast<Controls::TControl*>(Model->Selection()[0]);
    // OkButton is still on the form, so the copy gets a free name made from its class.
    EXPECT_EQ(copy->Name(), "Button1");
    // The original stands at 16,16 and the copy 8 further each way, with the size unchanged.
    EXPECT_EQ(copy->BoundsRect(), Types::Bounds(24, 24, 75, 25));
    // The handler keeps its name although the component does not, so both buttons now share
    // OkButtonClick.
    EXPECT_EQ(Model->EventHandler(*copy, "OnClick"), "OkButtonClick");
    EXPECT_TRUE(copy->ComponentState().Contains(Classes::csDesigning));
}

TEST_F(DesignModelTest, SelectionFollowsUndoByNameAndObserversHearOfChanges) {
    std::vector<Designer::TDesignChange> heard;
    const int key = Model->Observe([&](Designer::TDesignChange change) { heard.push_back(change); });
    Model->Select({&Named("Inner")});
    Model->SetProperty(Named("Inner"), "Caption", "Renamed");
    Model->Undo();
    ASSERT_EQ(Model->Selection().size(), 1u);
    // Named finds the component in the form as read again, so the selection holds the new object
    // and not the one from before the undo.
    EXPECT_EQ(Model->Selection()[0], &Named("Inner"));
    EXPECT_EQ(Control("Inner").Caption(), "Inner");
    using enum Designer::TDesignChange;
    // Select and SetProperty tell one change each. Undo tells three: Replacing first, then Form,
    // then Selection.
    EXPECT_EQ(heard, (std::vector<Designer::TDesignChange>{Selection, Property, Replacing, Form, Selection}));
    Model->StopObserving(key);
    Model->Redo();
    // Redo changes the form again, but the stopped observer hears nothing more.
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(DesignModelTest, SavingClearsTheMarkAndWritesTheFileAsEditWould) {
    Model->SetProperty(Named("OkButton"), "Caption", "Go");
    const std::string saved = ::testing::TempDir() + "design_model_saved.dfm";
    Model->SaveAs(saved);
    EXPECT_FALSE(Model->Modified());
    // Binary, so that line ends are compared as they were written.
    std::ifstream in(saved, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, Text());
    EXPECT_NE(written.find("Caption = 'Go'"), std::string::npos);
    Model->Undo();
    // The mark follows the saved state, not the number of steps: undoing past the save sets it,
    // and redoing back to the saved state clears it.
    EXPECT_TRUE(Model->Modified());
    Model->Redo();
    EXPECT_FALSE(Model->Modified());
    std::filesystem::remove(saved);
}

}  // namespace
