// A brush: colour, style and pattern bitmap, each change raising OnChange.
#include "vcl/graphics/Brush.h"

#include "rtl/TypeInfo.h"

namespace Graphics {

namespace {

const Typinfo::TTypeInfo* BrushStyleTypeInfo() {
    static const Typinfo::TTypeInfo* type = Typinfo::MakeEnumType(
        "TBrushStyle", "Graphics",
        {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
    return type;
}

void PublishBrush(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TBrush> p(meta);
    p.Ordinal("Color", ColorTypeInfo(), &TBrush::Color, &TBrush::SetColor).WithDefault(clWhite);
    p.Ordinal("Style", BrushStyleTypeInfo(), &TBrush::Style, &TBrush::SetStyle)
        .WithDefault(static_cast<int>(TBrushStyle::bsSolid));
}

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TBrush, TGraphicsObject, "Graphics", PublishBrush)

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Assign(const Classes::TPersistent* source) {
    const auto* brush = dynamic_cast<const TBrush*>(source);
    if (!brush) return TGraphicsObject::Assign(source);
    if (brush == this) return;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    FBitmap = brush->FBitmap;
    Changed();
}

void TBrush::SetColor(TColor value) {
    // A colour given to a clear brush makes it solid again, as callers that fill after drawing text expect.
    if (value == FColor && FStyle != TBrushStyle::bsClear) return;
    FColor = value;
    if (FStyle == TBrushStyle::bsClear) FStyle = TBrushStyle::bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TBrush::SetBitmap(TBitmap* value) {
    if (value == FBitmap) return;
    FBitmap = value;
    Changed();
}

}  // namespace Graphics
