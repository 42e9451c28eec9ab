// System colour lookup, the scheme switch and its hook, and colour identifiers both ways.
#include <gtest/gtest.h>

#include "rtl/TypeInfo.h"
#include "vcl/graphics/Color.h"

using namespace Graphics;

namespace {

// Checks how a TColor becomes an RGB value under the current scheme and how colour names and
// values convert into each other. The scheme, the system colours and the change hook belong to the
// whole program, not to an object, so what one test sets is still there for the next. The fixture
// therefore counts hook calls in HookCalls and goes back to the light scheme afterwards, which the
// plain lookup test requires before it compares its table.
int HookCalls = 0;
void CountHook() { ++HookCalls; }

class ColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Zeroed for each test, since switching back in TearDown may itself call the hook and
        // raise the count.
        HookCalls = 0;
        SetSysColorChangeHook(CountHook);
    }
    void TearDown() override {
        SetColorScheme(TColorScheme::Light);
        SetSysColorChangeHook(nullptr);
    }
};

// Adds the three channels and ignores the top byte, giving 0 to 765; 0xC8D0D4 gives 212 + 208 +
// 200 = 620. Channel order does not matter to the sum.
int Brightness(std::uint32_t rgb) { return (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF); }

}  // namespace

TEST(ColorToRGBTest, LightSchemeAndPlainColours) {
    struct Case {
        TColor Color;
        std::uint32_t Expected;
    };
    // Expected values hold red in the lowest byte: clRed is 0x0000FF and clBlue 0xFF0000, so
    // 0x6A240A means red 10, green 36, blue 106.
    const Case cases[] = {
        {clBtnFace, 0xC8D0D4},     {clBtnShadow, 0x808080}, {clBtnHighlight, 0xFFFFFF}, {clWindow, 0xFFFFFF},
        {clWindowText, 0x000000},  {cl3DDkShadow, 0x404040}, {cl3DLight, 0xC8D0D4},     {clGrayText, 0x808080},
        {clHighlight, 0x6A240A},   {clBtnText, 0x000000},   {clRed, 0x0000FF},          {clBlue, 0xFF0000},
        {0x00123456, 0x123456},    {clNone, 0x000000},      {clDefault, 0xFFFFFF},
    };
    // The table holds only for the light scheme; stopping here avoids a misleading failure on
    // every row.
    ASSERT_EQ(CurrentColorScheme(), TColorScheme::Light);
    for (const Case& c : cases) EXPECT_EQ(ColorToRGB(c.Color), c.Expected) << ColorToString(c.Color);
}

TEST_F(ColorSchemeTest, DarkSchemeSwitchesSystemColoursAndCallsTheHook) {
    const std::uint32_t lightFace = ColorToRGB(clBtnFace);
    SetColorScheme(TColorScheme::Dark);
    EXPECT_EQ(HookCalls, 1);
    EXPECT_EQ(CurrentColorScheme(), TColorScheme::Dark);
    EXPECT_NE(ColorToRGB(clBtnFace), lightFace);
    // Only the order of brightness is checked, so dark values may change as long as shadow, face
    // and highlight keep rising and text stays brighter than its window.
    EXPECT_LT(Brightness(ColorToRGB(clWindow)), Brightness(ColorToRGB(clWindowText)));
    EXPECT_LT(Brightness(ColorToRGB(clBtnShadow)), Brightness(ColorToRGB(clBtnFace)));
    EXPECT_LT(Brightness(ColorToRGB(clBtnFace)), Brightness(ColorToRGB(clBtnHighlight)));
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu) << "plain colours do not follow the scheme";

    SetColorScheme(TColorScheme::Light);
    EXPECT_EQ(HookCalls, 2);
    EXPECT_EQ(ColorToRGB(clBtnFace), lightFace);
}

TEST_F(ColorSchemeTest, SetSysColorChangesOneEntry) {
    SetSysColor(COLOR_BTNFACE, 0x112233);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x112233u);
    EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080u);
    EXPECT_EQ(HookCalls, 1);
    SetSysColor(COLOR_ENDCOLORS, 0x445566);  // out of range: ignored
    SetSysColor(-1, 0x445566);
    // The count staying at 1 shows that an ignored index does not call the hook either.
    EXPECT_EQ(HookCalls, 1);
}

TEST(ColorIdentTest, NamesRoundTrip) {
    // Each name must be the first one of its value, because ColorToIdent has to return the same
    // text. An alias such as clLtGray would come back as clSilver and fail.
    const std::pair<const char*, TColor> cases[] = {
        {"clBlack", clBlack},     {"clWhite", clWhite},         {"clBtnFace", clBtnFace},
        {"clBtnShadow", clBtnShadow}, {"clHighlight", clHighlight}, {"cl3DDkShadow", cl3DDkShadow},
        {"clInfoBk", clInfoBk},   {"clNone", clNone},           {"clDefault", clDefault},
        {"clFuchsia", clFuchsia}, {"clScrollBar", clScrollBar}, {"clGrayText", clGrayText},
    };
    for (const auto& [name, color] : cases) {
        std::int64_t value = 0;
        ASSERT_TRUE(IdentToColor(name, value)) << name;
        EXPECT_EQ(value, color) << name;
        std::string ident;
        ASSERT_TRUE(ColorToIdent(color, ident)) << name;
        EXPECT_EQ(ident, name);
    }
}

TEST(ColorIdentTest, AliasesUnknownNamesAndHexText) {
    std::int64_t value = 0;
    ASSERT_TRUE(IdentToColor("clLtGray", value));
    EXPECT_EQ(value, clSilver);
    EXPECT_EQ(ColorToString(clLtGray), "clSilver") << "the first name of a value is the one written";
    ASSERT_TRUE(IdentToColor("CLBTNFACE", value)) << "identifiers are not case sensitive";
    EXPECT_EQ(value, clBtnFace);
    EXPECT_FALSE(IdentToColor("clNoSuchColour", value));
    std::string ident;
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    // A value without a name is written as a dollar sign and eight hex digits, padded with zeros.
    EXPECT_EQ(ColorToString(0x00123456), "$00123456");
}

TEST(ColorIdentTest, TypeInfoWritesIdentifiers) {
    const Typinfo::TTypeInfo* type = ColorTypeInfo();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Name, "TColor");
    EXPECT_EQ(type->Kind, Typinfo::TTypeKind::tkInteger);
    std::string ident;
    ASSERT_TRUE(type->IntToIdent(static_cast<std::int64_t>(clBtnFace), ident));
    EXPECT_EQ(ident, "clBtnFace");
    std::int64_t value = 0;
    ASSERT_TRUE(type->IdentToInt("clBtnHighlight", value));
    EXPECT_EQ(static_cast<TColor>(value), clBtnHighlight);
    EXPECT_EQ(ColorTypeInfo(), type) << "one type for every property";
}
