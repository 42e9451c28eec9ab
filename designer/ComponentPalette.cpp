// The palette's pages and buttons, and the one choice they hold.
#include "ComponentPalette.h"

#include <algorithm>
#include <cctype>

#include "PictureButtons.h"
#include "rtl/Resources.h"
#include "vcl/comctrls/TabSheet.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/stdctrls/PaletteBitmaps.h"

namespace Designer {

// Builds a tabbed palette from the registered component classes and keeps one chosen class name,
// empty when none is chosen. The constructor walks the entries once, finding or making the page of
// each and adding a button there, while FButtons ties every button to its class name. Clicks and
// calls from outside both end in Choose, which stores the name, brings the buttons of all pages in
// line with it and reports a change through OnChoose.
ZAQ_IMPLEMENT_CLASS(TComponentPalette, Comctrls::TPageControl, "ComponentPalette", nullptr)

namespace {

constexpr int Margin = 3;
constexpr int GlyphSize = Stdctrls::PaletteBitmapSize;

// The pointer's arrow, white edged in black as a pointer is, so that it reads in either scheme, on
// the button's transparent ground (the bottom-left pixel's colour).
Graphics::TPixelImage ArrowGlyph() {
    Graphics::TBitmap bitmap;
    bitmap.SetSize(GlyphSize, GlyphSize);
    Graphics::TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(Graphics::clFuchsia);
    canvas.FillRect({0, 0, GlyphSize, GlyphSize});
    canvas.Brush().SetColor(Graphics::clBlack);
    // Each row is one pixel high and widens by two pixels every three rows: row 0 spans x 7 to 9,
    // row 14 spans 7 to 18. Nothing reaches the bottom-left pixel, which has to keep the ground
    // colour.
    for (int row = 0; row < 15; ++row) canvas.FillRect({7, 3 + row, 9 + row * 2 / 3, 4 + row});
    canvas.FillRect({10, 14, 14, 22});
    canvas.Brush().SetColor(Graphics::clWhite);
    // The white lies inside the black, so it must be drawn after it. Row 12 is white from 8 to 15
    // within black from 7 to 17; row 2 comes out empty.
    for (int row = 2; row < 13; ++row) canvas.FillRect({8, 3 + row, 7 + row * 2 / 3, 4 + row});
    canvas.FillRect({11, 15, 13, 21});
    return bitmap.Image();
}

// A package's palette bitmap is its resource named after the class in capitals.
Graphics::TPixelImage PackageGlyph(const TLoadedPackage& package, System::TClass cls) {
    std::string name = cls->ClassName();
    // The unsigned char parameter matters: std::toupper is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    // An empty image is a valid answer here; AddButton then shows letters of the class name
    // instead.
    if (!Classes::FindResource(package.Module, "BITMAP", name)) return {};
    Graphics::TBitmap bitmap;
    bitmap.LoadFromResourceName(package.Module, name);
    return bitmap.Image();
}

}  // namespace

TComponentPalette::TComponentPalette(Classes::TComponent* owner, const TPalette& palette, const TPackageHost& host)
    : Comctrls::TPageControl(owner) {
    for (const TPaletteEntry& entry : palette.Entries()) {
        Comctrls::TTabSheet& page = PageNamed(entry.Page);
        // Null for a class that no loaded package supplies; its glyph then comes from the class
        // library's own bitmaps.
        const TLoadedPackage* package = host.PackageOfClass(entry.Class);
        AddButton(page, entry.Class->ClassName(),
                  package ? PackageGlyph(*package, entry.Class) : Stdctrls::PaletteBitmapOf(entry.Class));
    }
    ShowChoice();
}

Comctrls::TTabSheet& TComponentPalette::PageNamed(const std::string& caption) {
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->Caption() == caption) return *Pages(i);
    auto* page = new Comctrls::TTabSheet(Owner());
    page->SetPageControl(this);
    page->SetCaption(caption);
    // The arrow has to be added before any class button, because AddButton places buttons in the
    // order they arrive.
    AddButton(*page, {}, ArrowGlyph());
    return *page;
}

void TComponentPalette::AddButton(Comctrls::TTabSheet& page, const std::string& className,
                                  const Graphics::TPixelImage& glyph) {
    int count = 0;
    for (const TEntryButton& entry : FButtons) count += entry.Button->Parent() == &page ? 1 : 0;
    // One row, left to right: with two buttons already on the page the next starts at x = 3 + 2 *
    // 30 = 63.
    const Types::TRect bounds = Types::Bounds(Margin + count * ButtonSize, Margin, ButtonSize, ButtonSize);
    // No glyph: the class's name stands in for it.
    const std::string caption = glyph.Empty() && !className.empty() ? className.substr(1, 3) : "";
    Controls::TControl& button =
        TPictureButtons::Make(page, bounds, caption, className.empty() ? "Select (no component)" : className);
    TPictureButtons::SetGlyph(button, glyph);
    TPictureButtons::SetOrdinal(button, "Flat", 1);
    TPictureButtons::SetOrdinal(button, "GroupIndex", 1);
    // Lets a click raise the button that is down, which ButtonClick takes as choosing none.
    TPictureButtons::SetOrdinal(button, "AllowAllUp", 1);
    // Tab reaches each, and Space chooses it, without a pointer.
    button.SetTabStop(true);
    button.OnClick = System::TNotifyEvent(this, &TComponentPalette::ButtonClick);
    FButtons.push_back({&button, className});
}

Controls::TControl* TComponentPalette::ButtonOf(const std::string& className) const {
    // Every page has an arrow with an empty name, so for an empty name only the one on the active
    // page matches. A class is found on whichever page it lies.
    for (const TEntryButton& entry : FButtons)
        if (entry.ClassName == className && (!className.empty() || entry.Button->Parent() == ActivePage()))
            return entry.Button;
    return nullptr;
}

void TComponentPalette::ButtonClick(System::TObject* sender) {
    for (const TEntryButton& entry : FButtons) {
        if (entry.Button != sender) continue;
        const bool down = TPictureButtons::Toggle(*entry.Button).Down();
        // A click that raised a class button gives the empty name. An arrow gives it either way,
        // and ShowChoice puts an arrow raised by its own click down again.
        Choose(down ? entry.ClassName : std::string());
        return;
    }
}

void TComponentPalette::ChooseNone() { Choose({}); }

void TComponentPalette::Choose(const std::string& className) {
    const bool changed = className != FChosen;
    FChosen = className;
    // Runs even when the name is unchanged, since a click may already have altered a button's
    // state. OnChoose comes last, so its handler sees the new choice and matching buttons.
    ShowChoice();
    if (changed && OnChoose) OnChoose(FChosen);
}

// The chosen class's button down and every other up, on every page; the arrows down when none is.
void TComponentPalette::ShowChoice() {
    for (const TEntryButton& entry : FButtons) {
        const bool down = entry.ClassName == FChosen;
        Controls::TSpeedButtonLinkClient& toggle = TPictureButtons::Toggle(*entry.Button);
        if (toggle.Down() != down) toggle.SetDown(down);
    }
}

}  // namespace Designer
