// The canvas's tools: font size and height, change notifications, the text engine request and the
// published properties that form files read and write.
#include <gtest/gtest.h>

#include <functional>

#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/FontRequest.h"
#include "vcl/graphics/Pen.h"

using namespace Graphics;

namespace {

// Counts the OnChange notifications of a graphics object.
class TChangeCounter : public System::TObject {
public:
    // Takes over the object's OnChange with a handler bound to this counter, so only changes made
    // after construction are counted. The handler holds a pointer to the counter, which must
    // therefore stay alive for as long as the object can still change.
    explicit TChangeCounter(TGraphicsObject& object) { object.OnChange = System::TNotifyEvent(this, &TChangeCounter::Count); }
    int Calls = 0;
    System::TObject* Sender = nullptr;

private:
    void Count(System::TObject* sender) {
        ++Calls;
        Sender = sender;
    }
};

std::vector<std::string> PropertyNames(const System::TMetaClass& meta) {
    std::vector<std::string> names;
    // Keeps the order in which the class reports its properties, so comparing the result with a
    // list checks the order as well as the names.
    for (const Typinfo::TPropInfo* p : meta.AllProperties()) names.push_back(p->Name);
    return names;
}

}  // namespace

TEST(FontTest, SizeAndHeightAt96Dpi) {
    // A height is minus size * 96 / 72, rounded to the nearest pixel: 8 points give 10.67, so -11,
    // and 10 points give 13.33, so -13. The way back must round as well: 13 * 72 / 96 is 9.75,
    // which cutting off would turn into 9 instead of 10.
    const std::pair<int, int> sizeToHeight[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {72, -96}};
    for (const auto& [size, height] : sizeToHeight) {
        TFont font;
        font.SetSize(size);
        EXPECT_EQ(font.Height(), height) << "size " << size;
        EXPECT_EQ(font.Size(), size) << "height " << height;
    }
    // A font nobody has touched starts at height -11, which reads back as 8 points (8.25 rounded).
    TFont font;
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
}

TEST(FontTest, EverySetterThatChangesRaisesOnChangeOnce) {
    // Each value has to differ from what a new font holds, or the first call would raise nothing
    // and the count of 1 would fail.
    const std::pair<const char*, std::function<void(TFont&)>> setters[] = {
        {"Name", [](TFont& f) { f.SetName("DejaVu Sans"); }},
        {"Height", [](TFont& f) { f.SetHeight(-20); }},
        {"Size", [](TFont& f) { f.SetSize(14); }},
        {"Color", [](TFont& f) { f.SetColor(clRed); }},
        {"Style", [](TFont& f) { f.SetStyle({fsBold, fsUnderline}); }},
        {"Charset", [](TFont& f) { f.SetCharset(SYMBOL_CHARSET); }},
    };
    // A new font and counter for each setter keep one setter's change out of the next one's count.
    // The setter then runs twice with the same value, and the count must stay at 1.
    for (const auto& [name, set] : setters) {
        TFont font;
        TChangeCounter counter(font);
        set(font);
        EXPECT_EQ(counter.Calls, 1) << name;
        EXPECT_EQ(counter.Sender, &font) << name;
        set(font);
        EXPECT_EQ(counter.Calls, 1) << name << ": setting the same value again is no change";
    }
}

TEST(FontTest, AssignCopiesEverythingAndTheEngineRequestNamesTheFace) {
    TFont source;
    source.SetName("DejaVu Serif");
    source.SetHeight(-17);
    source.SetColor(clBtnText);
    source.SetStyle({fsItalic, fsStrikeOut});
    source.SetCharset(ANSI_CHARSET);
    TFont copy;
    // The counter watches the copy, not the source. Assign carries over five attributes but has to
    // report them as one change, not one for each attribute.
    TChangeCounter counter(copy);
    copy.Assign(&source);
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_TRUE(copy == source);

    // The request splits the style set into separate flags. With italic and strikeout set and bold
    // and underline clear, a flag taken from the wrong member shows up.
    const TFontRequest request = copy.Request();
    EXPECT_EQ(request.Name, "DejaVu Serif");
    EXPECT_EQ(request.Height, -17);
    EXPECT_FALSE(request.Bold);
    EXPECT_TRUE(request.Italic);
    EXPECT_FALSE(request.Underline);
    EXPECT_TRUE(request.StrikeOut);

    TBrush brush;
    // A brush is a graphics object too, so this compiles, but a font cannot take its values from
    // one and must raise the conversion error.
    EXPECT_THROW(copy.Assign(&brush), Sysutils::EConvertError);
}

TEST(FontTest, PublishedPropertiesInOrderWithIdentifiers) {
    // The whole list is compared, so publishing, removing or reordering a property means changing
    // this expectation too.
    EXPECT_EQ(PropertyNames(TFont::StaticClass()),
              (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Size", "Style"}));
    TFont font;
    font.SetStyle({fsBold, fsStrikeOut});
    font.SetColor(clBtnShadow);
    const Typinfo::TPropInfo* charset = TFont::StaticClass().FindProperty("Charset");
    ASSERT_NE(charset, nullptr);
    std::string ident;
    // Only style and colour were set above, so the charset is still the one a new font starts
    // with.
    ASSERT_TRUE(charset->Type->IntToIdent(charset->GetOrd(&font), ident));
    EXPECT_EQ(ident, "DEFAULT_CHARSET");
    std::int64_t value = 0;
    ASSERT_TRUE(charset->Type->IdentToInt("HANGEUL_CHARSET", value));
    // The identifier is turned into its number first and then written through the property, the
    // opposite way to the read above.
    charset->SetOrd(&font, value);
    EXPECT_EQ(font.Charset(), HANGEUL_CHARSET);

    const Typinfo::TPropInfo* color = TFont::StaticClass().FindProperty("Color");
    ASSERT_TRUE(color->Type->IntToIdent(color->GetOrd(&font), ident));
    EXPECT_EQ(ident, "clBtnShadow");

    const Typinfo::TPropInfo* style = TFont::StaticClass().FindProperty("Style");
    EXPECT_EQ(style->Type->Kind, Typinfo::TTypeKind::tkSet);
    EXPECT_EQ(style->Type->Name, "TFontStyles");
    EXPECT_EQ(style->Type->CompType->Name, "TFontStyle");
    EXPECT_EQ(style->Type->CompType->EnumValue("fsStrikeOut"), 3);
    // A set goes through the ordinal accessors as its bits. The write replaces the whole set, so
    // the bold and strikeout set earlier must be gone.
    Typinfo::SetOrdProp(&font, "Style", TFontStyles{fsItalic}.Bits());
    EXPECT_EQ(font.Style(), TFontStyles{fsItalic});
    Typinfo::SetStrProp(&font, "Name", "DejaVu Sans");
    EXPECT_EQ(font.Name(), "DejaVu Sans");
    // None of the writes so far touched the height, so it is still the initial one.
    EXPECT_EQ(Typinfo::GetOrdProp(&font, "Height"), -11);

    // Size is typed in points and kept as the height it stands for; only Height is written.
    Typinfo::SetOrdProp(&font, "Size", 14);
    // 14 points are 18.67 pixels, rounded to 19; going back, 19 * 72 / 96 is 14.25, which reads as
    // 14.
    EXPECT_EQ(font.Height(), -19);
    EXPECT_EQ(Typinfo::GetOrdProp(&font, "Size"), 14);
    EXPECT_FALSE(TFont::StaticClass().FindProperty("Size")->Stored(&font));
    EXPECT_TRUE(TFont::StaticClass().FindProperty("Height")->Stored(&font));
}

TEST(BrushAndPenTest, PublishedPropertiesAndDefaults) {
    EXPECT_EQ(PropertyNames(TBrush::StaticClass()), (std::vector<std::string>{"Color", "Style"}));
    EXPECT_EQ(PropertyNames(TPen::StaticClass()), (std::vector<std::string>{"Color", "Style", "Width"}));
    TBrush brush;
    TPen pen;
    for (const Typinfo::TPropInfo* p : TBrush::StaticClass().AllProperties()) {
        ASSERT_TRUE(p->HasDefault) << p->Name;
        // The declared default and the value a constructor sets are stated separately and must
        // agree; changing just one of them fails here.
        EXPECT_EQ(p->GetOrd(&brush), p->Default) << "a new brush writes nothing: " << p->Name;
    }
    for (const Typinfo::TPropInfo* p : TPen::StaticClass().AllProperties()) {
        ASSERT_TRUE(p->HasDefault) << p->Name;
        EXPECT_EQ(p->GetOrd(&pen), p->Default) << "a new pen writes nothing: " << p->Name;
    }
    Typinfo::SetOrdProp(&brush, "Style", static_cast<int>(TBrushStyle::bsClear));
    EXPECT_EQ(brush.Style(), TBrushStyle::bsClear);
    // The positions of the enumeration members are pinned here, since an ordinal property carries
    // the number and not the name.
    EXPECT_EQ(TBrush::StaticClass().FindProperty("Style")->Type->EnumName(1), "bsClear");
    EXPECT_EQ(TPen::StaticClass().FindProperty("Style")->Type->EnumName(5), "psClear");
}

TEST(BrushAndPenTest, ChangesRaiseOnChangeAndAssignCopies) {
    TBrush brush;
    TChangeCounter brushChanges(brush);
    brush.SetColor(clBtnFace);
    brush.SetColor(clBtnFace);
    brush.SetStyle(TBrushStyle::bsCross);
    // Three calls but two changes, because the second SetColor repeats the colour already set.
    EXPECT_EQ(brushChanges.Calls, 2);

    TBrush brushCopy;
    brushCopy.Assign(&brush);
    EXPECT_EQ(brushCopy.Color(), clBtnFace);
    EXPECT_EQ(brushCopy.Style(), TBrushStyle::bsCross);

    TPen pen;
    TChangeCounter penChanges(pen);
    pen.SetWidth(3);
    pen.SetColor(clRed);
    pen.SetStyle(TPenStyle::psDot);
    pen.SetWidth(3);
    // The last SetWidth repeats the width of 3 already set, so four calls make three changes.
    EXPECT_EQ(penChanges.Calls, 3);
    TPen penCopy;
    penCopy.Assign(&pen);
    EXPECT_EQ(penCopy.Width(), 3);
    EXPECT_EQ(penCopy.Color(), clRed);
    EXPECT_EQ(penCopy.Style(), TPenStyle::psDot);
}
