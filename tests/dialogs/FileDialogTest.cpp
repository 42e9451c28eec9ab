// The open and save dialogs on a temporary folder, driven by event scripts the way users drive
// them: typing, Tab completion, Enter into folders and onto files, the list by keys, the filter's
// button, Escape and the window's close, and the refusals and questions before a file is taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/DialogTestSupport.h"
#include "dialogs/TemporaryFolder.h"
#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/Writer.h"
#include "vcl/dialogs/OpenDialog.h"
#include "vcl/dialogs/SaveDialog.h"

namespace {

using namespace Dialogs;

// The dialog's parts, in its client coordinates.
constexpr const char* ClickPath = "click 100 255\n";
constexpr const char* ClickList = "click 100 100\n";
// One click goes from the first filter to the second, as the FilterIndex of 2 in a later test
// shows.
constexpr const char* ClickFilter = "click 200 288\n";

// Turns a text into one key line for each character, so "ab" becomes "key a" and "key b". The
// characters then arrive as single keystrokes.
std::string Typed(const std::string& text) {
    std::string lines;
    for (char c : text) lines += std::string("key ") + c + "\n";
    return lines;
}

// Each test gets its own temporary folder, so a file that one test leaves behind cannot change
// what another completes or lists.
struct TFileDialogFixture : Testing::TDialogFixture {
    Testing::TTemporaryFolder Folder;

    // Runs the dialog over the script; the file chosen relative to the folder, or "(cancelled)".
    std::string Choose(TOpenDialog& dialog, const std::string& script) {
        // Stays false if Execute is never reached, so a dialog that did not open also reads as
        // cancelled.
        bool chosen = false;
        Opener.Action = [&] { chosen = dialog.Execute(); };
        OpenAndRun(script);
        if (!chosen) return "(cancelled)";
        const std::string& name = dialog.FileName();
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for the prefix. The added 1 drops the slash, so the folder's path with "/sub/d.png"
        // gives "sub/d.png"; a name outside the folder comes back whole.
        return name.rfind(Folder.Path + "/", 0) == 0 ? name.substr(Folder.Path.size() + 1) : name;
    }
};

TEST_F(TFileDialogFixture, WhatTheUserTypesAndPicksIsTheFileChosen) {
    struct Case {
        const char* What;
        bool Saving;
        TOpenOptions Options;
        const char* DefaultExt;
        std::string Script;
        std::string Expected;
    };
    // Some keys answer a second window and not the dialog. Where the file must exist, the first
    // Enter is refused, the second closes the message and Escape then cancels the dialog. Where
    // saving asks first, Enter brings the question, Escape answers No, the next Enter asks again
    // and the last one answers Yes. In the filter's case End goes to the last entry and Up to the
    // one before it, c.txt.
    const Case cases[] = {
        {"Tab completes, Enter enters a folder and then takes a file", false, {}, "",
         "key s\ntab\nkeydown enter\nkey d\ntab\nkeydown enter\n", "sub/d.png"},
        {"Backspace takes back a typed character", false, {}, "", "key a\nkey x\nkeydown backspace\ntab\nkeydown enter\n",
         "a.png"},
        {"a whole path typed", false, {}, "", Typed(Folder.Path + "/sub/d.png") + "keydown enter\n", "sub/d.png"},
        {"Escape cancels", false, {}, "", "key a\nkeydown escape\n", "(cancelled)"},
        {"the window's close cancels", false, {}, "", "close\n", "(cancelled)"},
        {"the list by keys, down to the name of odd bytes", false, {}, "",
         "tab\nkeydown down\nkeydown down\nkeydown down\nkeydown down\nkeydown down\nkeydown enter\n",
         "odd\x01\xff.png"},
        {"'..' in the list goes up", false, {}, "",
         "key s\ntab\nkeydown enter\ntab\nkeydown home\nkeydown enter\n" + std::string(ClickPath) +
             "key a\ntab\nkeydown enter\n",
         "a.png"},
        {"the filter's button shows the other files", false, {}, "",
         std::string(ClickFilter) + ClickList + "keydown end\nkeydown up\nkeydown enter\n", "c.txt"},
        {"a missing file is refused when it must exist", false, {ofFileMustExist}, "",
         "key n\nkeydown enter\nkeydown enter\nkeydown escape\n", "(cancelled)"},
        {"and taken when it need not", false, {}, "", "key n\nkeydown enter\n", "n"},
        {"a file's folder must exist", true, {}, "", "key x\nkey /\nkey n\nkeydown enter\nkeydown enter\nclose\n",
         "(cancelled)"},
        {"saving over a file asks first: No, then Yes", true, {ofOverwritePrompt}, "",
         "key a\ntab\nkeydown enter\nkeydown escape\nkeydown enter\nkeydown enter\n", "a.png"},
        {"saving over a file without the question", true, {}, "", "key a\ntab\nkeydown enter\n", "a.png"},
        {"the default extension is added to a new name", true, {}, "png", "key n\nkey e\nkey w\nkeydown enter\n",
         "new.png"},
    };
    for (const Case& c : cases) {
        // Both kinds are held as a TOpenDialog, so Choose runs them alike and Saving alone decides
        // which rules apply.
        std::unique_ptr<TOpenDialog> dialog = c.Saving ? std::make_unique<TSaveDialog>(nullptr)
                                                       : std::make_unique<TOpenDialog>(nullptr);
        // Names and patterns alternate between the bars, and a semicolon separates the patterns of
        // one name: "Pictures" takes two patterns and "All" takes everything.
        dialog->SetFilter("Pictures|*.png;*.bmp|All|*");
        dialog->SetInitialDir(Folder.Path);
        dialog->SetOptions(c.Options);
        dialog->SetDefaultExt(c.DefaultExt);
        EXPECT_EQ(Choose(*dialog, c.Script), c.Expected) << c.What;
        // The one window left is the main form. A message or question still open would be counted
        // here too.
        EXPECT_EQ(Headless->Windows().size(), 1u) << c.What << ": no dialog window stays";
    }
}

TEST_F(TFileDialogFixture, TheFilterChosenLastAndTheFileNameStartTheNextRun) {
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("Pictures|*.png;*.bmp|All|*");
    dialog.SetInitialDir(Folder.Path);
    // The filter's button comes first because c.txt does not match the picture patterns. The click
    // on the path entry then brings the keys back to it.
    EXPECT_EQ(Choose(dialog, std::string(ClickFilter) + ClickPath + "key c\ntab\nkeydown enter\n"), "c.txt");
    // Filters are counted from 1, so the second of the two is 2.
    EXPECT_EQ(dialog.FilterIndex(), 2);
    // FileName's folder is where it starts once InitialDir is not set; its name is in the entry.
    dialog.SetInitialDir("");
    dialog.SetFileName(Folder.Path + "/sub/d.png");
    // Enter alone is enough, as the entry already holds d.png. This also shows that neither the
    // folder nor the name of the run before is used again.
    EXPECT_EQ(Choose(dialog, "keydown enter\n"), "sub/d.png");
}

TEST_F(TFileDialogFixture, WhatCannotBeReadIsRefusedBeforeAnythingShows) {
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("All|*");
    // Three parts leave "All" without a pattern. The setter throws before it changes anything, so
    // the earlier filter is still there on the next line.
    EXPECT_THROW(dialog.SetFilter("Pictures|*.png|All"), Sysutils::EInvalidOperation);
    EXPECT_EQ(dialog.Filter(), "All|*");
    // Setting a folder that does not exist is accepted; it is Execute that refuses it.
    dialog.SetInitialDir(Folder.Path + "/missing");
    // Execute is called directly and without a script, since it must throw before any window opens
    // that would wait for keys.
    EXPECT_THROW(dialog.Execute(), Sysutils::EFOpenError);
    EXPECT_EQ(Headless->Windows().size(), 1u);
    // A modal form left registered after the exception would keep the main form from taking input.
    EXPECT_EQ(Forms::Application->ModalForm(), nullptr);
}

// Uses no dialog fixture, because the form is only read and written as text and never shown.
TEST(FileDialogForms, AFormFileKeepsTheDialogsSettingsAndRefusesABrokenFilter) {
    const std::string text = "object Form1: TForm\n  object Open1: TOpenDialog\n    DefaultExt = 'png'\n"
                             "    Filter = 'Pictures|*.png;*.bmp|All|*'\n    FilterIndex = 2\n"
                             "    Options = [ofOverwritePrompt, ofFileMustExist]\n  end\nend\n";
    Forms::TForm form(nullptr);
    form.SetName("Form1");
    // The root object's properties go into the form that is passed in, while Open1 is created by
    // its class name and then found by its component name.
    Classes::ReadRootComponent(Classes::ParseTextForm(text), &form);
    auto* dialog = dynamic_cast<TOpenDialog*>(form.FindComponent("Open1"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Filter(), "Pictures|*.png;*.bmp|All|*");
    EXPECT_EQ(dialog->FilterIndex(), 2);
    EXPECT_EQ(dialog->Options(), (TOpenOptions{ofOverwritePrompt, ofFileMustExist}));
    const std::string written = Classes::ComponentToText(&form);
    EXPECT_NE(written.find("Options = [ofOverwritePrompt, ofFileMustExist]"), std::string::npos) << written;
    // The text read above sets no title, so the property keeps its default and must not turn up in
    // what is written.
    EXPECT_EQ(written.find("Title"), std::string::npos) << "defaults are not stored: " << written;

    // A second form is used, as the first already has a component named Open1.
    Forms::TForm broken(nullptr);
    broken.SetName("Form1");
    // The filter has a name but no bar and no pattern, the same kind of mistake that the setter
    // refuses.
    const std::string bad = "object Form1: TForm\n  object Open1: TOpenDialog\n    Filter = 'Pictures'\n  end\nend\n";
    try {
        Classes::ReadRootComponent(Classes::ParseTextForm(bad), &broken);
        // Reached only when nothing was thrown; without it the test would pass in silence.
        ADD_FAILURE() << "a broken filter was read";
    } catch (const Sysutils::Exception& error) {
        // The message has to name both the property and its value, so that whoever wrote the form
        // file can find the place. This is why the exception is caught here and not just expected.
        EXPECT_NE(error.Message().find("Filter"), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find("'Pictures'"), std::string::npos) << error.Message();
    }
}

}  // namespace
