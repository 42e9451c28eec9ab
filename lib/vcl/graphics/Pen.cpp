// A pen: colour, width and style, each change raising OnChange.
#include "vcl/graphics/Pen.h"

#include "rtl/TypeInfo.h"

namespace Graphics {

namespace {

// Publishes the pen's three properties through its getters and setters, so a value set by way of
// the type information passes the same checks and notification as one set in code. Changes end in
// Changed, and setting an equal value stops before it.
const Typinfo::TTypeInfo* PenStyleTypeInfo() {
    // The names follow the order of TPenStyle's enumerators; a new style has to go into both lists
    // at the same place.
    static const Typinfo::TTypeInfo* type = Typinfo::MakeEnumType(
        "TPenStyle", "Graphics", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    return type;
}

void PublishPen(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TPen> p(meta);
    p.Ordinal("Color", ColorTypeInfo(), &TPen::Color, &TPen::SetColor).WithDefault(clBlack);
    p.Ordinal("Style", PenStyleTypeInfo(), &TPen::Style, &TPen::SetStyle)
        .WithDefault(static_cast<int>(TPenStyle::psSolid));
    p.Ordinal("Width", Typinfo::IntegerType(), &TPen::Width, &TPen::SetWidth).WithDefault(1);
}

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TPen, TGraphicsObject, "Graphics", PublishPen)

void TPen::Assign(const Classes::TPersistent* source) {
    const auto* pen = dynamic_cast<const TPen*>(source);
    if (!pen) return TGraphicsObject::Assign(source);
    if (pen == this) return;
    // Fields are copied directly, not through the setters, so the whole assignment notifies once.
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    Changed();
}

void TPen::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TPen::SetWidth(int value) {
    // A negative width is ignored, not clamped; 0 is accepted.
    if (value < 0 || value == FWidth) return;
    FWidth = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

}  // namespace Graphics
