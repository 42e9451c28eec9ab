// A brush: a solid colour, no fill (bsClear), or a pattern bitmap repeated from the target's origin.
#pragma once

#include <memory>

#include "vcl/graphics/Color.h"
#include "vcl/graphics/GraphicsObject.h"

namespace Graphics {

class TBitmap;

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

/// A brush: a solid colour, no fill (bsClear), or a pattern bitmap.
class TBrush : public TGraphicsObject {
    ZAQ_DECLARE_CLASS(TBrush)
public:
    TBrush();
    ~TBrush() override;

    void Assign(const Classes::TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);
    // The pattern; the brush does not own it (AllocPatternBitmap's bitmaps belong to the library).
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
    TBitmap* FBitmap = nullptr;
};

}  // namespace Graphics
