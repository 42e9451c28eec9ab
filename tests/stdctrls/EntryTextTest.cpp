// Outside text made one entry line, and the boundaries the caret moves by.
#include <gtest/gtest.h>

#include <string>

#include "vcl/stdctrls/EntryText.h"

namespace {

using namespace Stdctrls;

TEST(EntryText, OutsideTextBecomesOneLineOfValidUtf8WithinItsBound) {
    struct Case {
        const char* What;
        std::string Input;
        // Counts characters, not bytes: a bound of 2 on "h\xC3\xA9llo" keeps three bytes.
        std::size_t Max;
        std::string Expected;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // A malformed sequence is replaced byte by byte, not as a whole: the two bytes of the overlong
    // form give two U+FFFD, the surrogate's three give three and the four past U+10FFFF give four.
    // Control characters, DEL among them, leave nothing in their place.
    const Case cases[] = {
        {"plain", "hello", 10, "hello"},
        {"cut to the bound in characters", "h\xC3\xA9llo", 2, "h\xC3\xA9"},
        {"stops at a line break", "one\r\ntwo", 10, "one"},
        {"NULs and controls left out", std::string("a\0b\tc\x7F", 6), 10, "abc"},
        {"a stray continuation byte", "a\x80z", 10, "a" + replacement + "z"},
        {"a cut sequence at the end", "ab\xE2\x82", 10, "ab" + replacement + replacement},
        {"an overlong form", "\xC0\xAF", 10, replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", 10, replacement + replacement + replacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 10, replacement + replacement + replacement + replacement},
        {"four-byte characters", "\xF0\x9F\x98\x80!", 10, "\xF0\x9F\x98\x80!"},
        {"nothing fits", "abc", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OneLineText(c.Input, c.Max), c.Expected) << c.What;
    }
}

TEST(EntryText, MegabytesAreReadOnlyAsFarAsTheBoundReaches) {
    // 16 << 20 letters of one byte each, so the size of the result in bytes equals the bound in
    // characters.
    const std::string huge(16 << 20, 'x');
    EXPECT_EQ(OneLineText(huge, EntryTextLimit).size(), EntryTextLimit);
}

TEST(EntryText, TheCaretMovesByCharactersAndWords) {
    const std::string text = "h\xC3\xA9llo, big  world";  // é is two bytes
    // "é" takes bytes 1 and 2, so one step right from 1 lands on 3 and one step left from 3 on 1,
    // never on 2.
    EXPECT_EQ(NextCharOffset(text, 1), 3u);
    EXPECT_EQ(PreviousCharOffset(text, 3), 1u);
    // At either end a step stays where it is, so callers need no check of their own.
    EXPECT_EQ(PreviousCharOffset(text, 0), 0u);
    EXPECT_EQ(NextCharOffset(text, text.size()), text.size());
    struct Case {
        // Byte offsets. A step right skips the run it is in and the spaces after it: from 8, past
        // "big" and two spaces, to 13. Punctuation is a run of its own, so 0 goes to 6 and 6 to 8.
        std::size_t From, Next, Previous;
    };
    // Offsets: "héllo" 0-6, "," 6, " " 7, "big" 8-11, "  " 11-13, "world" 13-18.
    const Case cases[] = {{0, 6, 0}, {6, 8, 0}, {8, 13, 6}, {10, 13, 8}, {13, 18, 8}, {18, 18, 13}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextWordOffset(text, c.From), c.Next) << c.From;
        EXPECT_EQ(PreviousWordOffset(text, c.From), c.Previous) << c.From;
    }
    std::size_t start = 0, end = 0;
    WordAround(text, 9, start, end);
    EXPECT_EQ(text.substr(start, end - start), "big");
    // Offset 12 lies between the two spaces, and a gap counts as a word here, so both are taken.
    WordAround(text, 12, start, end);
    EXPECT_EQ(text.substr(start, end - start), "  ");
    // No character starts at the end of the text, so the word before it is taken.
    WordAround(text, text.size(), start, end);
    EXPECT_EQ(text.substr(start, end - start), "world");
    // 18 bytes less one, as "é" takes two.
    EXPECT_EQ(CharCount(text), 17u);
}

TEST(EntryText, TwoTextsShareTheirStartUpToACharacterBoundary) {
    struct Case {
        const char* A;
        const char* B;
        // In bytes, but cut back to where a character starts: "a\xC3\xA9" and "a\xC3\xA8" agree
        // for two bytes, and the result is 1.
        std::size_t Common;
    };
    // "Ã©" and "Ã¨" share their first byte, which begins no character of its own.
    const Case cases[] = {{"abc", "abd", 2}, {"ab", "abc", 2}, {"", "x", 0}, {"same", "same", 4},
                          {"a\xC3\xA9", "a\xC3\xA8", 1}, {"\xC3\xA9x", "\xC3\xA9y", 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(CommonStart(c.A, c.B), c.Common) << c.A << " / " << c.B;
        // Asked both ways round, as neither text may be read past its end when it is the shorter
        // one.
        EXPECT_EQ(CommonStart(c.B, c.A), c.Common) << c.B << " / " << c.A;
    }
}

}  // namespace
