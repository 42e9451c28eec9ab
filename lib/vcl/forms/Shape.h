// A control that draws a rectangle, square, rounded rectangle, ellipse or circle with its own pen
// and brush.
#pragma once

#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Pen.h"

namespace Extctrls {

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
using enum TShapeType;

/// A control that draws a rectangle, square, rounded rectangle, ellipse or circle with its own pen and brush.
class TShape : public Controls::TGraphicControl {
    ZAQ_DECLARE_CLASS(TShape)
public:
    explicit TShape(Classes::TComponent* owner);
    ~TShape() override;

    Graphics::TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(Graphics::TBrush* value) { FBrush->Assign(value); }
    Graphics::TPen* Pen() const { return FPen.get(); }
    void SetPen(Graphics::TPen* value) { FPen->Assign(value); }
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);

    // The rectangle the outline is drawn in: inset by half the pen width, and square for the
    // square shapes, centred.
    Types::TRect ShapeRect() const;

    void SetBounds(int left, int top, int width, int height) override;
    // A graphic without actions.
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;

private:
    void StyleChanged(System::TObject* sender);
    // Opaque while it is a filled rectangle over its whole area.
    void UpdateOpacity();

    std::unique_ptr<Graphics::TPen> FPen;
    std::unique_ptr<Graphics::TBrush> FBrush;
    TShapeType FShape = stRectangle;
};

}  // namespace Extctrls
