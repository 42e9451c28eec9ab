// Names compare without regard to ASCII case only: UTF-8 names are compared byte for byte.
#include <gtest/gtest.h>

#include "rtl/TextCase.h"

TEST(TextCase, OnlyAsciiLettersFold) {
    struct Case { const char* a; const char* b; bool same; };
    for (const Case& c : {Case{"TFORM1", "TForm1", true}, Case{"Form1", "Form12", false}, Case{"", "", true},
                          Case{"맑은 고딕", "맑은 고딕", true}, Case{"\xC3\x89", "\xC3\xA9", false},  // É is not é
                          Case{"a[", "A{", false}})
        EXPECT_EQ(Sysutils::SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(Sysutils::LowerCase("MS Sans Serif 맑은"), "ms sans serif 맑은");
}
