// An entry driven by an event script, as `--events=FILE` runs one: typed text, keys with Shift
// and Ctrl held between their keydown and keyup, and the clipboard set by the script.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/Edit.h"

namespace {

TEST(EditScript, ScriptsTypeHoldModifiersAndFillTheClipboard) {
    const std::string path = ::testing::TempDir() + "edit_script.txt";
    std::ofstream(path) << "click 20 15\n"
                           "type Hello, w\xC3\xB6rld\n"
                           "keydown shift\nkeydown home\nkeyup home\nkeyup shift\n"
                           "keydown ctrl\nkeydown x\nkeyup x\nkeyup ctrl\n"
                           "clipboard  from the script\n"
                           "keydown ctrl\nkeydown v\nkeyup v\nkeyup ctrl\n"
                           "keydown left\nkeyup left\n"
                           "quit\n";
    Forms::TForm* main = nullptr;
    Forms::Application->CreateForm(main);
    const std::unique_ptr<Forms::TForm> owned(main);
    main->SetBounds(10, 10, 200, 60);
    auto* edit = new Stdctrls::TEdit(main);
    edit->SetParent(main);
    edit->SetBounds(10, 5, 150, 21);
    Forms::Application->Initialize(std::vector<std::string>{"--events=" + path});
    auto screen = std::make_unique<Screens::THeadlessScreen>();
    Screens::THeadlessScreen* headless = screen.get();
    Forms::Application->SetScreenBackend(std::move(screen));
    Forms::Application->Run();
    // The cut took the whole typed line, Shift held; the paste put in the clipboard's text, its
    // leading space kept; Left, Shift no longer held, only moved the caret.
    EXPECT_EQ(edit->Text(), " from the script");
    EXPECT_EQ(headless->ClipboardText(), " from the script");
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(edit->CaretOffset(), 15);
    Forms::Application->Initialize(std::vector<std::string>{"--screen=headless"});
}

}  // namespace
