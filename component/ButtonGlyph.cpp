// The glyph painter: frames, state images, the two disabled images, layout and drawing.
#include "ButtonGlyph.h"

#include "GlyphCache.h"
#include "rtl/Wrapping.h"
#include "vcl/windows/Windows.h"

namespace Zaqbutton {

using Graphics::TBitmap;
using Graphics::TCanvas;
using Types::TPoint;
using Types::TRect;

// Draws a button's glyph and caption for a given state. Rendering first computes both positions,
// then draws the state's image, building it on first use, and finally draws the caption over it.
// Built images live in a list obtained from a cache shared between glyphs, and FStateIndex
// remembers their slots, with -1 for an image not yet built. A new source or frame count makes
// those images stale, so both paths release them before the next drawing. The shared cache is
// created when needed and deleted by a glyph that finds it empty on destruction.
ZAQ_IMPLEMENT_PLAIN(TButtonGlyph, System::TObject, "ZAQButton", nullptr)

namespace {
// Both sets of flags break lines at words, so that the caption is drawn with the same wrapping it
// was measured with.
constexpr unsigned CaptionFlags = Windows::DT_CENTER | Windows::DT_VCENTER | Windows::DT_WORDBREAK;
constexpr unsigned MeasureFlags = Windows::DT_CALCRECT | Windows::DT_WORDBREAK;

// A copy of the source held in the display's format, as the monochrome copies require.
std::unique_ptr<TBitmap> DeviceCopy(const TBitmap& source) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&source);
    copy->SetHandleType(Graphics::TBitmapHandleType::bmDDB);
    return copy;
}

// Where the mask is white the brush is written, where it is black the destination stays.
void BlitMaskInBrush(TCanvas& target, Graphics::TColor brush, TBitmap& mask, int x, int y) {
    target.Brush().SetColor(brush);
    // A monochrome source takes the target's text colour for its 0 bits and the background colour
    // for its 1 bits. Black and white turn them into all zeros and all ones, which the raster
    // operation needs to choose cleanly between destination and brush.
    Windows::SetTextColor(target.Handle(), Graphics::clBlack);
    Windows::SetBkColor(target.Handle(), Graphics::clWhite);
    Windows::BitBlt(target.Handle(), x, y, mask.Width(), mask.Height(), mask.Canvas().Handle(), 0, 0,
                    Windows::ROP_DSPDxax);
}
}  // namespace

TButtonGlyph::TButtonGlyph() : FSource(std::make_unique<TBitmap>()) {
    // Every change of the bitmap, including the Assign in SetSource, is meant to arrive at
    // SourceChanged, which drops the images built from the old pixels.
    FSource->OnChange = System::TNotifyEvent(this, &TButtonGlyph::SourceChanged);
    if (!SharedGlyphCache) SharedGlyphCache = new TGlyphCache();
}

TButtonGlyph::~TButtonGlyph() {
    FSource.reset();
    // The images go back before the cache is tested, since this glyph's own list could otherwise
    // keep it from being empty.
    ReleaseStateImages();
    if (SharedGlyphCache && SharedGlyphCache->IsEmpty()) {
        delete SharedGlyphCache;
        SharedGlyphCache = nullptr;
    }
}

void TButtonGlyph::ReleaseStateImages() {
    for (int& index : FStateIndex) {
        // Slots are released while the list is still held, because the pointer may not be used
        // after ReleaseList. An index other than -1 implies a list, as BuildStateImage acquires
        // one before it fills a slot.
        if (index != -1) FStateList->ReleaseSlot(index);
        index = -1;
    }
    if (FStateList) {
        SharedGlyphCache->ReleaseList(FStateList);
        FStateList = nullptr;
    }
}

void TButtonGlyph::SourceChanged(System::TObject* sender) {
    if (sender != FSource.get()) return;
    FMaskColor = FSource->TransparentColor();
    ReleaseStateImages();
    // The owner is told last, so a repaint started from the handler finds the stale images gone
    // and the mask colour up to date.
    if (FOnSourceChange) FOnSourceChange(this);
}

void TButtonGlyph::SetSource(TBitmap* value) {
    ReleaseStateImages();
    FSource->Assign(value);
    // Testing the height first also protects the remainder below from a division by zero.
    if (value && value->Height() > 0) {
        FMaskColor = value->TransparentColor();
        if (value->Width() % value->Height() == 0) {
            // Frames are taken to be square: 64 x 16 gives 4, while 80 x 16 gives 5, which is over
            // the limit and counts as a single frame. A width that is no multiple of the height,
            // such as 40 x 16, keeps the present count.
            int frames = value->Width() / value->Height();
            if (frames > 4) frames = 1;
            SetFrameCount(static_cast<TNumGlyphs>(frames));
        }
    }
}

void TButtonGlyph::SetFrameCount(TNumGlyphs value) {
    if (value == FFrameCount || value == 0) return;
    // The frame width depends on the count, so the old list has the wrong image size: a 64 x 16
    // source goes from 64 to 16 pixels wide when the count goes from 1 to 4.
    ReleaseStateImages();
    FFrameCount = value;
    // The bitmap itself has not changed, so the handler is called directly, with the source as
    // sender to pass its check. It refreshes the mask colour and notifies the owner.
    SourceChanged(FSource.get());
}

int TButtonGlyph::BuildStateImage(TButtonState state) {
    // Without a third frame there is no picture for the pressed state, so it shares the slot of
    // the up state instead of building a duplicate.
    if (state == bsDown && FFrameCount < 3) state = bsUp;
    // A reference, so the assignments to slot below record the new image in FStateIndex and the
    // next call returns it at once.
    int& slot = FStateIndex[static_cast<int>(state)];
    if (slot != -1) return slot;
    if (FSource->Width() == 0 && FSource->Height() == 0) return -1;
    const int w = FSource->Width() / FFrameCount;
    const int h = FSource->Height();
    // A source with one dimension 0 (or narrower than its frame count) has no image to build.
    if (w <= 0 || h <= 0) return -1;
    if (!FStateList) {
        // The cache made in the constructor may be gone by now: a glyph destroyed while no lists
        // were held deletes it.
        if (!SharedGlyphCache) SharedGlyphCache = new TGlyphCache();
        FStateList = SharedGlyphCache->AcquireList(w, h);
    }
    auto work = std::make_unique<TBitmap>();
    work->SetSize(w, h);
    work->Canvas().Brush().SetColor(Graphics::clBtnFace);
    work->CopyPalette(*FSource);
    const TRect image{0, 0, w, h};
    const int ordinal = static_cast<int>(state);
    // A state without its own frame falls back to the first. With four frames of 16 pixels,
    // ordinal 2 copies columns 32 to 47.
    const int frame = ordinal < FFrameCount ? ordinal : 0;
    const TRect frameRect{frame * w, 0, (frame + 1) * w, h};
    if (state == bsDisabled) {
        if (FFrameCount >= 2) BuildDisabledFromFrame(*work, image, frameRect);
        else BuildDisabledByEmbossing(*work, image, w);
        // Both builders have put clBtnFace in place of the background, so FMaskColor no longer
        // identifies it and is not passed.
        slot = FStateList->AddMaskedImage(work.get(), Graphics::clDefault);
    } else {
        // A copy sharing the source's pixels lends the canvas, so the source keeps none for good.
        TBitmap frames;
        frames.Assign(FSource.get());
        work->Canvas().CopyRect(image, frames.Canvas(), frameRect);
        const Graphics::TColor mask =
            FSource->TransparentMode() == Graphics::TTransparentMode::tmFixed ? FMaskColor : Graphics::clDefault;
        slot = FStateList->AddMaskedImage(work.get(), mask);
    }
    work.reset();
    FSource->Dormant();
    return slot;
}

void TButtonGlyph::BuildDisabledFromFrame(TBitmap& work, const TRect& imageRect, const TRect& frameRect) {
    auto device = DeviceCopy(*FSource);
    TBitmap mask;
    mask.SetMonochrome(true);
    mask.SetSize(imageRect.Width(), imageRect.Height());
    // The frame is copied whole first, so pixels that match none of the tests below keep their own
    // colour.
    work.Canvas().CopyRect(imageRect, device->Canvas(), frameRect);
    // Each mask is taken from the unchanged copy, so no pixel is tested against an earlier replacement.
    const std::pair<Graphics::TColor, Graphics::TColor> passes[] = {
        {Graphics::clWhite, Graphics::clBtnHighlight},
        {Graphics::clGray, Graphics::clBtnShadow},
        {static_cast<Graphics::TColor>(Graphics::ColorToRGB(FMaskColor)), Graphics::clBtnFace},
    };
    // Later passes overwrite earlier ones. If the mask colour is white, those pixels first become
    // clBtnHighlight and then clBtnFace, so the background wins over the shading.
    for (const auto& [test, replacement] : passes) {
        // A copy from colour to monochrome makes pixels of the source canvas's background colour
        // white and the rest black. The brush supplies that colour, so it has to be set before the
        // mask is taken.
        device->Canvas().Brush().SetColor(test);
        mask.Canvas().CopyRect(imageRect, device->Canvas(), frameRect);
        BlitMaskInBrush(work.Canvas(), replacement, mask, 0, 0);
    }
}

void TButtonGlyph::BuildDisabledByEmbossing(TBitmap& work, const TRect& imageRect, int frameWidth) {
    auto mask = DeviceCopy(*FSource);
    // Black is the colour tested when the copy turns monochrome below.
    mask->Canvas().Brush().SetColor(Graphics::clBlack);
    mask->SetWidth(frameWidth);
    if (mask->Monochrome()) {
        // A source that is already monochrome is inverted by way of colour: its 0 bits take the
        // font's white and its 1 bits the brush's black. The brush turns white only afterwards, so
        // the second conversion marks the former 0 bits, the black ones, with 1.
        mask->Canvas().Font().SetColor(Graphics::clWhite);
        mask->SetMonochrome(false);
        mask->Canvas().Brush().SetColor(Graphics::clWhite);
    }
    mask->SetMonochrome(true);  // 1 exactly where the source pixel is black
    work.Canvas().Brush().SetColor(Graphics::clBtnFace);
    work.Canvas().FillRect(imageRect);
    // The highlight goes first, one pixel right and down, and the shadow covers it where they
    // overlap. A lone black pixel at (3, 3) leaves a shadow there and a highlight at (4, 4).
    BlitMaskInBrush(work.Canvas(), Graphics::clBtnHighlight, *mask, 1, 1);
    BlitMaskInBrush(work.Canvas(), Graphics::clBtnShadow, *mask, 0, 0);
}

void TButtonGlyph::DrawStateImage(TCanvas* canvas, const TPoint& glyphPos, TButtonState state, bool transparent) {
    if (!FSource || FSource->Width() == 0 || FSource->Height() == 0) return;
    const int index = BuildStateImage(state);
    if (index == -1) return;
    // Transparent: the masked pixels leave the canvas as it was; otherwise they take the face colour.
    const bool leaveMasked = transparent || state == bsExclusive;
    const auto none = static_cast<Windows::COLORREF>(Graphics::clNone);
    // The zero width and height ask for the whole image.
    Windows::ImageList_DrawEx(FStateList->GetHandle(), index, canvas->Handle(), glyphPos.X, glyphPos.Y, 0, 0,
                              leaveMasked ? none : Graphics::ColorToRGB(Graphics::clBtnFace), none,
                              leaveMasked ? Windows::ILD_TRANSPARENT : Windows::ILD_NORMAL);
}

void TButtonGlyph::DrawCaptionText(TCanvas* canvas, const System::String& caption, TRect textRect,
                                   TButtonState state, int biDiFlags) {
    const unsigned flags = CaptionFlags | static_cast<unsigned>(biDiFlags);
    const int length = static_cast<int>(caption.size());
    // A clear brush keeps the text's background from painting over the glyph, or over the
    // highlight when the caption is drawn twice.
    canvas->Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    if (state == bsDisabled) {
        // The same relief as the embossed glyph: highlight one pixel right and down, then the
        // shadow on top at the true position. The rectangle is a copy, so the caller's stays put,
        // but the canvas font is left in the shadow colour.
        Types::OffsetRect(textRect, 1, 1);
        canvas->Font().SetColor(Graphics::clBtnHighlight);
        Windows::DrawTextA(canvas->Handle(), caption.c_str(), length, &textRect, flags);
        Types::OffsetRect(textRect, -1, -1);
        canvas->Font().SetColor(Graphics::clBtnShadow);
        Windows::DrawTextA(canvas->Handle(), caption.c_str(), length, &textRect, flags);
    } else {
        Windows::DrawTextA(canvas->Handle(), caption.c_str(), length, &textRect, flags);
    }
}

void TButtonGlyph::ComputeLayout(TCanvas* canvas, const TRect& client, const TPoint& offset,
                                 const System::String& caption, TButtonLayout layout, int margin, int spacing,
                                 TPoint& glyphPos, TRect& textRect, int biDiFlags) {
    // 1. Right-to-left alignment mirrors left and right.
    if (biDiFlags & Windows::DT_RIGHT) {
        if (layout == blGlyphLeft) layout = blGlyphRight;
        else if (layout == blGlyphRight) layout = blGlyphLeft;
    }
    // 2., 3. Client and glyph sizes. Values read from a form may sit at the integer extremes:
    // everything below wraps as the platform's integers do, and divides toward zero.
    using Types::WrapAdd;
    using Types::WrapSub;
    const int cw = client.Width();
    const int ch = client.Height();
    // The width of one frame, not of the source: 64 pixels in four frames give 16.
    const int gw = FSource ? FSource->Width() / FFrameCount : 0;
    const int gh = FSource ? FSource->Height() : 0;
    // 4. The caption measured wrapped to the client width.
    int tw = 0, th = 0;
    if (!caption.empty()) {
        // Measuring starts from the client width and no height; DT_CALCRECT draws nothing and sets
        // the rectangle to the size the wrapped text needs.
        textRect = {0, 0, cw, 0};
        Windows::DrawTextA(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &textRect,
                           MeasureFlags | static_cast<unsigned>(biDiFlags));
        tw = textRect.Width();
        th = textRect.Height();
    } else {
        textRect = {0, 0, 0, 0};
    }
    // 5. Centring across the main axis.
    TPoint glyph, text;
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    if (horizontal) {
        glyph.Y = Types::WrapHalfUp(WrapSub(ch, gh));
        text.Y = Types::WrapHalfUp(WrapSub(ch, th));
    } else {
        glyph.X = Types::WrapHalfUp(WrapSub(cw, gw));
        text.X = Types::WrapHalfUp(WrapSub(cw, tw));
    }
    // 6. No spacing without both a glyph and a caption.
    if (tw == 0 || gw == 0) spacing = 0;
    // 7. Margin and spacing along the main axis.
    const int mainSize = horizontal ? cw : ch;
    const int g = horizontal ? gw : gh;
    const int t = horizontal ? tw : th;
    // A value of -1 asks for automatic placement. With a main size of 76, a glyph of 16 and text
    // of 30, the 30 free pixels become three gaps of 10. When glyph or caption is absent, spacing
    // is already 0 and the next branch centres what remains.
    if (margin == -1 && spacing == -1) {
        margin = WrapSub(mainSize, WrapAdd(g, t)) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // The pair is centred as one block: with a spacing of 4, 76 - (16 + 4 + 30) leaves 26, a
        // margin of 13.
        margin = Types::WrapHalfUp(WrapSub(mainSize, WrapAdd(WrapAdd(g, spacing), t)));
    } else if (spacing == -1) {
        // The margin is fixed, so the text is centred in the space past the glyph: with a margin
        // of 4, 76 - 20 - 30 leaves 26, a spacing of 13.
        spacing = WrapSub(WrapSub(mainSize, WrapAdd(margin, g)), t) / 2;
    }
    // 8. Positions along the main axis.
    switch (layout) {
        case blGlyphLeft:
            glyph.X = margin;
            text.X = WrapAdd(WrapAdd(glyph.X, gw), spacing);
            break;
        case blGlyphRight:
            // The margin is measured from the glyph's side, so here positions run backwards from
            // the far edge. With margin 13 and spacing 4 the glyph starts at 76 - 13 - 16 = 47 and
            // the text at 47 - 4 - 30 = 13.
            glyph.X = WrapSub(WrapSub(cw, margin), gw);
            text.X = WrapSub(WrapSub(glyph.X, spacing), tw);
            break;
        case blGlyphTop:
            glyph.Y = margin;
            text.Y = WrapAdd(WrapAdd(glyph.Y, gh), spacing);
            break;
        case blGlyphBottom:
            glyph.Y = WrapSub(WrapSub(ch, margin), gh);
            text.Y = WrapSub(WrapSub(glyph.Y, spacing), th);
            break;
    }
    // 9. Into client coordinates, shifted by the offset.
    glyphPos = {WrapAdd(WrapAdd(glyph.X, client.Left), offset.X), WrapAdd(WrapAdd(glyph.Y, client.Top), offset.Y)};
    // The measured rectangle is moved, not resized, and by the same offset as the glyph, so both
    // shift together.
    Types::OffsetRect(textRect, WrapAdd(WrapAdd(text.X, client.Left), offset.X),
                      WrapAdd(WrapAdd(text.Y, client.Top), offset.Y));
}

TRect TButtonGlyph::Render(TCanvas* canvas, const TRect& client, const TPoint& offset, const System::String& caption,
                           TButtonLayout layout, int margin, int spacing, TButtonState state, bool transparent,
                           int biDiFlags) {
    TPoint glyphPos;
    TRect textRect;
    ComputeLayout(canvas, client, offset, caption, layout, margin, spacing, glyphPos, textRect, biDiFlags);
    DrawStateImage(canvas, glyphPos, state, transparent);
    DrawCaptionText(canvas, caption, textRect, state, biDiFlags);
    // The caption's rectangle as laid out, without the one-pixel shift used for the disabled
    // highlight.
    return textRect;
}

TRect TButtonGlyph::Render(TCanvas* canvas, const TRect& client, const TZAQButtonLook& look,
                           const System::String& caption, TButtonLayout layout, int margin, int spacing, int biDiFlags) {
    // The look supplies the offset, state and transparency; everything else passes through
    // unchanged.
    return Render(canvas, client, look.GlyphOffset, caption, layout, margin, spacing, look.State, look.Transparent,
                  biDiFlags);
}

}  // namespace Zaqbutton
