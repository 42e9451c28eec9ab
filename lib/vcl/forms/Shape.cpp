// Shape controls.
#include "vcl/forms/Shape.h"

#include <algorithm>

#include "rtl/TypeInfo.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/graphics/Canvas.h"

namespace Extctrls {

namespace {
// A graphic control that paints one of six shapes with a pen and a brush it owns. ShapeRect
// derives the drawn rectangle from the control's size, the pen width and the shape, and both Paint
// and UpdateOpacity depend on it. Changes arrive through StyleChanged, SetShape or SetBounds,
// which all recompute the csOpaque flag, since an outdated flag would misstate what the control
// covers.
const Typinfo::TTypeInfo* ShapeTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType(
        "TShapeType", "ExtCtrls", {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
    return t;
}

void PublishShape(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TShape> p(meta);
    for (const char* name : {"Align", "Anchors"}) Controls::PublishStandardProperty(p, name);
    p.Object<Graphics::TBrush>("Brush", &TShape::Brush);
    for (const char* name : {"Constraints", "DragMode", "Enabled", "ParentShowHint"})
        Controls::PublishStandardProperty(p, name);
    p.Object<Graphics::TPen>("Pen", &TShape::Pen);
    // The default has to agree with FShape's initial value, stRectangle.
    p.Ordinal("Shape", ShapeTypeInfo(), &TShape::Shape, &TShape::SetShape).WithDefault(static_cast<int>(stRectangle));
    for (const char* name : {"ShowHint", "Visible", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TShape, Controls::TGraphicControl, "ExtCtrls", PublishShape)

TShape::TShape(Classes::TComponent* owner)
    : Controls::TGraphicControl(owner), FPen(std::make_unique<Graphics::TPen>()),
      FBrush(std::make_unique<Graphics::TBrush>()) {
    Controls::TControlStyle style = ControlStyle();
    SetControlStyle(style << Controls::csReplicatable);
    // This already runs UpdateOpacity, which reads the pen and the brush, so both are created in
    // the initializer list.
    SetBounds(0, 0, 65, 65);
    FPen->OnChange = System::TNotifyEvent(this, &TShape::StyleChanged);
    FBrush->OnChange = System::TNotifyEvent(this, &TShape::StyleChanged);
}

TShape::~TShape() {
    // The handlers point at this control, so they are cleared before the pen and brush are
    // released.
    FPen->OnChange = nullptr;
    FBrush->OnChange = nullptr;
}

void TShape::StyleChanged(System::TObject*) {
    UpdateOpacity();
    Invalidate();
}

void TShape::SetShape(TShapeType value) {
    if (value == FShape) return;
    FShape = value;
    UpdateOpacity();
    Invalidate();
}

void TShape::SetBounds(int left, int top, int width, int height) {
    // The new size must be in place first, because UpdateOpacity measures it through ShapeRect.
    Controls::TGraphicControl::SetBounds(left, top, width, height);
    UpdateOpacity();
}

// A pen of width 1 lets the rectangle fill the control; with width 3 it starts at 1,1 and the flag
// goes. A clear pen leaves the outline's pixels unpainted, so it rules the flag out too.
void TShape::UpdateOpacity() {
    // A filled rectangle whose outline runs along the control's edges covers every pixel of it.
    const bool opaque = (FShape == stRectangle || FShape == stSquare) && ShapeRect() == ClientRect() &&
                        FPen->Style() != Graphics::TPenStyle::psClear &&
                        FBrush->Style() == Graphics::TBrushStyle::bsSolid;
    Controls::TControlStyle style = ControlStyle();
    if (opaque) style << Controls::csOpaque;
    else style >> Controls::csOpaque;
    SetControlStyle(style);
}

// A 65 by 65 control with a pen of width 3 gives x = 1 and w = 65 - 3 + 1 = 63, so the rectangle
// runs from 1 to 64.
Types::TRect TShape::ShapeRect() const {
    const int penWidth = FPen->Width();
    int x = penWidth / 2;
    int y = x;
    // Wrapping, as the platform's integers do, for sizes and pens at the extremes.
    int w = Types::WrapAdd(Types::WrapSub(Width(), penWidth), 1);
    int h = Types::WrapAdd(Types::WrapSub(Height(), penWidth), 1);
    // For a pen of width 0 the added 1 would make the rectangle one pixel larger than the control:
    // 66 instead of 65.
    if (penWidth == 0) {
        --w;
        --h;
    }
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        const int side = std::min(w, h);
        // In a 100 by 60 control with a pen of width 1 the side is 60 and x becomes (100 - 60) / 2
        // = 20, so the square spans 20 to 80.
        x = Types::WrapAdd(x, Types::WrapSub(w, side) / 2);
        y = Types::WrapAdd(y, Types::WrapSub(h, side) / 2);
        w = side;
        h = side;
    }
    return Types::Bounds(x, y, w, h);
}

void TShape::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    canvas.Pen().Assign(FPen.get());
    canvas.Brush().Assign(FBrush.get());
    const Types::TRect r = ShapeRect();
    // Squares and circles need no drawing of their own, as ShapeRect has already made r square.
    switch (FShape) {
        case stEllipse:
        case stCircle: canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
        // The canvas has no rounded rectangles; the rounded shapes are drawn square-cornered.
        default: canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
    }
}

Controls::TAccessibleDescription TShape::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TGraphicControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Graphic;
    return description;
}

}  // namespace Extctrls
