// The glyph painter of a picture button: holds the glyph bitmap and its frame count, turns the frame
// of each button state into a masked image in the shared glyph cache, and lays out and draws glyph
// and caption together.
#pragma once

#include <array>
#include <memory>

#include "ButtonTypes.h"
#include "ZAQButtonLook.h"
#include "rtl/Closure.h"
#include "rtl/Rect.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace Zaqbutton {

class TGlyphList;

class TButtonGlyph : public System::TObject {
    ZAQ_DECLARE_CLASS(TButtonGlyph)
public:
    TButtonGlyph();
    ~TButtonGlyph() override;

    void ReleaseStateImages();
    void SourceChanged(System::TObject* sender);
    // Takes a copy of the bitmap (nil empties the source) and detects the frame count from it.
    void SetSource(Graphics::TBitmap* value);
    // 0 and the current value leave the frame count as it is.
    void SetFrameCount(TNumGlyphs value);
    // The slot of the state's image, built on first use; -1 when there is no glyph.
    int BuildStateImage(TButtonState state);

    void DrawStateImage(Graphics::TCanvas* canvas, const Types::TPoint& glyphPos, TButtonState state, bool transparent);
    void DrawCaptionText(Graphics::TCanvas* canvas, const System::String& caption, Types::TRect textRect,
                         TButtonState state, int biDiFlags);
    void ComputeLayout(Graphics::TCanvas* canvas, const Types::TRect& client, const Types::TPoint& offset,
                       const System::String& caption, TButtonLayout layout, int margin, int spacing,
                       Types::TPoint& glyphPos, Types::TRect& textRect, int biDiFlags);
    Types::TRect Render(Graphics::TCanvas* canvas, const Types::TRect& client, const Types::TPoint& offset,
                        const System::String& caption, TButtonLayout layout, int margin, int spacing,
                        TButtonState state, bool transparent, int biDiFlags);
    // The same for a button's look: its state, glyph offset and transparency.
    Types::TRect Render(Graphics::TCanvas* canvas, const Types::TRect& client, const TZAQButtonLook& look,
                        const System::String& caption, TButtonLayout layout, int margin, int spacing, int biDiFlags);

    Graphics::TBitmap* Source() const { return FSource.get(); }
    TNumGlyphs FrameCount() const { return FFrameCount; }
    Graphics::TColor MaskColor() const { return FMaskColor; }
    TGlyphList* StateList() const { return FStateList; }
    int StateIndex(TButtonState state) const { return FStateIndex[static_cast<int>(state)]; }

    System::TNotifyEvent FOnSourceChange;

private:
    void BuildDisabledFromFrame(Graphics::TBitmap& work, const Types::TRect& imageRect, const Types::TRect& frameRect);
    void BuildDisabledByEmbossing(Graphics::TBitmap& work, const Types::TRect& imageRect, int frameWidth);

    std::unique_ptr<Graphics::TBitmap> FSource;
    TGlyphList* FStateList = nullptr;
    std::array<int, 4> FStateIndex{-1, -1, -1, -1};
    Graphics::TColor FMaskColor = Graphics::clOlive;
    TNumGlyphs FFrameCount = 1;
};

}  // namespace Zaqbutton
