// Accelerator characters in captions.
#include <gtest/gtest.h>

#include "vcl/controls/Control.h"

namespace {

// Runs a table of captions and keys through IsAccel: a doubled ampersand is skipped as literal
// text, the first single one decides, and a trailing one marks nothing.
TEST(IsAccel, MatchesTheCharacterAfterTheFirstSingleAmpersandInAnyCase) {
    struct TCase {
        const char* Caption;
        char32_t Key;
        bool Expected;
    };
    const TCase cases[] = {
        {"&Save", U'S', true},
        {"&Save", U's', true},
        {"Sa&ve", U'V', true},
        {"Sa&ve", U'S', false},
        {"Save", U'S', false},
        {"Fish && &Chips", U'C', true},
        {"Fish && Chips", U'C', false},
        {"A&&B", U'B', false},
        {"Trailing&", U'&', false},
        {"&First &Second", U'S', false},
        {"", U'A', false},
        {"&\xC3\xA9t\xC3\xA9", U'\u00C9', true},   // é matches É
        {"&\xD0\xB4\xD0\xB0", U'\u0414', true},    // Cyrillic д matches Д
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Caption);
        // Each key in the table lies below 0x10000, such as U+0414, so the narrowing cast loses
        // nothing.
        EXPECT_EQ(Controls::IsAccel(static_cast<unsigned short>(test.Key), test.Caption), test.Expected);
    }
}

}  // namespace
