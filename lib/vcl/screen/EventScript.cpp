// Reads event scripts: a line is a command word and its arguments separated by blanks.
#include "vcl/screen/EventScript.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/graphics/TextLayout.h"

namespace Screens {

namespace {

using TKind = TScriptCommand::TKind;

// Both bounds count as inside: X and Y may run from -32768 to 32768.
constexpr int MaxCoordinate = 32768;
constexpr int MaxWaitMs = 3600 * 1000;
constexpr int MaxNotches = 100;
// LoadEventScript tests this before it allocates its buffer, so an oversized file is refused
// without being read.
constexpr std::streamoff MaxScriptBytes = 16 * 1024 * 1024;

// Arguments is the count a line must give and OptionalArguments how many more it may give: wheel,
// with 3 and 1, takes three or four words.
struct TCommandWord {
    const char* Word;
    TKind Kind;
    int Arguments;
    int OptionalArguments = 0;
};

// Words stand here in lower case because FindCommand lowers the script's word before comparing.
// `type` and `clipboard` are absent since ParseTextCommand takes them before the line is split. A
// new entry also needs its case in ParseArguments and ArgumentsWanted.
constexpr TCommandWord CommandWords[] = {
    {"move", TKind::Move, 2},   {"down", TKind::Down, 1}, {"up", TKind::Up, 1},     {"click", TKind::Click, 2},
    {"dblclick", TKind::DblClick, 2}, {"key", TKind::Key, 1}, {"keydown", TKind::KeyDown, 1},
    {"keyup", TKind::KeyUp, 1}, {"tab", TKind::Tab, 0, 1}, {"wheel", TKind::Wheel, 3, 1}, {"wait", TKind::Wait, 1},
    {"snap", TKind::Snap, 1}, {"close", TKind::Close, 0}, {"quit", TKind::Quit, 0},
};

struct TKeyName {
    const char* Name;
    unsigned VirtualKey;
};

using namespace Messages;
// Lower case, as ParseKeyName compares lowered text; several names may give one key. Single
// letters, digits and F1 to F12 are worked out there instead of being listed.
constexpr TKeyName KeyNames[] = {
    {"space", VK_SPACE},   {"enter", VK_RETURN},  {"return", VK_RETURN}, {"escape", VK_ESCAPE},
    {"esc", VK_ESCAPE},    {"tab", VK_TAB},       {"backspace", VK_BACK}, {"shift", VK_SHIFT},
    {"ctrl", VK_CONTROL},  {"alt", VK_MENU},      {"left", VK_LEFT},     {"right", VK_RIGHT},
    {"up", VK_UP},         {"down", VK_DOWN},     {"home", VK_HOME},     {"end", VK_END},
    {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT}, {"insert", VK_INSERT}, {"delete", VK_DELETE},
};

// Says only what is wrong with a line. ParseEventScript catches it, puts the line number in front
// and throws EConvertError, so callers outside never meet this type.
class TLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Changes ASCII letters only, whatever the locale, so the bytes of longer UTF-8 characters and the
// length of the text stay as they were.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The words are views into the line, so its text must outlive them. A run of blanks separates
// once, hence no word is empty and callers may read front(). Counting \r as a blank drops the end
// of a CRLF line.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    const char* blanks = " \t\r\v\f";
    std::size_t pos = line.find_first_not_of(blanks);
    while (pos != std::string_view::npos) {
        const std::size_t end = line.find_first_of(blanks, pos);
        words.push_back(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        pos = end == std::string_view::npos ? end : line.find_first_not_of(blanks, end);
    }
    return words;
}

const TCommandWord& FindCommand(std::string_view word) {
    const std::string lower = Lower(word);
    for (const TCommandWord& command : CommandWords)
        if (lower == command.Word) return command;
    throw TLineError("unknown command '" + std::string(word) + "'");
}

// Both limits are inclusive.
int ParseNumber(std::string_view word, int low, int high, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that doesn't fit, so `12px` is caught by the end
    // pointer. A number too large for int comes back as an error and gets this message too, not
    // the range one.
    if (error != std::errc() || end != word.data() + word.size())
        throw TLineError(std::string(what) + " '" + std::string(word) + "' is not a whole number");
    if (value < low || value > high)
        throw TLineError(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                         ".." + std::to_string(high));
    return value;
}

TInputButton ParseButton(std::string_view word) {
    const std::string lower = Lower(word);
    if (lower == "left") return TInputButton::Left;
    if (lower == "right") return TInputButton::Right;
    if (lower == "middle") return TInputButton::Middle;
    throw TLineError("unknown button '" + std::string(word) + "' (use left, right or middle)");
}

char32_t UpperAscii(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// "K" or "alt+K" with K one character; "alt++" is Alt with "+".
void ParseKey(std::string_view word, TScriptCommand& command) {
    constexpr std::string_view AltPrefix = "alt+";
    // The word must be longer than the prefix: `alt+` alone stays whole and is then refused as
    // four characters, while `alt++` leaves "+".
    if (word.size() > AltPrefix.size() && Lower(word.substr(0, AltPrefix.size())) == AltPrefix) {
        command.Alt = true;
        word.remove_prefix(AltPrefix.size());
    }
    const std::u32string chars = Graphics::DecodeUtf8(word);
    if (chars.size() != 1)
        throw TLineError("key needs one character, not '" + std::string(word) + "'");
    // U+FFFD counts as the wanted character only when the script spells it with its own three
    // bytes; otherwise it is taken as the mark of bytes that could not be decoded.
    if (chars[0] == U'\uFFFD' && word != "\xEF\xBF\xBD")
        throw TLineError("key '" + std::string(word) + "' is not valid UTF-8");
    // With Alt the letter is made upper case, so `alt+k` and `alt+K` give the same command;
    // without Alt the case is kept.
    command.Char = command.Alt ? UpperAscii(chars[0]) : chars[0];
}

// A letter, a digit, F1 to F12 or a key's name, in any case.
unsigned ParseKeyName(std::string_view word) {
    const std::string lower = Lower(word);
    // Letters become the codes 'A' to 'Z', the same ones TypedByKey reads back; digits keep their
    // own character code. 'a' lies above '9', so one comparison tells the two apart.
    if (lower.size() == 1 && ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9')))
        return static_cast<unsigned>(lower[0] >= 'a' ? lower[0] - 'a' + 'A' : lower[0]);
    // The number is compared as text, so `f5` gives VK_F1 + 4 while `f05` and `f13` match nothing.
    // A lone `f` was already returned as a letter.
    for (int n = 1; n <= 12; ++n)
        if (lower.size() >= 2 && lower[0] == 'f' && lower.substr(1) == std::to_string(n))
            return VK_F1 + static_cast<unsigned>(n - 1);
    for (const TKeyName& key : KeyNames)
        if (lower == key.Name) return key.VirtualKey;
    throw TLineError("unknown key '" + std::string(word) +
                     "' (use a letter, a digit, f1 to f12, space, enter, escape, tab, backspace, shift, ctrl, alt, "
                     "left, right, up, down, home, end, pageup, pagedown, insert or delete)");
}

// The result is the command's Shift flag; ParseLine passes at most one word, as the table allows.
bool ParseTabDirection(const std::vector<std::string_view>& args) {
    if (args.empty()) return false;
    if (Lower(args[0]) == "shift") return true;
    throw TLineError("tab takes only 'shift', not '" + std::string(args[0]) + "'");
}

// `wheel X Y N [shift]`: with shift the wheel turns across, as a wheel held with Shift does.
void ParseWheel(const std::vector<std::string_view>& args, TScriptCommand& command) {
    command.X = ParseNumber(args[0], -MaxCoordinate, MaxCoordinate, "X");
    command.Y = ParseNumber(args[1], -MaxCoordinate, MaxCoordinate, "Y");
    command.Notches = ParseNumber(args[2], -MaxNotches, MaxNotches, "notches");
    // ParseLine has made sure of the first three words; a fourth is there only if the line gave
    // the optional one.
    if (args.size() < 4) return;
    if (Lower(args[3]) != "shift") throw TLineError("wheel takes only 'shift' after its turn, not '" + std::string(args[3]) + "'");
    command.Shift = true;
}

std::string ParseSnapPath(std::string_view word) {
    constexpr std::string_view Png = ".png";
    // The ending matches in any case and the path is returned as written. `.png` with nothing
    // before it is refused.
    if (word.size() <= Png.size() || Lower(word.substr(word.size() - Png.size())) != Png)
        throw TLineError("snap needs a .png file name, not '" + std::string(word) + "'");
    return std::string(word);
}

// Needs command.Kind to be set and the required number of words to be present: args is indexed
// here without a check.
void ParseArguments(const std::vector<std::string_view>& args, TScriptCommand& command) {
    switch (command.Kind) {
    case TKind::Move:
    case TKind::Click:
    case TKind::DblClick:
        command.X = ParseNumber(args[0], -MaxCoordinate, MaxCoordinate, "X");
        command.Y = ParseNumber(args[1], -MaxCoordinate, MaxCoordinate, "Y");
        break;
    case TKind::Down:
    case TKind::Up: command.Button = ParseButton(args[0]); break;
    case TKind::Key: ParseKey(args[0], command); break;
    case TKind::KeyDown:
    case TKind::KeyUp: command.VirtualKey = ParseKeyName(args[0]); break;
    case TKind::Tab: command.Shift = ParseTabDirection(args); break;
    case TKind::Wheel: ParseWheel(args, command); break;
    case TKind::Wait: command.Ms = ParseNumber(args[0], 0, MaxWaitMs, "wait time"); break;
    case TKind::Snap: command.Path = ParseSnapPath(args[0]); break;
    case TKind::Close:
    case TKind::Quit:
    case TKind::Type:
    case TKind::Clipboard: break;
    }
}

// The wording completes ParseLine's messages, as in "move needs X and Y".
std::string ArgumentsWanted(const TCommandWord& command) {
    switch (command.Kind) {
    case TKind::Move:
    case TKind::Click:
    case TKind::DblClick: return "X and Y";
    case TKind::Down:
    case TKind::Up: return "a button";
    case TKind::Key: return "a character";
    case TKind::KeyDown:
    case TKind::KeyUp: return "a key";
    case TKind::Tab: return "nothing or shift";
    case TKind::Wheel: return "X, Y and notches, then shift or nothing";
    case TKind::Wait: return "a time in ms";
    case TKind::Snap: return "a file name";
    case TKind::Type:
    case TKind::Clipboard: return "text";
    case TKind::Close:
    case TKind::Quit: break;
    }
    return "nothing";
}

// `type` and `clipboard` take the rest of the line as it is, after one space, as UTF-8.
bool ParseTextCommand(std::string_view line, TScriptCommand& command) {
    // On a blank line the search gives npos, and removing more than the line holds is undefined,
    // hence the limit to its size.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    for (const auto& [word, kind] : {std::pair{std::string_view("type"), TKind::Type},
                                     std::pair{std::string_view("clipboard"), TKind::Clipboard}}) {
        // The word must end the line or be followed by a space, so `typed` is not taken for
        // `type`.
        if (line.substr(0, word.size()) != word || (line.size() > word.size() && line[word.size()] != ' ')) continue;
        // Only one space is dropped: `type  hi` with two spaces gives " hi". The limit keeps
        // substr from throwing when nothing follows the word.
        std::string_view text = line.substr(std::min(line.size(), word.size() + 1));
        // The text never goes through SplitWords, so the \r of a CRLF line has to go here, before
        // the test for empty text.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) throw TLineError(std::string(word) + " needs text");
        command.Kind = kind;
        command.Text = std::string(text);
        if (kind == TKind::Type) command.Typed = Graphics::DecodeUtf8(text);
        return true;
    }
    return false;
}

// Words after a command's arguments must be a comment.
bool ParseLine(std::string_view line, TScriptCommand& command) {
    // Must come before splitting and the comment test: `type # a` types "# a", inner blanks
    // included.
    if (ParseTextCommand(line, command)) return true;
    const std::vector<std::string_view> words = SplitWords(line);
    // False tells ParseEventScript to add no command for a blank or comment line.
    if (words.empty() || words[0].front() == '#') return false;
    const TCommandWord& found = FindCommand(words[0]);
    const std::size_t given = words.size() - 1;
    const std::size_t wanted = static_cast<std::size_t>(found.Arguments);
    // Required words are counted without looking for '#', so `key #` presses the '#' character.
    if (given < wanted) throw TLineError(std::string(found.Word) + " needs " + ArgumentsWanted(found));
    std::size_t taken = wanted;
    // Takes optional words until the table's limit or a comment. For `tab # next` taken stays 0
    // and the rest passes as a comment; for `wheel 5 5 1 shift` it grows from 3 to 4.
    while (taken < given && taken < wanted + static_cast<std::size_t>(found.OptionalArguments) &&
           words[taken + 1].front() != '#')
        ++taken;
    if (given > taken && words[taken + 1].front() != '#')
        throw TLineError("unexpected '" + std::string(words[taken + 1]) + "' after " + found.Word + " (it takes " +
                         ArgumentsWanted(found) + ")");
    command.Kind = found.Kind;
    // Skips the command word and any comment, so the size of the list tells the parsers whether an
    // optional word was given.
    ParseArguments({words.begin() + 1, words.begin() + 1 + static_cast<std::ptrdiff_t>(taken)}, command);
    return true;
}

// Left in place, the mark would stick to the first word of the script and no command would match
// it.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom) text.remove_prefix(Bom.size());
    return text;
}

}  // namespace

std::vector<TScriptCommand> ParseEventScript(const std::string& text) {
    std::vector<TScriptCommand> commands;
    std::string_view rest = WithoutByteOrderMark(text);
    // Blank and comment lines are counted too, so the numbers agree with an editor's. A final
    // newline leaves rest empty and starts no further line.
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        TScriptCommand command;
        command.Line = lineNumber;
        try {
            if (ParseLine(line, command)) commands.push_back(command);
        } catch (const TLineError& error) {
            // The first bad line ends the parse; the commands read before it are discarded.
            throw Sysutils::EConvertError("Event script line " + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    return commands;
}

// Gives the character without Shift: 'K' becomes 'k', digits and space stay themselves, and a key
// outside these gives 0.
char32_t TypedByKey(unsigned virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<char32_t>(virtualKey - 'A' + 'a');
    if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == Messages::VK_SPACE) return static_cast<char32_t>(virtualKey);
    return 0;
}

std::vector<TScriptCommand> LoadEventScript(const std::string& path) {
    // Opened at its end so that tellg gives the size; binary mode keeps that equal to the bytes
    // read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw Sysutils::EFOpenError("Cannot open the event script '" + path + "': " + std::strerror(errno));
    const std::streamoff size = file.tellg();
    // tellg gives -1 when it fails, which must be caught before the size is turned into an
    // unsigned length.
    if (size < 0 || size > MaxScriptBytes)
        throw Sysutils::EFOpenError("The event script '" + path + "' is not a readable file of at most 16 MB");
    file.seekg(0);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that has become shorter since it was measured also fails here, since read must
    // deliver the full size.
    if (!file.read(text.data(), size)) throw Sysutils::EFOpenError("Cannot read the event script '" + path + "'");
    try {
        return ParseEventScript(text);
    } catch (const Sysutils::EConvertError& error) {
        throw Sysutils::EConvertError(path + ": " + error.Message());
    }
}

}  // namespace Screens
