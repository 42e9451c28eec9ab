// Reads the text form of a form file into a form tree, by recursive descent over the characters.
#include "rtl/TextFormParser.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/TextCase.h"

namespace Classes {

namespace {

// Deeper nesting than this is surely broken input; the limit keeps recursion off the stack's end.
constexpr int MaxNesting = 100;
// The highest Unicode code point. ParseCharCode checks against it after each digit, which also
// keeps its 32-bit sum from overflowing.
constexpr std::uint32_t MaxCodePoint = 0x10FFFF;

// Explicit ASCII ranges, so the process's locale has no say in what counts as a name. The form
// writer tests names with the same ranges; widen both together, or one side will refuse what the
// other accepts.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A table, since binary data is read a digit at a time.
constexpr std::array<std::int8_t, 256> HexDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    // Everything starts at -1, so a character that is no hex digit, the '\0' from Peek included,
    // reads as negative and ends a run of digits.
    values.fill(-1);
    for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<std::int8_t>(d);
    for (int d = 0; d < 6; ++d) values['A' + d] = values['a' + d] = static_cast<std::int8_t>(10 + d);
    return values;
}();

// The cast matters where char is signed: a byte from 0x80 up would otherwise index before the
// table.
int HexDigitValue(char c) { return HexDigitValues[static_cast<unsigned char>(c)]; }

// Expects a code point of at most 0x10FFFF that is no surrogate, which ParseCharCode guarantees.
// For #8364 (0x20AC) the three-byte branch gives 0xE0|2, 0x80|2 and 0x80|0x2C, that is E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Each instance parses one text and is then dropped. The Parse methods start at the first
// character of their construct and leave FPos just past its last one; blanks between constructs
// are skipped by the caller. Errors leave by exception through Fail, so FDepth, FPath and
// FProperty need no restoring on that way out.
class TTextFormParser {
public:
    explicit TTextFormParser(std::string_view text) : FText(text) {}

    // One value standing alone, as typed for a property outside a form: the whole text is the value.
    TFormValue ParseLoneValue(const std::string& property) {
        // Makes Fail raise EConvertError with a character position in place of EReadError with a
        // line. It must be set before anything can fail.
        FLoneValue = true;
        FProperty = property;
        SkipBlanks();
        TFormValue value = ParseValue();
        SkipBlanks();
        if (!AtEnd()) Fail("unexpected " + CharText(Peek()) + " after the value");
        return value;
    }

    TFormObject ParseRoot() {
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;  // a UTF-8 byte order mark
        SkipBlanks();
        TFormObject root = ParseObject();
        SkipBlanks();
        // Only blanks may follow the root object, so a second object or stray text is an error and
        // is not dropped silently.
        if (!AtEnd()) Fail("unexpected " + CharText(Peek()) + " after the final 'end'");
        return root;
    }

private:
    // Builds the path from the open objects and then the property, as in
    // "Form1.Button1.Font.Height". Before the root's header has been read there is neither, and
    // the path is just "form".
    [[noreturn]] void Fail(const std::string& what) const {
        std::string path;
        for (const std::string& segment : FPath) path += (path.empty() ? "" : ".") + segment;
        if (!FProperty.empty()) path += (path.empty() ? "" : ".") + FProperty;
        if (path.empty()) path = "form";
        if (FLoneValue)
            throw Sysutils::EConvertError("Value of " + path + ": " + what + " (at character " +
                                          std::to_string(FPos + 1) + ")");
        throw Sysutils::EReadError("Error reading " + path + ": " + what + " (line " + std::to_string(FLine) + ")");
    }

    bool AtEnd() const { return FPos >= FText.size(); }
    // Gives '\0' past the end, so looking ahead needs no bounds check. A real NUL character in the
    // text looks the same, and only AtEnd tells the two apart.
    char Peek(std::size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }

    std::string CharText(char c) const {
        // The position decides here, not c: at the end Peek gives '\0', which would otherwise be
        // reported as character #0.
        if (AtEnd()) return "end of text";
        if (c >= 0x21 && c <= 0x7E) return std::string("'") + c + "'";
        return "character #" + std::to_string(static_cast<unsigned char>(c));
    }

    void SkipBlanks() {
        while (!AtEnd()) {
            const char c = Peek();
            // Only LF counts as a line; CR is a plain blank, so CR LF counts once. Code that steps
            // over a line break without calling this must count it itself, as ParseBinary does.
            if (c == '\n') ++FLine;
            else if (c != ' ' && c != '\t' && c != '\r') return;
            ++FPos;
        }
    }

    // Objects, lists and collections share one depth count, since each can recurse into the
    // parser. Level 100 is accepted and level 101 fails. Each successful return must be matched by
    // LeaveNesting.
    void EnterNesting() {
        if (++FDepth > MaxNesting) Fail("nested too deeply");
    }
    void LeaveNesting() { --FDepth; }

    // Matches a whole word in either case without consuming it. The following character must
    // neither continue the identifier nor be a dot, so "Endless" and "End.Color" are still read as
    // property names. Callers advance FPos by the keyword's length themselves.
    bool PeekKeyword(std::string_view keyword) const {
        if (!Sysutils::SameText(FText.substr(FPos, keyword.size()), keyword)) return false;
        const char after = Peek(keyword.size());
        return !IsIdentChar(after) && after != '.';
    }

    // An identifier; dotted ones (Font.Height, Form2.Action1) join segments with single dots.
    std::string ReadIdent(bool dotted, const char* what) {
        if (!IsIdentStart(Peek())) Fail(std::string(what) + " expected, found " + CharText(Peek()));
        // A dot is taken only when an identifier starts right after it. "Font.Height" is read
        // whole, while "A..B" and "A.1" stop after the "A" and leave the dot for the caller to
        // refuse.
        const std::size_t start = FPos;
        while (IsIdentChar(Peek()) || (dotted && Peek() == '.' && IsIdentStart(Peek(1)))) ++FPos;
        return std::string(FText.substr(start, FPos - start));
    }

    void Expect(char c, const std::string& what) {
        if (Peek() != c || AtEnd()) Fail(what + " expected, found " + CharText(Peek()));
        ++FPos;
    }

    TFormObject ParseObject() {
        EnterNesting();
        TFormObject obj;
        obj.Position.Line = FLine;
        ParseHeader(obj);
        // Pushed only once the header is read, so an error inside the header is reported under the
        // parent object. An object without a name appears in the path by its class.
        FPath.push_back(obj.Name.empty() ? obj.ClassName : obj.Name);
        bool sawChild = false;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("'end' expected, found the end of the text");
            // The keywords are tested before a property is tried, because to ReadIdent "end" and
            // "object" would be ordinary names.
            if (PeekKeyword("end")) {
                FPos += 3;
                break;
            }
            if (PeekObjectKeyword()) {
                obj.Children.push_back(ParseObject());
                sawChild = true;
            } else {
                // Properties must all come before the first child; the form writer keeps the same
                // order.
                if (sawChild) Fail("property found after the child objects");
                obj.Properties.push_back(ParseProperty());
            }
        }
        FPath.pop_back();
        LeaveNesting();
        return obj;
    }

    bool PeekObjectKeyword() const { return PeekKeyword("object") || PeekKeyword("inherited") || PeekKeyword("inline"); }

    void ParseHeader(TFormObject& obj) {
        if (PeekKeyword("object")) FPos += 6;
        else if (PeekKeyword("inline")) FPos += 6;
        else if (PeekKeyword("inherited")) { FPos += 9; obj.Inherited = true; }
        else Fail("'object' expected, found " + CharText(Peek()));
        SkipBlanks();
        std::string first = ReadIdent(false, "object name");
        SkipBlanks();
        // The colon decides what the first identifier was: in "object Button1: TButton" it is the
        // name, in "object TButton" it is the class and the name stays empty.
        if (Peek() == ':') {
            ++FPos;
            SkipBlanks();
            obj.Name = std::move(first);
            obj.ClassName = ReadIdent(false, "class name");
        } else {
            obj.ClassName = std::move(first);
        }
        SkipBlanks();
        if (Peek() == '[') SkipChildPosition();
    }

    // "object Button1: TButton [2]": the position among inherited children; not kept.
    void SkipChildPosition() {
        ++FPos;
        SkipBlanks();
        if (!IsDigit(Peek())) Fail("child position expected, found " + CharText(Peek()));
        while (IsDigit(Peek())) ++FPos;
        SkipBlanks();
        Expect(']', "']'");
    }

    TFormProperty ParseProperty() {
        const int line = FLine;
        std::string name = ReadIdent(true, "property name");
        // The outer name is kept because properties nest through collection items: while Caption
        // is read inside an item of Columns, errors name "Columns.Caption". Putting it back
        // afterwards stops the name from sticking to the next property.
        const std::string outer = FProperty;
        FProperty = outer.empty() ? name : outer + "." + name;
        SkipBlanks();
        Expect('=', "'=' after the property name");
        SkipBlanks();
        TFormValue value = ParseValue();
        // Replaces the line set by ParseValue with that of the property name, which differs when
        // the value starts on a later line.
        value.Position.Line = line;
        FProperty = outer;
        return {std::move(name), std::move(value)};
    }

    // Picks the kind of value from its first character alone. The line is noted before parsing,
    // since lists, collections, binary data and joined strings can span several lines.
    TFormValue ParseValue() {
        const int line = FLine;
        TFormValue v;
        const char c = Peek();
        if (AtEnd()) Fail("value expected, found the end of the text");
        if (c == '-' || c == '$' || IsDigit(c)) v = ParseNumber();
        else if (c == '\'' || c == '#') v = ParseString();
        else if (c == '[') v = ParseSet();
        else if (c == '(') v = ParseList();
        else if (c == '<') v = ParseCollection();
        else if (c == '{') v = ParseBinary();
        else if (IsIdentStart(c)) v = TFormValue::MakeIdent(ReadIdent(true, "identifier"));
        else Fail("value expected, found " + CharText(c));
        v.Position.Line = line;
        return v;
    }

    TFormValue ParseNumber() {
        const std::size_t start = FPos;
        const bool negative = Peek() == '-';
        if (negative) ++FPos;
        TFormValue v = Peek() == '$' ? ParseHexInteger(negative) : ParseDecimal(start);
        // Catches what the digit scans left behind: "12abc", "1.2.3", "5." and "1e" all fail here
        // and are not split into a number and something else.
        if (IsIdentChar(Peek()) || Peek() == '.') Fail("bad number: " + CharText(Peek()) + " after the digits");
        return v;
    }

    TFormValue ParseHexInteger(bool negative) {
        ++FPos;
        std::uint64_t magnitude = 0;
        int digits = 0;
        for (int d; (d = HexDigitValue(Peek())) >= 0 && !AtEnd(); ++FPos, ++digits) {
            // Tested before the shift: if any of the top four bits is in use, another digit would
            // push it out. Leading zeros therefore cost nothing, and sixteen significant digits
            // still fit.
            if (magnitude > (UINT64_MAX >> 4)) Fail("integer out of range");
            magnitude = magnitude << 4 | static_cast<std::uint64_t>(d);
        }
        if (digits == 0) Fail("hex digits expected after '$'");
        // The negative range reaches one further than the positive: -$8000000000000000 is
        // accepted, the same digits without the minus are out of range.
        const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(INT64_MAX);
        if (magnitude > limit) Fail("integer out of range");
        if (!negative) return TFormValue::MakeInteger(static_cast<std::int64_t>(magnitude));
        // The magnitude 2^63 has no positive int64 counterpart to negate, so INT64_MIN is returned
        // directly.
        return TFormValue::MakeInteger(magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude));
    }

    TFormValue ParseDecimal(std::size_t start) {
        if (!IsDigit(Peek())) Fail("digits expected, found " + CharText(Peek()));
        SkipDigits();
        bool isFloat = false;
        // The dot needs a digit after it, and so does the exponent below; otherwise they stay
        // unread and ParseNumber reports them. Either one makes the value a float, so "1e5" is a
        // float though it has no point.
        if (Peek() == '.' && IsDigit(Peek(1))) {
            isFloat = true;
            ++FPos;
            SkipDigits();
        }
        if ((Peek() == 'e' || Peek() == 'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
            isFloat = true;
            FPos += IsDigit(Peek(1)) ? 1 : 2;
            SkipDigits();
        }
        // The range starts at the minus sign, if there is one, so that from_chars applies it. That
        // lets -9223372036854775808 through, whose digits alone would not fit.
        const char* first = FText.data() + start;
        const char* last = FText.data() + FPos;
        if (isFloat) {
            double d = 0;
            auto [end, ec] = std::from_chars(first, last, d);
            // A number beyond the range of a double, such as 1e999, is refused here and does not
            // become infinity.
            if (ec != std::errc() || end != last) Fail("number out of range");
            return TFormValue::MakeFloat(d);
        }
        std::int64_t i = 0;
        auto [end, ec] = std::from_chars(first, last, i);
        if (ec != std::errc() || end != last) Fail("integer out of range");
        return TFormValue::MakeInteger(i);
    }

    void SkipDigits() {
        while (IsDigit(Peek())) ++FPos;
    }

    // Quoted runs and #nnn characters side by side; '+' joins parts across lines.
    TFormValue ParseString() {
        std::string text;
        for (;;) {
            ParseStringPart(text);
            // Parts that touch belong to one string: 'a'#13#10'b' is read as four parts. With a
            // blank between them they are joined only by '+', which is what keeps neighbouring
            // strings in a list apart.
            if (Peek() == '\'' || Peek() == '#') continue;
            const std::size_t savedPos = FPos;
            const int savedLine = FLine;
            SkipBlanks();
            if (Peek() == '+' && !AtEnd()) {
                ++FPos;
                SkipBlanks();
                if (Peek() != '\'' && Peek() != '#') Fail("string expected after '+', found " + CharText(Peek()));
                continue;
            }
            // No '+' followed, so the blanks are given back. The line count has to go back with
            // the position, or the caller's SkipBlanks would count the same line breaks again.
            FPos = savedPos;
            FLine = savedLine;
            break;
        }
        return TFormValue::MakeString(std::move(text));
    }

    void ParseStringPart(std::string& text) {
        if (Peek() == '#') {
            ++FPos;
            AppendUtf8(text, ParseCharCode());
            return;
        }
        ++FPos;  // the opening quote
        for (;;) {
            // A string may not run over a line end. The break is not yet consumed, so the error
            // names the line on which the string began.
            if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("unterminated string");
            if (Peek() == '\'') {
                // A quote followed by another stands for one quote character: the first is skipped
                // and the second falls through to be added as text, so 'It''s' gives It's.
                if (Peek(1) != '\'') {
                    ++FPos;
                    return;
                }
                ++FPos;
            }
            text += Peek();
            ++FPos;
        }
    }

    std::uint32_t ParseCharCode() {
        const bool hex = Peek() == '$';
        if (hex) ++FPos;
        std::uint32_t code = 0;
        int digits = 0;
        for (;; ++FPos, ++digits) {
            const int d = hex ? HexDigitValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
            if (d < 0 || AtEnd()) break;
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            // Checked on every digit, so the code before the next step is at most 0x10FFFF, and
            // sixteen times that plus a digit still fits in 32 bits.
            if (code > MaxCodePoint) Fail("character code out of range");
        }
        if (digits == 0) Fail("character code expected after '#', found " + CharText(Peek()));
        // Surrogates have no UTF-8 form. A character above #65535 must be written as one code, not
        // as a UTF-16 pair.
        if (code >= 0xD800 && code <= 0xDFFF) Fail("character code #" + std::to_string(code) + " is a surrogate");
        return code;
    }

    TFormValue ParseSet() {
        ++FPos;
        std::vector<std::string> members;
        SkipBlanks();
        // The empty set is handled ahead of the loop, which demands a member on each round. For
        // the same reason a comma right before ']' is an error.
        if (Peek() == ']') {
            ++FPos;
            return TFormValue::MakeSet({});
        }
        for (;;) {
            SkipBlanks();
            members.push_back(ReadIdent(false, "set member"));
            SkipBlanks();
            if (Peek() == ']' && !AtEnd()) {
                ++FPos;
                break;
            }
            Expect(',', "',' or ']' in a set");
        }
        return TFormValue::MakeSet(std::move(members));
    }

    TFormValue ParseList() {
        ++FPos;
        EnterNesting();
        TFormValue v;
        v.Kind = TFormValueKind::List;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("')' expected, found the end of the text");
            if (Peek() == ')') {
                ++FPos;
                break;
            }
            // Elements are separated by blanks alone, without commas, and may be of any kind,
            // further lists included.
            v.List.push_back(ParseValue());
        }
        LeaveNesting();
        return v;
    }

    TFormValue ParseCollection() {
        ++FPos;
        EnterNesting();
        TFormValue v;
        v.Kind = TFormValueKind::Collection;
        for (;;) {
            SkipBlanks();
            if (Peek() == '>' && !AtEnd()) {
                ++FPos;
                break;
            }
            // Each item runs from "item" to its own "end", and the '>' closes the collection.
            // Items hold properties only, no child objects.
            if (!PeekKeyword("item")) Fail("'item' or '>' expected, found " + CharText(Peek()));
            FPos += 4;
            v.Items.push_back(ParseItemProperties());
        }
        LeaveNesting();
        return v;
    }

    TFormProperties ParseItemProperties() {
        TFormProperties properties;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) Fail("'end' expected, found the end of the text");
            if (PeekKeyword("end")) {
                FPos += 3;
                return properties;
            }
            properties.push_back(ParseProperty());
        }
    }

    // Hex digits, two to a byte; blanks and line breaks between them are ignored.
    TFormValue ParseBinary() {
        ++FPos;
        std::vector<std::uint8_t> bytes;
        // Binary data is most of a form file with pictures: room for all of it at once.
        if (const std::size_t close = FText.find('}', FPos); close != std::string_view::npos)
            bytes.reserve((close - FPos) / 2);
        // The first digit of a byte whose second is still to come, or -1 when none is pending. It
        // lets a pair be split by blanks: "4", a line break and "B" still give the byte 4B.
        int high = -1;
        for (;; ++FPos) {
            // Whole pairs are taken in one go, but only when no half byte is pending, or the
            // digits would pair up wrongly. What stops the run (a blank, a line break, '}', a lone
            // digit or a bad character) is dealt with below, one character at a time.
            if (high < 0) FPos = AppendHexPairs(bytes);
            if (AtEnd()) Fail("unterminated binary data: '}' expected");
            const char c = FText[FPos];
            if (c == '}') break;
            if (c == '\n') ++FLine;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            const int d = HexDigitValue(c);
            if (d < 0) Fail("bad hex digit " + CharText(c) + " in binary data");
            if (high < 0) {
                high = d;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(high << 4 | d));
                high = -1;
            }
        }
        if (high >= 0) Fail("odd number of hex digits in binary data");
        ++FPos;
        return TFormValue::MakeBinary(std::move(bytes));
    }

    // The run of whole digit pairs from here at once, the bulk of a binary line; returns where it stops.
    std::size_t AppendHexPairs(std::vector<std::uint8_t>& bytes) const {
        std::size_t pos = FPos;
        for (; pos + 1 < FText.size(); pos += 2) {
            const int high = HexDigitValue(FText[pos]);
            const int low = HexDigitValue(FText[pos + 1]);
            // Digits are 0 to 15 and anything else is -1, so the OR is negative exactly when at
            // least one of the two is no digit.
            if ((high | low) < 0) break;
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
        }
        return pos;
    }

    // A view of the caller's text, which must outlive the parser. Names and strings are copied out
    // of it into the tree.
    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
    int FDepth = 0;
    std::vector<std::string> FPath;
    std::string FProperty;
    bool FLoneValue = false;
};

}  // namespace

TFormObject ParseTextForm(std::string_view text) { return TTextFormParser(text).ParseRoot(); }

// The property name serves only for error messages; it does not affect how the text is read.
TFormValue ParseTextValue(std::string_view text, const std::string& property) {
    return TTextFormParser(text).ParseLoneValue(property);
}

}  // namespace Classes
