// The form file syntax on its own: the text parser, the text writer and the binary form, on trees
// without any component classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "rtl/BinaryForm.h"
#include "rtl/Exception.h"
#include "rtl/FormNode.h"
#include "rtl/TextFormParser.h"
#include "rtl/TextFormWriter.h"

namespace {

using namespace Classes;

// Takes ints so that values such as 0xFB and character literals can stand in one braced list
// without a narrowing error. The cast keeps the low eight bits, so a value above 255 would wrap
// silently.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Builds a string as the binary form stores names: one length byte, then the characters without a
// terminator. "TA" gives 2, 'T', 'A', and an empty string gives a single 0. The length is cut to
// one byte, so the argument must not exceed 255 bytes.
std::vector<std::uint8_t> ShortString(const std::string& s) {
    std::vector<std::uint8_t> out(1 + s.size());
    out[0] = static_cast<std::uint8_t>(s.size());
    std::copy(s.begin(), s.end(), out.begin() + 1);
    return out;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Runs the action and hands back the text of the EReadError it throws. If nothing is thrown, the
// fixed "no error" comes back, so a caller's search for a message fails and prints that. An
// exception outside the EReadError family passes through to the test framework.
std::string ReadError(const std::function<void()>& action) {
    try {
        action();
    } catch (const Sysutils::EReadError& e) {
        return e.what();
    }
    return "no error";
}

const char* const SampleForm =
    "object Form1: TForm1\n"
    "  Left = 229\n"
    "  Tag = -2147483648\n"
    "  Big = 9223372036854775807\n"
    "  Caption = 'ZAQButton Demo'#51068' x'\n"
    "  BorderIcons = [biSystemMenu, biMinimize]\n"
    "  Font.Height = -11\n"
    "  OnCreate = FormCreate\n"
    "  Width = 1.5e2\n"
    "  Items.Strings = (\n"
    "    'a'\n"
    "    'b')\n"
    "  Collection = <\n"
    "    item\n"
    "      Foo = 1\n"
    "    end>\n"
    "  object Image1: TImage\n"
    "    Picture.Data = {\n"
    "      0A54 4A\n"
    "      5045}\n"
    "  end\n"
    "end\n";

// Walks the sample in source order, first comparing name, kind and line through a table and then
// the decoded contents one by one. Lines count from 1.
TEST(TextFormParser, ReadsEveryKindOfValueWithItsLine) {
    const TFormObject form = ParseTextForm(SampleForm);
    EXPECT_EQ(form.ClassName, "TForm1");
    EXPECT_EQ(form.Name, "Form1");
    // An ASSERT, because the code below indexes ten properties and would read past the end of a
    // shorter vector.
    ASSERT_EQ(form.Properties.size(), 10u);
    struct Expected { const char* name; TFormValueKind kind; int line; };
    const Expected expected[] = {
        {"Left", TFormValueKind::Integer, 2},   {"Tag", TFormValueKind::Integer, 3},
        {"Big", TFormValueKind::Integer, 4},    {"Caption", TFormValueKind::String, 5},
        {"BorderIcons", TFormValueKind::Set, 6}, {"Font.Height", TFormValueKind::Integer, 7},
        {"OnCreate", TFormValueKind::Ident, 8}, {"Width", TFormValueKind::Float, 9},
        {"Items.Strings", TFormValueKind::List, 10}, {"Collection", TFormValueKind::Collection, 13},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Names the current entry in any failure message, since the checks in the loop share the
        // same source lines.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(form.Properties[i].first, expected[i].name);
        EXPECT_EQ(form.Properties[i].second.Kind, expected[i].kind);
        EXPECT_EQ(form.Properties[i].second.Position.Line, expected[i].line);
    }
    const auto& p = form.Properties;
    EXPECT_EQ(p[0].second.Int, 229);
    EXPECT_EQ(p[1].second.Int, INT32_MIN);
    EXPECT_EQ(p[2].second.Int, INT64_MAX);
    // Character 51068 is U+C77C, which the parser stores as the three UTF-8 bytes EC 9D BC. The
    // quoted parts on both sides are joined to it without a gap.
    EXPECT_EQ(p[3].second.Text, "ZAQButton Demo\xEC\x9D\xBC x");
    EXPECT_EQ(p[4].second.SetMembers, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
    EXPECT_EQ(p[5].second.Int, -11);
    EXPECT_EQ(p[6].second.Text, "FormCreate");
    // The exponent makes 1.5e2 a float although its value, 150, is whole.
    EXPECT_DOUBLE_EQ(p[7].second.Float, 150.0);
    ASSERT_EQ(p[8].second.List.size(), 2u);
    EXPECT_EQ(p[8].second.List[1].Text, "b");
    EXPECT_EQ(p[8].second.List[1].Position.Line, 12);
    // A collection is a vector of items and an item is itself a list of name and value pairs,
    // hence the double index on the next check.
    ASSERT_EQ(p[9].second.Items.size(), 1u);
    EXPECT_EQ(p[9].second.Items[0][0].first, "Foo");
    ASSERT_EQ(form.Children.size(), 1u);
    const TFormObject& image = form.Children[0];
    EXPECT_EQ(image.Position.Line, 17);
    ASSERT_EQ(image.Properties.size(), 1u);
    EXPECT_EQ(image.Properties[0].first, "Picture.Data");
    EXPECT_EQ(image.Properties[0].second.Position.Line, 18);
    EXPECT_EQ(image.Properties[0].second.Bytes, Bytes({0x0A, 0x54, 0x4A, 0x50, 0x45}));
}

// Hex digits are paired after blanks, tabs and line breaks are dropped, so a pair may be split: in
// {0A5 4} the 5 and the 4 make 0x54. Empty braces give no bytes.
TEST(TextFormParser, ReadsBinaryDataWhereverBlanksFall) {
    struct Case {
        const char* data;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"{}", {}},
        {"{ab CD\n  ef}", {0xAB, 0xCD, 0xEF}},
        {"{0A5 4}", {0x0A, 0x54}},
        {"{0\n  1 F\tF}", {0x01, 0xFF}},
        {"{\n  0102\n  0304\n  }", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const TFormObject form = ParseTextForm(std::string("object A: TA\n  Data = ") + c.data + "\nend");
        // A failed ASSERT leaves the whole test, so the remaining cases would not run. That is the
        // price for never indexing an empty property list.
        ASSERT_EQ(form.Properties.size(), 1u);
        EXPECT_EQ(form.Properties[0].second.Bytes, c.bytes);
    }
}

// Covers the looser headers at once: a UTF-8 byte order mark, CRLF line ends, keywords in any
// letter case, a blank before the colon, a position in brackets after the class, and a last "End"
// with no line break after it.
TEST(TextFormParser, AcceptsTheOtherObjectKeywordsAndHeaders) {
    const TFormObject form = ParseTextForm(
        "\xEF\xBB\xBFinherited Form1 : TForm1\r\n"
        "  INLINE Frame1: TFrame1 [2]\r\n"
        "  END\r\n"
        "  object TTimer\r\n"
        "  end\r\n"
        "End");
    EXPECT_TRUE(form.Inherited);
    ASSERT_EQ(form.Children.size(), 2u);
    EXPECT_EQ(form.Children[0].Name, "Frame1");
    // The inline keyword is accepted like object and does not set the inherited flag.
    EXPECT_FALSE(form.Children[0].Inherited);
    // A header with a single identifier gives the class, and the name stays empty.
    EXPECT_EQ(form.Children[1].Name, "");
    EXPECT_EQ(form.Children[1].ClassName, "TTimer");
}

TEST(TextFormParser, DecodesStringsAndNumbers) {
    struct Case { const char* text; TFormValue expected; };
    // A number after # is a character code, not a byte: #$c3 is U+00C3 and becomes the two bytes
    // C3 83, and #128512 becomes four. The two spellings of INT64_MIN matter because their
    // magnitude, 2^63, does not fit a positive 64-bit integer, so the sign has to count in the
    // range check.
    const Case cases[] = {
        {"''", TFormValue::MakeString("")},
        {"'It''s'", TFormValue::MakeString("It's")},
        {"'a'#13#10'b'", TFormValue::MakeString("a\r\nb")},
        {"#$41#$c3", TFormValue::MakeString("A\xC3\x83")},
        {"#128512", TFormValue::MakeString("\xF0\x9F\x98\x80")},
        {"'ab' +\n    'cd'+'ef'", TFormValue::MakeString("abcdef")},
        {"$FF", TFormValue::MakeInteger(255)},
        {"-$10", TFormValue::MakeInteger(-16)},
        {"-9223372036854775808", TFormValue::MakeInteger(INT64_MIN)},
        {"-$8000000000000000", TFormValue::MakeInteger(INT64_MIN)},
        {"0.25", TFormValue::MakeFloat(0.25)},
        {"-1.5E-3", TFormValue::MakeFloat(-0.0015)},
        {"2e+3", TFormValue::MakeFloat(2000)},
        {"clWindow", TFormValue::MakeIdent("clWindow")},
        {"Form2.Action1", TFormValue::MakeIdent("Form2.Action1")},
        {"[]", TFormValue::MakeSet({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TFormObject form = ParseTextForm(std::string("object A: TA\n  P = ") + c.text + "\nend");
        ASSERT_EQ(form.Properties.size(), 1u);
        // The fields that do not belong to the expected kind are compared as well, so they must
        // keep the values the Make functions leave in them.
        const TFormValue& v = form.Properties[0].second;
        EXPECT_EQ(v.Kind, c.expected.Kind);
        EXPECT_EQ(v.Text, c.expected.Text);
        EXPECT_EQ(v.Int, c.expected.Int);
        EXPECT_DOUBLE_EQ(v.Float, c.expected.Float);
        EXPECT_EQ(v.SetMembers, c.expected.SetMembers);
    }
}

TEST(TextFormParser, RejectsBrokenTextNamingThePropertyAndLine) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"object A: TA\n  Caption = 'abc\nend", "Error reading A.Caption: unterminated string (line 2)"},
        {"object A: TA\n  Data = {\n    0G}\nend", "Error reading A.Data: bad hex digit 'G' in binary data (line 3)"},
        {"object A: TA\n  Data = {ABC}\nend", "Error reading A.Data: odd number of hex digits in binary data (line 2)"},
        {"object A: TA\n  Data = {AB\n", "Error reading A.Data: unterminated binary data: '}' expected (line 3)"},
        {"object A: TA\n  Width 10\nend", "Error reading A.Width: '=' after the property name expected, found '1' (line 2)"},
        {"object A: TA\n  Width = 12px\nend", "Error reading A.Width: bad number: 'p' after the digits (line 2)"},
        {"object A: TA\n  Width = 99999999999999999999\nend", "Error reading A.Width: integer out of range (line 2)"},
        {"object A: TA\n  Caption = #1114112\nend", "Error reading A.Caption: character code out of range (line 2)"},
        {"object A: TA\n  Caption = #55296\nend", "Error reading A.Caption: character code #55296 is a surrogate (line 2)"},
        {"object A: TA\n  Caption = 'a' +\nend", "Error reading A.Caption: string expected after '+', found 'e' (line 3)"},
        {"object A: TA\n  Set = [a b]\nend", "Error reading A.Set: ',' or ']' in a set expected, found 'b' (line 2)"},
        {"object A: TA\n  Items = (\n    'a'\n", "Error reading A.Items: ')' expected, found the end of the text (line 4)"},
        {"object A: TA\n  Items = <\n    item\n      Foo = *\n    end>\nend",
         "Error reading A.Items.Foo: value expected, found '*' (line 4)"},
        {"object A: TA\n  object B: TB\n  end\n  Width = 1\nend", "Error reading A: property found after the child objects (line 4)"},
        {"object A: TA\n  object B: TB\n    Width = 1\n", "Error reading A.B: 'end' expected, found the end of the text (line 4)"},
        {"object A: TA\nend\nend\n", "Error reading form: unexpected 'e' after the final 'end' (line 3)"},
        {"", "Error reading form: 'object' expected, found end of text (line 1)"},
        {"thing A: TA\nend", "Error reading form: 'object' expected, found 't' (line 1)"},
        {"object A: 5\nend", "Error reading form: class name expected, found '5' (line 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = ReadError([&] { ParseTextForm(c.text); });
        // Searches for the message instead of comparing the whole text, so wording around it may
        // change without breaking the test.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The 5000 lists are opened and never closed. The depth limit must be hit on the way down; a
// parser that first reached the end of the text would report a missing ')' and fail here.
TEST(TextFormParser, LimitsNesting) {
    std::string text = "object A: TA\n  P = ";
    text += std::string(5000, '(');
    const std::string message = ReadError([&] { ParseTextForm(text); });
    EXPECT_NE(message.find("nested too deeply"), std::string::npos) << message;
}

// Fixes the writer's layout to the character: two blanks per level, the closing bracket on the
// line of the last element, and empty lists and binary data on one line.
TEST(TextFormWriter, LaysOutListsCollectionsAndBinaryData) {
    TFormObject form;
    form.ClassName = "TForm1";
    form.Name = "Form1";
    TFormValue list;
    list.Kind = TFormValueKind::List;
    list.List = {TFormValue::MakeString("a"), TFormValue::MakeInteger(-3)};
    TFormValue collection;
    collection.Kind = TFormValueKind::Collection;
    // The second item has no properties and still has to appear as an item and end pair, or the
    // number of items would change on reading back.
    collection.Items = {{{"Foo", TFormValue::MakeInteger(1)}, {"Bar", TFormValue::MakeIdent("True")}}, {}};
    TFormValue empty;
    empty.Kind = TFormValueKind::List;
    std::vector<std::uint8_t> data(40);
    // Forty bytes are enough to break the hex dump: the first 32 fill a line of 64 digits and 8 go
    // to the next. The products wrap at 256, so index 37 gives 259 - 256 = 3, shown as 03.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    TFormObject child;
    child.ClassName = "TImage";
    child.Name = "Image1";
    child.Properties = {{"Picture.Data", TFormValue::MakeBinary(data)}, {"Empty", TFormValue::MakeBinary({})}};
    // The float 150 is written as 150.0, because without the fraction it would read back as an
    // integer. 1e-07 needs none, since the exponent already marks it as a float.
    form.Properties = {{"Items.Strings", list}, {"Collection", collection}, {"None", empty},
                       {"Icons", TFormValue::MakeSet({"biA", "biB"})}, {"Ratio", TFormValue::MakeFloat(150)},
                       {"Small", TFormValue::MakeFloat(1e-7)}};
    form.Children = {child};
    EXPECT_EQ(WriteTextForm(form),
              "object Form1: TForm1\n"
              "  Items.Strings = (\n"
              "    'a'\n"
              "    -3)\n"
              "  Collection = <\n"
              "    item\n"
              "      Foo = 1\n"
              "      Bar = True\n"
              "    end\n"
              "    item\n"
              "    end>\n"
              "  None = ()\n"
              "  Icons = [biA, biB]\n"
              "  Ratio = 150.0\n"
              "  Small = 1e-07\n"
              "  object Image1: TImage\n"
              "    Picture.Data = {\n"
              "      00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\n"
              "      E0E7EEF5FC030A11}\n"
              "    Empty = {}\n"
              "  end\n"
              "end\n");
}

// Printable ASCII goes in quotes with the quote doubled, and the rest is written as # codes. Valid
// UTF-8 gives one code per character, so three bytes become #51068.
TEST(TextFormWriter, QuotesPrintableRunsAndNumbersTheRest) {
    struct Case { std::string value; const char* text; };
    // The zero byte is built with an explicit length, because a plain literal would end at it and
    // give an empty string.
    const Case cases[] = {
        {"", "''"},
        {"It's", "'It''s'"},
        {"a\r\nb", "'a'#13#10'b'"},
        {"\xEC\x9D\xBC", "#51068"},
        {"x\xF0\x9F\x98\x80y", "'x'#128512'y'"},
        {std::string("\0", 1), "#0"},
        {"\xFF\xC3", "#255#195"},            // not UTF-8: each byte stands for itself
        {"\xE0\x80\x80", "#224#128#128"},    // an overlong form is no character either
        {"~\x7F", "'~'#127"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TFormObject form;
        form.ClassName = "TA";
        form.Properties = {{"S", TFormValue::MakeString(c.value)}};
        const std::string text = WriteTextForm(form);
        EXPECT_EQ(text, std::string("object TA\n  S = ") + c.text + "\nend\n");
        // Text we wrote reads back as the same text.
        EXPECT_EQ(WriteTextForm(ParseTextForm(text)), text);
    }
}

TEST(TextFormWriter, RefusesWhatTextCannotHold) {
    struct Case { const char* what; TFormObject form; };
    // Builds a nameless form around one value. An empty property name leaves the property list
    // empty, so the class name case can fail on the header alone.
    auto with = [](std::string className, std::string prop, TFormValue v) {
        TFormObject f;
        f.ClassName = std::move(className);
        if (!prop.empty()) f.Properties = {{std::move(prop), std::move(v)}};
        return f;
    };
    const Case cases[] = {
        {"class name with a space", with("T A", "", {})},
        {"property name with a dash", with("TA", "a-b", TFormValue::MakeInteger(1))},
        {"property named end", with("TA", "end", TFormValue::MakeInteger(1))},
        {"identifier value with a space", with("TA", "P", TFormValue::MakeIdent("a b"))},
        {"infinite float", with("TA", "P", TFormValue::MakeFloat(std::numeric_limits<double>::infinity()))},
        {"value without a kind", with("TA", "P", TFormValue{})},
    };
    // These trees can be built in memory but have no text that would read back as the same tree. A
    // property named end, for example, would be taken for the end of its object.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(WriteTextForm(c.form), Sysutils::EWriteError);
    }
}

// Compares the whole output byte by byte. Integers take the smallest type that holds them, so
// there is one value for each width, and a change to any type byte or to the order of the parts
// shows up here.
TEST(BinaryForm, WritesTheClassicLayout) {
    TFormObject form;
    form.ClassName = "TA";
    form.Name = "A";
    form.Properties = {{"I8", TFormValue::MakeInteger(-5)},       {"I16", TFormValue::MakeInteger(300)},
                       {"I32", TFormValue::MakeInteger(70000)},   {"I64", TFormValue::MakeInteger(1LL << 40)},
                       {"F", TFormValue::MakeFloat(1.5)},         {"S", TFormValue::MakeString("hi")},
                       {"T", TFormValue::MakeIdent("True")},      {"N", TFormValue::MakeIdent("nil")},
                       {"E", TFormValue::MakeIdent("alClient")},  {"Z", TFormValue::MakeSet({"x"})},
                       {"B", TFormValue::MakeBinary({1, 2})}};
    TFormObject child;
    child.ClassName = "TB";
    child.Inherited = true;
    form.Children = {child};

    std::vector<std::uint8_t> expected = {'T', 'P', 'F', '0'};
    Append(expected, ShortString("TA"));
    Append(expected, ShortString("A"));
    // Type 2 is a one-byte integer, and 0xFB is -5 in two's complement. The wider ones are
    // little-endian: 300 is 0x012C, stored as 2C 01, and 70000 is 0x00011170, stored as 70 11 01
    // 00.
    Append(expected, ShortString("I8"));  Append(expected, Bytes({2, 0xFB}));
    Append(expected, ShortString("I16")); Append(expected, Bytes({3, 0x2C, 0x01}));
    Append(expected, ShortString("I32")); Append(expected, Bytes({4, 0x70, 0x11, 0x01, 0x00}));
    Append(expected, ShortString("I64")); Append(expected, Bytes({19, 0, 0, 0, 0, 0, 1, 0, 0}));
    // 1.5 as a double is 0x3FF8000000000000, stored with its low byte first.
    Append(expected, ShortString("F"));   Append(expected, Bytes({5, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    Append(expected, ShortString("S"));   Append(expected, Bytes({6, 2, 'h', 'i'}));
    // True and nil have type bytes of their own and no data, whereas another identifier such as
    // alClient is written as type 7 and its name.
    Append(expected, ShortString("T"));   Append(expected, Bytes({9}));
    Append(expected, ShortString("N"));   Append(expected, Bytes({13}));
    Append(expected, ShortString("E"));   expected.push_back(7); Append(expected, ShortString("alClient"));
    // Set members follow one another without a count, and an empty name, the single 0, closes the
    // set.
    Append(expected, ShortString("Z"));   expected.push_back(11); Append(expected, ShortString("x")); expected.push_back(0);
    // Binary data has a four-byte count in front, here 2, before the bytes themselves.
    Append(expected, ShortString("B"));   Append(expected, Bytes({10, 2, 0, 0, 0, 1, 2}));
    expected.push_back(0);                                            // end of A's properties
    expected.push_back(0xF1);                                         // B is inherited
    Append(expected, ShortString("TB"));
    Append(expected, ShortString(""));
    Append(expected, Bytes({0, 0}));                                  // B: no properties, no children
    expected.push_back(0);                                            // end of A's children
    EXPECT_EQ(WriteBinaryForm(form), expected);
}

TEST(BinaryForm, TextThroughBinaryGivesTheSameText) {
    // The sample is passed through the writer first, because its own spelling is not what the
    // writer produces: 1.5e2 comes out as 150.0. From there on the texts can be compared exactly.
    const std::string text = WriteTextForm(ParseTextForm(SampleForm));
    const std::vector<std::uint8_t> binary = ObjectTextToBinary(text);
    EXPECT_EQ(ObjectBinaryToText(binary.data(), binary.size()), text);
    // ParseForm tells the two forms apart.
    const TFormObject fromBinary = ParseForm(binary.data(), binary.size());
    const TFormObject fromText = ParseForm(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(WriteTextForm(fromBinary), WriteTextForm(fromText));
    // Binary positions are byte offsets: "Left" follows the signature and two short strings.
    EXPECT_EQ(fromBinary.Properties.at(0).second.Position.Offset, 4 + 7 + 6);
    EXPECT_EQ(fromBinary.Properties.at(0).second.Position.Line, 0);
}

// A length byte reaches 255, so the 300-byte value needs the string type with a wider count. Names
// have no such longer type, which is why a name of 256 bytes is refused instead of being cut.
TEST(BinaryForm, LongStringsAndNamesTakeTheirLongForms) {
    TFormObject form;
    form.ClassName = std::string(250, 'C');
    form.Properties = {{"S", TFormValue::MakeString(std::string(300, 'x'))}};
    const std::vector<std::uint8_t> binary = WriteBinaryForm(form);
    EXPECT_EQ(binary[4], 0xF0);  // a flags byte keeps a 250-byte class name from looking like flags
    const TFormObject back = ReadBinaryForm(binary.data(), binary.size());
    EXPECT_EQ(back.ClassName, form.ClassName);
    EXPECT_EQ(back.Properties.at(0).second.Text, std::string(300, 'x'));
    form.Name = std::string(256, 'n');
    EXPECT_THROW(WriteBinaryForm(form), Sysutils::EWriteError);
}

TEST(BinaryForm, ReadsTheOtherEncodingsOfValues) {
    // In the flags byte 0xF3 the high half marks it as flags, bit 1 means inherited and bit 2 that
    // a child position follows. The position is an ordinary typed integer: type 2, then the byte
    // 7.
    std::vector<std::uint8_t> data = {'T', 'P', 'F', '0', 0xF3, 2, 7};  // inherited, child position 7
    Append(data, ShortString("TA"));
    Append(data, ShortString("A"));
    // Type 15 is a four-byte float; 1.5 is 0x3FC00000 there. It ends up in the same Float field as
    // a double.
    Append(data, ShortString("Single")); Append(data, Bytes({15, 0, 0, 0xC0, 0x3F}));
    Append(data, ShortString("Utf8"));   Append(data, Bytes({18, 2, 0, 0, 0, 0xC3, 0xA9}));
    Append(data, ShortString("Long"));   Append(data, Bytes({12, 1, 0, 0, 0, 'z'}));
    Append(data, ShortString("F"));      Append(data, Bytes({8}));
    Append(data, ShortString("Coll"));
    // Inside the collection, 2 and 5 are an integer giving the item's order, and 1 opens the
    // item's property list.
    Append(data, Bytes({14, 2, 5, 1}));  // an item with its order
    Append(data, ShortString("Foo"));    Append(data, Bytes({2, 1}));
    // The first 0 ends the item's properties, the second the collection. The next pair ends the
    // object's properties and its children.
    Append(data, Bytes({0, 0}));
    Append(data, Bytes({0, 0}));
    const TFormObject form = ReadBinaryForm(data.data(), data.size());
    EXPECT_TRUE(form.Inherited);
    ASSERT_EQ(form.Properties.size(), 5u);
    EXPECT_DOUBLE_EQ(form.Properties[0].second.Float, 1.5);
    EXPECT_EQ(form.Properties[1].second.Text, "\xC3\xA9");
    EXPECT_EQ(form.Properties[2].second.Text, "z");
    EXPECT_EQ(form.Properties[3].second.Text, "False");
    ASSERT_EQ(form.Properties[4].second.Items.size(), 1u);
    EXPECT_EQ(form.Properties[4].second.Items[0].at(0).second.Int, 1);
    // The offset is that of the property's name: 4 for the signature, 3 for flags and position, 3
    // and 2 for the class and object names, then 7 + 5 for the Single property make 24.
    EXPECT_EQ(form.Properties[1].second.Position.Offset, 24);
}

// Cuts a valid form at each length from 0 to one byte short of the whole. The bytes after the cut
// are still in the buffer, so a reader that ignored the size would finish without an error and
// fail the test.
TEST(BinaryForm, EveryTruncationIsAReadErrorWithItsOffset) {
    const std::vector<std::uint8_t> binary = ObjectTextToBinary(SampleForm);
    for (std::size_t size = 0; size < binary.size(); ++size) {
        SCOPED_TRACE(size);
        const std::string message = ReadError([&] { ReadBinaryForm(binary.data(), size); });
        EXPECT_NE(message.find("(offset "), std::string::npos) << message;
    }
}

TEST(BinaryForm, RejectsBrokenDataNamingThePropertyAndOffset) {
    // Puts the properties behind a fixed header of 4 + 3 + 2 = 9 bytes, from which the expected
    // offsets are counted. No end marker is added, so the data stops right after the property.
    auto form = [](const std::vector<std::uint8_t>& properties) {
        std::vector<std::uint8_t> data = {'T', 'P', 'F', '0'};
        Append(data, ShortString("TA"));
        Append(data, ShortString("A"));
        Append(data, properties);
        return data;
    };
    auto prop = [](const std::string& name, std::initializer_list<int> value) {
        std::vector<std::uint8_t> out = ShortString(name);
        Append(out, Bytes(value));
        return out;
    };
    struct Case { const char* what; std::vector<std::uint8_t> data; const char* message; };
    // Offsets point at the byte where reading failed. For the binary count, the header's 9 bytes,
    // 5 for the name, 1 for the type and 4 for the count make 19, where 2 bytes are left against
    // the 2147483647 claimed. An unknown type is reported at the type byte itself, 9 + 6 = 15 for
    // Width.
    const Case cases[] = {
        {"signature", {'T', 'P', 'F', '1'}, "Error reading form: the binary form signature TPF0 is missing (offset 0)"},
        {"binary count", form(prop("Data", {10, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2})),
         "Error reading A.Data: binary data of 2147483647 bytes is beyond the data left (2 bytes) (offset 19)"},
        {"string count", form(prop("Caption", {12, 9, 0, 0, 0, 'a'})),
         "Error reading A.Caption: a string of 9 bytes is beyond the data left (1 bytes) (offset 22)"},
        {"short string", form(prop("Caption", {6, 200, 'a'})),
         "Error reading A.Caption: a string of 200 bytes is beyond the data left (1 bytes)"},
        {"value type", form(prop("Width", {42})), "Error reading A.Width: unknown value type 42 (offset 15)"},
        {"end marker as a value", form(prop("Width", {0})), "Error reading A.Width: unknown value type 0"},
        {"collection item", form(prop("Items", {14, 7})), "Error reading A.Items: collection item expected (offset 16)"},
        {"missing end", form(prop("Width", {2, 1})), "Error reading A: unexpected end of data (offset 17)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = ReadError([&] { ReadBinaryForm(c.data.data(), c.data.size()); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The lists are never closed, so the depth check has to come before the end of the data. Otherwise
// the message would be about missing data, or the recursion would run 100000 levels deep.
TEST(BinaryForm, LimitsNesting) {
    std::vector<std::uint8_t> data = {'T', 'P', 'F', '0'};
    Append(data, ShortString("TA"));
    Append(data, ShortString("A"));
    Append(data, ShortString("P"));
    data.insert(data.end(), 100000, 1);  // lists in lists
    const std::string message = ReadError([&] { ReadBinaryForm(data.data(), data.size()); });
    EXPECT_NE(message.find("nested too deeply"), std::string::npos) << message;
}

}  // namespace

// Holds the single-value parser to the same rules as the form parser. Both results are written out
// and the texts compared, which covers kind and content but leaves out positions, as these differ
// between the two sources.
TEST(FormSyntax, ALoneValueReadsAsItWouldAfterAPropertyNameAndWritesBackTheSame) {
    const char* const values[] = {"12", "-7", "$1F", "1.5", "clBtnFace", "Form2.Action1", "'It''s'#9'x'", "[]",
                                  "[fsBold, fsItalic]", "{0A0B}"};
    for (const char* text : values) {
        const TFormValue lone = ParseTextValue(text, "Prop");
        const TFormObject inForm = ParseTextForm(std::string("object A: TA\n  Prop = ") + text + "\nend\n");
        ASSERT_EQ(inForm.Properties.size(), 1u) << text;
        EXPECT_EQ(WriteTextValue(lone), WriteTextValue(inForm.Properties[0].second)) << text;
    }
    // Blanks around a lone value are allowed, unlike a second value after it.
    EXPECT_EQ(ParseTextValue(" $10 ", "Prop").Int, 16);
}

// A lone value fails with EConvertError, and its message gives a character counted from 1 instead
// of a line. 'open has five characters, so its missing quote is reported at character 6. Whole
// messages are compared here, so the wording is fixed.
TEST(FormSyntax, ALoneValueThatTheFormSyntaxRefusesIsRefusedSayingWhere) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"0x10", "Value of Margin: bad number: 'x' after the digits (at character 2)"},
        {"10 20", "Value of Margin: unexpected '2' after the value (at character 4)"},
        {"", "Value of Margin: value expected, found the end of the text (at character 1)"},
        {"'open", "Value of Margin: unterminated string (at character 6)"},
    };
    for (const auto& c : cases) {
        try {
            ParseTextValue(c.Text, "Margin");
            // Reached when the parser accepts the text. It records a failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const Sysutils::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.Text;
        }
    }
}
