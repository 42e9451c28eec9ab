// A pen: colour, width and style of lines and outlines.
#pragma once

#include "vcl/graphics/Color.h"
#include "vcl/graphics/GraphicsObject.h"

namespace Graphics {

// Getters read the fields directly, while the setters and Assign also notify, so code that changes
// a field itself must call Changed.
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

/// A pen: colour, width and style of lines and outlines.
class TPen : public TGraphicsObject {
    ZAQ_DECLARE_CLASS(TPen)
public:
    void Assign(const Classes::TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);

private:
    // These starting values equal the defaults published in Pen.cpp; change both together.
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
};

}  // namespace Graphics
