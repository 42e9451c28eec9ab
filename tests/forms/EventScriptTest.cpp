// Event scripts: every command, comments and blank lines, and bad lines reported with their number.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/screen/EventScript.h"

using Screens::ParseEventScript;
using Screens::TInputButton;
using Screens::TScriptCommand;
using TKind = TScriptCommand::TKind;

namespace {

// Parses text that should hold exactly one command. EXPECT_EQ lets the test run on after a wrong
// count, so the empty list is checked before the first element is read; the caller then compares a
// default command instead of reading past the end.
TScriptCommand Only(const std::string& line) {
    const auto commands = ParseEventScript(line);
    EXPECT_EQ(commands.size(), 1u) << line;
    return commands.empty() ? TScriptCommand{} : commands[0];
}

// Gives the message of the conversion error a script raises. Text that parses gives "(no error)",
// which none of the expected messages equals, so a missing error shows as a mismatch. Exceptions
// of another type are not caught here and fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        ParseEventScript(text);
    } catch (const Sysutils::EConvertError& error) {
        return error.Message();
    }
    return "(no error)";
}

}  // namespace

TEST(EventScript, PointerCommandsCarryCoordinatesAndButtons) {
    // Every field is compared for every row, so the rows also pin what a command leaves alone: a
    // move keeps the button at Left, and a button press keeps X and Y at 0.
    struct Case {
        const char* Line;
        TKind Kind;
        int X, Y;
        TInputButton Button;
    };
    // "  MOVE\t1   2  " must give Move at (1, 2): command words ignore case, runs of spaces and
    // tabs separate the words, and blanks at either end do not count.
    const Case cases[] = {
        {"move 10 20", TKind::Move, 10, 20, TInputButton::Left},
        {"move -5 0", TKind::Move, -5, 0, TInputButton::Left},
        {"click 3 4", TKind::Click, 3, 4, TInputButton::Left},
        {"dblclick 7 8", TKind::DblClick, 7, 8, TInputButton::Left},
        {"down left", TKind::Down, 0, 0, TInputButton::Left},
        {"down right", TKind::Down, 0, 0, TInputButton::Right},
        {"up middle", TKind::Up, 0, 0, TInputButton::Middle},
        {"  MOVE\t1   2  ", TKind::Move, 1, 2, TInputButton::Left},
        {"Down Right", TKind::Down, 0, 0, TInputButton::Right},
    };
    for (const Case& c : cases) {
        const TScriptCommand command = Only(c.Line);
        EXPECT_EQ(command.Kind, c.Kind) << c.Line;
        EXPECT_EQ(command.X, c.X) << c.Line;
        EXPECT_EQ(command.Y, c.Y) << c.Line;
        EXPECT_EQ(command.Button, c.Button) << c.Line;
    }
}

TEST(EventScript, AWheelTurnPointsAtWhereItTurnsAndCountsNotches) {
    const TScriptCommand down = Only("wheel 30 40 -3");
    EXPECT_EQ(down.Kind, TKind::Wheel);
    EXPECT_EQ(down.X, 30);
    EXPECT_EQ(down.Y, 40);
    EXPECT_EQ(down.Notches, -3);
    // The word after the notches may be "shift", so a trailing comment has to be cut off before
    // that optional word is looked for.
    EXPECT_EQ(Only("wheel 0 0 1 # away").Notches, 1);
}

TEST(EventScript, KeysTakeOneCharacterWithOptionalAlt) {
    // The character is one whole code point, not a byte: two UTF-8 bytes give U+00E9 and four give
    // U+1F600, and both count as one character.
    struct Case {
        const char* Line;
        char32_t Char;
        bool Alt;
    };
    // "alt+" is a prefix only when a character follows it, so "alt++" is Alt with '+', while a
    // lone "+" is the plain character. Upper case applies to the Alt form alone: "key a" stays 'a'
    // but "alt+s" gives 'S'. The accented letter stays as written even with Alt.
    const Case cases[] = {
        {"key a", U'a', false},
        {"key A", U'A', false},
        {"key alt+s", U'S', true},      // shortcuts arrive upper case, as from a real keyboard
        {"key ALT+7", U'7', true},
        {"key alt++", U'+', true},
        {"key +", U'+', false},
        {"key #", U'#', false},         // an argument, not a comment
        {"key \xC3\xA9", U'\u00E9', false},
        {"key alt+\xC3\xA9", U'\u00E9', true},
        {"key \xF0\x9F\x98\x80", U'\U0001F600', false},
    };
    for (const Case& c : cases) {
        const TScriptCommand command = Only(c.Line);
        EXPECT_EQ(command.Kind, TKind::Key) << c.Line;
        EXPECT_EQ(command.Char, c.Char) << c.Line;
        EXPECT_EQ(command.Alt, c.Alt) << c.Line;
    }
}

TEST(EventScript, KeyDownAndUpNameAKeyAndTabMayGoBack) {
    using namespace Messages;
    struct Case {
        const char* Line;
        TKind Kind;
        unsigned VirtualKey;
        bool Shift;
    };
    // Letter and digit keys are numbered by their upper-case character, so "a" gives 'A' and Shift
    // stays false. Enter and return, like esc and escape, are two names for one key. The tab
    // command leaves VirtualKey at 0 and uses only Shift, which makes it a different command from
    // "keydown tab".
    const Case cases[] = {
        {"keydown space", TKind::KeyDown, VK_SPACE, false},
        {"keyup SPACE", TKind::KeyUp, VK_SPACE, false},
        {"keydown enter", TKind::KeyDown, VK_RETURN, false},
        {"keydown return", TKind::KeyDown, VK_RETURN, false},
        {"keydown esc", TKind::KeyDown, VK_ESCAPE, false},
        {"keyup escape", TKind::KeyUp, VK_ESCAPE, false},
        {"keydown a", TKind::KeyDown, 'A', false},
        {"keydown Z", TKind::KeyDown, 'Z', false},
        {"keydown 7", TKind::KeyDown, '7', false},
        {"keydown f1", TKind::KeyDown, VK_F1, false},
        {"keydown F12", TKind::KeyDown, VK_F12, false},
        {"keydown pagedown", TKind::KeyDown, VK_NEXT, false},
        {"keydown tab # a comment", TKind::KeyDown, VK_TAB, false},
        {"tab", TKind::Tab, 0, false},
        {"tab shift", TKind::Tab, 0, true},
        {"TAB Shift", TKind::Tab, 0, true},
        {"tab # forwards", TKind::Tab, 0, false},
        {"tab shift # backwards", TKind::Tab, 0, true},
    };
    for (const Case& c : cases) {
        const TScriptCommand command = Only(c.Line);
        EXPECT_EQ(command.Kind, c.Kind) << c.Line;
        EXPECT_EQ(command.VirtualKey, c.VirtualKey) << c.Line;
        EXPECT_EQ(command.Shift, c.Shift) << c.Line;
    }
}

TEST(EventScript, AKeyDownTypesWhatThatKeyTypesAlone) {
    // A result of 0 means the key types nothing. Letters come out in lower case because no Shift
    // is held: 'A' gives 'a'. Enter, Tab and Escape also give 0, although ASCII has control
    // characters for them.
    struct Case {
        unsigned VirtualKey;
        char32_t Typed;
    };
    const Case cases[] = {
        {'A', U'a'}, {'Z', U'z'}, {'0', U'0'}, {Messages::VK_SPACE, U' '},
        {Messages::VK_RETURN, 0}, {Messages::VK_TAB, 0}, {Messages::VK_ESCAPE, 0}, {Messages::VK_F1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Screens::TypedByKey(c.VirtualKey), c.Typed) << c.VirtualKey;
}

TEST(EventScript, WaitSnapAndQuit) {
    // 0 is the lowest wait allowed and must be accepted. The .png ending is matched whatever its
    // case, yet the path keeps the case it was written in.
    const auto commands = ParseEventScript("wait 0\nwait 250\nsnap out/shot.PNG\nquit\n");
    // Stops the test on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].Kind, TKind::Wait);
    EXPECT_EQ(commands[0].Ms, 0);
    EXPECT_EQ(commands[1].Ms, 250);
    EXPECT_EQ(commands[2].Kind, TKind::Snap);
    EXPECT_EQ(commands[2].Path, "out/shot.PNG");
    EXPECT_EQ(commands[3].Kind, TKind::Quit);
}

TEST(EventScript, TheWheelTurnsByNotchesAndAcrossWithShift) {
    // The fourth word is optional: without it Shift must be false, and with it the notches must
    // still be read from the third place.
    const auto commands = ParseEventScript("wheel 5 6 -1\nwheel 5 6 3 shift\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Kind, TKind::Wheel);
    EXPECT_EQ(commands[0].X, 5);
    EXPECT_EQ(commands[0].Y, 6);
    EXPECT_EQ(commands[0].Notches, -1);
    EXPECT_FALSE(commands[0].Shift);
    EXPECT_EQ(commands[1].Notches, 3);
    EXPECT_TRUE(commands[1].Shift);
}

TEST(EventScript, CommentsAndBlankLinesAreSkippedButCounted) {
    // The text opens with a UTF-8 byte order mark, which must be dropped or the first line would
    // not start with '#'. It also mixes both kinds of line ending and closes without one, so the
    // last command must be taken at the end of the text.
    const std::string text =
        "\xEF\xBB\xBF# a script\r\n"
        "\r\n"
        "   # indented comment\n"
        "click 1 2 # press the button\r\n"
        "\t\n"
        "quit";
    const auto commands = ParseEventScript(text);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Kind, TKind::Click);
    EXPECT_EQ(commands[0].Line, 4);
    EXPECT_EQ(commands[0].Y, 2);
    EXPECT_EQ(commands[1].Kind, TKind::Quit);
    EXPECT_EQ(commands[1].Line, 6);
    EXPECT_TRUE(ParseEventScript("").empty());
}

TEST(EventScript, TypeAndClipboardTakeTheRestOfTheLineAsItIs) {
    // One blank after the command word is the separator and the rest is content: of the two blanks
    // after "clipboard" the second is kept, so the text starts with a space. Indentation before
    // the command and the carriage return at the end are not part of it.
    const auto commands = ParseEventScript("type Hello, # not a comment \xC3\xA9\r\n  clipboard  two  spaces\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Kind, TKind::Type);
    // Typed text is decoded to code points, so the two bytes of the accented letter become one
    // element; clipboard text is compared as a plain byte string below.
    EXPECT_EQ(commands[0].Typed, U"Hello, # not a comment \u00e9");
    EXPECT_EQ(commands[1].Kind, TKind::Clipboard);
    EXPECT_EQ(commands[1].Text, " two  spaces");
    EXPECT_EQ(ErrorOf("type"), "Event script line 1: type needs text");
    // The separator alone leaves nothing behind it, which counts as missing text rather than as an
    // empty clipboard.
    EXPECT_EQ(ErrorOf("clipboard "), "Event script line 1: clipboard needs text");
    // The whole word has to match: "typewrite" begins with "type" but must not be read as that
    // command with the text "write x".
    EXPECT_EQ(ErrorOf("typewrite x"), "Event script line 1: unknown command 'typewrite'");
}

TEST(EventScript, BadLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {"jump 1 2", "Event script line 1: unknown command 'jump'"},
        {"quit\n\nmove 1", "Event script line 3: move needs X and Y"},
        {"move 1 2 3", "Event script line 1: unexpected '3' after move (it takes X and Y)"},
        {"click x 2", "Event script line 1: X 'x' is not a whole number"},
        {"click 1 2.5", "Event script line 1: Y '2.5' is not a whole number"},
        {"move 99999999999 0", "Event script line 1: X '99999999999' is not a whole number"},
        {"move 40000 0", "Event script line 1: X 40000 is outside -32768..32768"},
        {"down", "Event script line 1: down needs a button"},
        {"up both", "Event script line 1: unknown button 'both' (use left, right or middle)"},
        {"key", "Event script line 1: key needs a character"},
        {"key ab", "Event script line 1: key needs one character, not 'ab'"},
        {"key alt+", "Event script line 1: key needs one character, not 'alt+'"},
        {"key \xC3", "Event script line 1: key '\xC3' is not valid UTF-8"},
        {"wait -1", "Event script line 1: wait time -1 is outside 0..3600000"},
        {"wait soon", "Event script line 1: wait time 'soon' is not a whole number"},
        {"snap shot.bmp", "Event script line 1: snap needs a .png file name, not 'shot.bmp'"},
        {"snap", "Event script line 1: snap needs a file name"},
        {"quit now", "Event script line 1: unexpected 'now' after quit (it takes nothing)"},
        {"keydown", "Event script line 1: keydown needs a key"},
        {"wheel 1 2", "Event script line 1: wheel needs X, Y and notches, then shift or nothing"},
        {"wheel 1 2 101", "Event script line 1: notches 101 is outside -100..100"},
        {"click 1 2\nkeyup", "Event script line 2: keyup needs a key"},
        {"keydown spacebar", "Event script line 1: unknown key 'spacebar' (use a letter, a digit, f1 to f12, space, "
                             "enter, escape, tab, backspace, shift, ctrl, alt, left, right, up, down, home, end, "
                             "pageup, pagedown, insert or delete)"},
        {"keydown f13", "Event script line 1: unknown key 'f13' (use a letter, a digit, f1 to f12, space, enter, "
                        "escape, tab, backspace, shift, ctrl, alt, left, right, up, down, home, end, pageup, "
                        "pagedown, insert or delete)"},
        {"keydown a b", "Event script line 1: unexpected 'b' after keydown (it takes a key)"},
        {"tab back", "Event script line 1: tab takes only 'shift', not 'back'"},
        {"wheel", "Event script line 1: wheel needs X, Y and notches, then shift or nothing"},
        {"wheel 0 0 -101", "Event script line 1: notches -101 is outside -100..100"},
        {"wheel 1 2 3 sideways", "Event script line 1: wheel takes only 'shift' after its turn, not 'sideways'"},
        {"wheel 1 2 3 shift now",
         "Event script line 1: unexpected 'now' after wheel (it takes X, Y and notches, then shift or nothing)"},
        {"tab shift twice", "Event script line 1: unexpected 'twice' after tab (it takes nothing or shift)"},
        {"# ok\nclick 1 2\nclick 1 2 3 # x", "Event script line 3: unexpected '3' after click (it takes X and Y)"},
    };
    // Messages are compared whole, so any change of wording in the parser, including the list of
    // key names, has to be made here too.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.Text), c.Message) << c.Text;
}

TEST(EventScript, LoadReadsAFileAndNamesItInErrors) {
    const std::string path = ::testing::TempDir() + "event_script_test.txt";
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(path) << "move 5 6\nbogus\n";
    }
    try {
        Screens::LoadEventScript(path);
        // Without this line a loader that raised nothing would pass, because the check of the
        // message runs only in the handler.
        ADD_FAILURE() << "a bad script loaded";
    } catch (const Sysutils::EConvertError& error) {
        EXPECT_EQ(error.Message(), path + ": Event script line 2: unknown command 'bogus'");
    }
    {
        // Opening the stream again empties the file first, so the bad line is gone and the same
        // path now loads.
        std::ofstream(path) << "move 5 6\n";
    }
    const auto commands = Screens::LoadEventScript(path);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].X, 5);
    std::remove(path.c_str());
    // A file that cannot be opened raises its own type of error, not the conversion error of a bad
    // line.
    EXPECT_THROW(Screens::LoadEventScript(path), Sysutils::EFOpenError);
}
