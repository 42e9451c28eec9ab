// A font: its properties, the point size at 96 pixels per inch, and the request for the text engine.
#include "vcl/graphics/Font.h"

#include <cstdlib>
#include <strings.h>

#include "rtl/TypeInfo.h"
#include "vcl/graphics/FontRequest.h"

namespace Graphics {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    // The product is formed in 64 bits, so two large int arguments cannot overflow before the
    // division brings the result down again.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Half the divisor is added to the magnitudes and the sign goes back afterwards, which keeps
    // rounding symmetric around zero. For -11 * 72 / 96 this is (792 + 48) / 96 = 8, returned as
    // -8.
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

struct TCharsetIdent {
    TFontCharset Value;
    const char* Name;
};

constexpr TCharsetIdent CharsetIdents[] = {
    {0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"}, {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"}, {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"}, {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

// Letter case is ignored, and value is left untouched when the name is not in the table.
bool IdentToCharset(const std::string& ident, std::int64_t& value) {
    for (const TCharsetIdent& entry : CharsetIdents)
        if (strcasecmp(entry.Name, ident.c_str()) == 0) {
            value = entry.Value;
            return true;
        }
    return false;
}

// A number without a table entry, such as 3, gives false and leaves ident alone.
bool CharsetToIdent(std::int64_t value, std::string& ident) {
    for (const TCharsetIdent& entry : CharsetIdents)
        if (entry.Value == value) {
            ident = entry.Name;
            return true;
        }
    return false;
}

// The description is built on the first call and kept in a static, so later calls return the same
// pointer.
const Typinfo::TTypeInfo* CharsetTypeInfo() {
    static const Typinfo::TTypeInfo* type =
        Typinfo::MakeIdentIntType("TFontCharset", "Graphics", IdentToCharset, CharsetToIdent);
    return type;
}

// The names stand in the order of TFontStyle's enumerators; a style added there needs its name at
// the same position here.
const Typinfo::TTypeInfo* FontStylesTypeInfo() {
    static const Typinfo::TTypeInfo* type = Typinfo::MakeSetType(
        "TFontStyles", "Graphics",
        Typinfo::MakeEnumType("TFontStyle", "Graphics", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
    return type;
}

// Height and Size are two views of the one field FHeight, so setting either changes what the other
// reads.
void PublishFont(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TFont> p(meta);
    p.Ordinal("Charset", CharsetTypeInfo(), &TFont::Charset, &TFont::SetCharset);
    p.Ordinal("Color", ColorTypeInfo(), &TFont::Color, &TFont::SetColor);
    p.Ordinal("Height", Typinfo::IntegerType(), &TFont::Height, &TFont::SetHeight);
    p.Text("Name", &TFont::Name, &TFont::SetName);
    // Points for those who think in them; the form keeps the pixel height it stands for.
    p.Ordinal("Size", Typinfo::IntegerType(), &TFont::Size, &TFont::SetSize).StoredWhen([](const System::TObject*) {
        return false;
    });
    p.Ordinal("Style", FontStylesTypeInfo(), &TFont::Style, &TFont::SetStyle);
}

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TFont, TGraphicsObject, "Graphics", PublishFont)

TFont::TFont() = default;

// A null source or one that is not a font goes to the base class. Fields are copied directly
// rather than through the setters, so listeners hear one change once the whole font is in place,
// not one per property with a half-copied font in between.
void TFont::Assign(const Classes::TPersistent* source) {
    const auto* font = dynamic_cast<const TFont*>(source);
    if (!font) return TGraphicsObject::Assign(source);
    if (font == this) return;
    FName = font->FName;
    FHeight = font->FHeight;
    FColor = font->FColor;
    FStyle = font->FStyle;
    FCharset = font->FCharset;
    Changed();
}

void TFont::SetName(const std::string& value) {
    if (value == FName) return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

// The sign flips because a negative height is a character height: -11 pixels reads as 8 points. A
// positive cell height therefore reads as a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, PixelsPerInch()); }

// 8 points become -(8 * 96 / 72), rounded to -11. Rounding makes the trip lossy: a height of -10
// also reads as 8 points, and setting that size turns it into -11.
void TFont::SetSize(int value) { SetHeight(-MulDiv(value, PixelsPerInch(), 72)); }

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TFont::SetCharset(TFontCharset value) {
    if (value == FCharset) return;
    FCharset = value;
    Changed();
}

// Colour and character set are not passed on, so two fonts that differ only in those produce equal
// requests.
TFontRequest TFont::Request() const {
    TFontRequest request;
    request.Name = FName;
    request.Height = FHeight;
    request.Bold = FStyle.Contains(fsBold);
    request.Italic = FStyle.Contains(fsItalic);
    request.Underline = FStyle.Contains(fsUnderline);
    request.StrikeOut = FStyle.Contains(fsStrikeOut);
    return request;
}

bool TFont::operator==(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor && FStyle == other.FStyle &&
           FCharset == other.FCharset;
}

}  // namespace Graphics
