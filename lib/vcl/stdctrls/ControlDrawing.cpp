// The standard controls' shared drawing, over the drawing calls the button uses too.
#include "vcl/stdctrls/ControlDrawing.h"

#include "vcl/windows/Windows.h"

namespace Stdctrls {

// Works inwards one pixel at a time, moving rect in after each frame: {0,0,10,10} with width 2
// ends as {2,2,8,8}. The loop stops early once rect has no area left, and the brush stays solid in
// the last colour set.
void Frame3D(Graphics::TCanvas& canvas, Types::TRect& rect, Graphics::TColor topColor, Graphics::TColor bottomColor,
             int width) {
    Graphics::TBrush& brush = canvas.Brush();
    brush.SetStyle(Graphics::TBrushStyle::bsSolid);
    for (int i = 0; i < width && rect.Width() > 0 && rect.Height() > 0; ++i) {
        const Types::TRect r = rect;
        brush.SetColor(topColor);
        // Right and Bottom are exclusive, so stopping one pixel short here and in the top strip
        // leaves the shared corners to bottomColor.
        canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1});
        canvas.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1});
        brush.SetColor(bottomColor);
        canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
        canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
        rect = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

void DrawSunkenField(Graphics::TCanvas& canvas, Types::TRect& rect) {
    // BF_ADJUST makes DrawEdge write the inner rectangle back into rect.
    Windows::DrawEdge(canvas.Handle(), &rect, Windows::EDGE_SUNKEN, Windows::BF_RECT | Windows::BF_ADJUST);
}

void DrawFocusFrame(Graphics::TCanvas& canvas, const Types::TRect& rect) {
    // Drawn by XOR, so a second call with the same rect erases the frame.
    Windows::DrawFocusRect(canvas.Handle(), &rect);
}

void DrawCaption(Graphics::TCanvas& canvas, const std::string& text, const Types::TRect& rect, unsigned flags,
                 bool enabled) {
    const int length = static_cast<int>(text.size());
    // A clear brush keeps what lies behind the letters; it stays clear on return.
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    Types::TRect textRect = rect;
    if (!enabled) {
        const Graphics::TColor color = canvas.Font().Color();
        // The highlight goes first, one pixel down and right, so that the shadow text drawn at the
        // original place covers it.
        Types::OffsetRect(textRect, 1, 1);
        canvas.Font().SetColor(Graphics::clBtnHighlight);
        Windows::DrawTextA(canvas.Handle(), text.c_str(), length, &textRect, flags);
        Types::OffsetRect(textRect, -1, -1);
        canvas.Font().SetColor(Graphics::clBtnShadow);
        Windows::DrawTextA(canvas.Handle(), text.c_str(), length, &textRect, flags);
        // The font belongs to the caller's canvas, so its colour is put back.
        canvas.Font().SetColor(color);
        return;
    }
    Windows::DrawTextA(canvas.Handle(), text.c_str(), length, &textRect, flags);
}

Types::TRect MeasureCaption(Graphics::TCanvas& canvas, const std::string& text, const Types::TRect& rect,
                            unsigned flags) {
    Types::TRect measured = rect;
    // DT_CALCRECT draws nothing and only resizes the copy.
    Windows::DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &measured,
                       flags | Windows::DT_CALCRECT);
    return measured;
}

}  // namespace Stdctrls
