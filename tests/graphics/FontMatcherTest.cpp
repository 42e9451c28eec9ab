// The faces found by their packaged files must be the ones fontconfig itself would choose, and every
// other family must still reach fontconfig.
#include <gtest/gtest.h>

#include "vcl/graphics/FontMatcher.h"
#include "vcl/graphics/KnownFaces.h"

using namespace Graphics;

namespace {

std::string Describe(const TFaceChoice& c) {
    return c.File + " #" + std::to_string(c.Index) + (c.SynthBold ? " +bold" : "") + (c.SynthItalic ? " +italic" : "");
}

}  // namespace

TEST(FontMatcher, KnownFacesAgreeWithFontconfig) {
    TFontMatcher known, configured(false);
    for (const char* name : {"MS Sans Serif", "Tahoma", "맑은 고딕", "Gulim", "DejaVu Sans", "NanumGothic"})
        for (bool bold : {false, true})
            for (bool italic : {false, true}) {
                const TFontRequest font{name, -11, bold, italic};
                EXPECT_EQ(Describe(known.Primary(font)), Describe(configured.Primary(font)))
                    << name << (bold ? " bold" : "") << (italic ? " italic" : "");
            }
}

TEST(FontMatcher, KnownFallbacksFindTheFaceFontconfigWouldBorrow) {
    TFontMatcher known, configured(false);
    for (bool bold : {false, true}) {
        const TFontRequest font{"MS Sans Serif", -11, bold};
        const std::vector<TFaceChoice> fallbacks = known.KnownFallbacks(font);
        ASSERT_EQ(fallbacks.size(), 2u);
        const std::optional<TFaceChoice> hangul = configured.Fallback(font, U'버');
        ASSERT_TRUE(hangul);
        EXPECT_EQ(Describe(fallbacks[1]), Describe(*hangul));
    }
    EXPECT_TRUE(configured.KnownFallbacks({"MS Sans Serif"}).empty());
}

TEST(FontMatcher, UnknownFamiliesAreLeftToFontconfig) {
    EXPECT_TRUE(TKnownFaces::Knows("DeJaVu SANS"));
    EXPECT_FALSE(TKnownFaces::Knows("DejaVu Serif"));
    EXPECT_FALSE(TKnownFaces::Find("Courier New", false, false));
    // A family unknown to the table comes first, so no known face may stand in for it.
    TFontMatcher matcher;
    EXPECT_TRUE(matcher.KnownFallbacks({"DejaVu Serif"}).empty());
    EXPECT_NE(matcher.Primary({"DejaVu Serif"}).File.find("DejaVuSerif"), std::string::npos);
}
