// TBits: growing, shrinking, the lowest clear bit and the index checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rtl/Bits.h"
#include "rtl/Exception.h"

namespace {

using Classes::TBits;

// Checks the size of a bit set, its lowest clear bit and its index limits as it grows and shrinks.
// A table of cases sets bits, optionally resizes, and then compares each bit with the list that
// was set. The sizes lie around multiples of 64, where a new storage word begins.
TEST(Bits, SizeAndOpenBitFollowTheBitsSet) {
    struct Case { const char* what; std::vector<int> set; int resize; int size; int openBit; };
    const Case cases[] = {
        {"empty", {}, -1, 0, 0},
        {"writing past the end grows", {5}, -1, 6, 0},
        {"a full first word", [] { std::vector<int> v; for (int i = 0; i < 64; ++i) v.push_back(i); return v; }(), -1, 64, 64},
        {"a gap in the second word", [] { std::vector<int> v; for (int i = 0; i < 100; ++i) if (i != 70) v.push_back(i); return v; }(), -1, 100, 70},
        {"every bit set: OpenBit is Size", {0, 1, 2}, -1, 3, 3},
        {"shrinking to a word boundary keeps the word", [] { std::vector<int> v; for (int i = 0; i < 128; ++i) v.push_back(i); return v; }(), 64, 64, 64},
        {"shrinking inside a word", [] { std::vector<int> v; for (int i = 0; i < 70; ++i) v.push_back(i); return v; }(), 65, 65, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBits bits;
        for (int i : c.set) bits.SetBits(i, true);
        // A resize of -1 means that the case leaves the size alone.
        if (c.resize >= 0) bits.SetSize(c.resize);
        EXPECT_EQ(bits.Size(), c.size);
        EXPECT_EQ(bits.OpenBit(), c.openBit);
        for (int i = 0; i < bits.Size(); ++i) {
            const bool expected = std::find(c.set.begin(), c.set.end(), i) != c.set.end();
            ASSERT_EQ(bits.Bits(i), expected) << i;
        }
    }
}

// Bit 65 lies in the same word as bit 64, so shrinking to 65 must clear the rest of that word, or
// growing again would bring old bits back.
TEST(Bits, BitsDroppedByShrinkingComeBackClear) {
    TBits bits;
    for (int i = 0; i < 130; ++i) bits.SetBits(i, true);
    bits.SetSize(65);
    bits.SetSize(130);
    EXPECT_TRUE(bits.Bits(64));
    for (int i = 65; i < 130; ++i) EXPECT_FALSE(bits.Bits(i)) << i;
    EXPECT_EQ(bits.OpenBit(), 65);
    bits.SetBits(3, false);
    EXPECT_EQ(bits.OpenBit(), 3);
}

TEST(Bits, IndexesOutsideRaiseBitsError) {
    TBits bits;
    bits.SetSize(10);
    EXPECT_THROW(bits.Bits(-1), Sysutils::EBitsError);
    // With size 10 the last valid index is 9.
    EXPECT_THROW(bits.Bits(10), Sysutils::EBitsError);
    EXPECT_THROW(bits.SetBits(-1, true), Sysutils::EBitsError);
    EXPECT_THROW(bits.SetSize(-1), Sysutils::EBitsError);
}

}  // namespace
