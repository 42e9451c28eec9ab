// The component palette: a page for each palette page the class library and the loaded packages
// register, each class a picture button showing its palette bitmap, its name as hint. One button
// is down at a time; the arrow at the start of each page chooses none.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PackageHost.h"
#include "Palette.h"
#include "vcl/comctrls/PageControl.h"

namespace Designer {

class TComponentPalette : public Comctrls::TPageControl {
    ZAQ_DECLARE_CLASS(TComponentPalette)
public:
    static constexpr int ButtonSize = 30;

    TComponentPalette(Classes::TComponent* owner, const TPalette& palette, const TPackageHost& host);

    // The class chosen to place next; empty when the arrow is down.
    const std::string& Chosen() const { return FChosen; }
    // Puts the arrow down (after a placement).
    void ChooseNone();
    void Choose(const std::string& className);
    // Told when the choice changes, with the class chosen (empty: none).
    std::function<void(const std::string&)> OnChoose;

    // The button of a class, or of the arrow for an empty name; null when there is none.
    Controls::TControl* ButtonOf(const std::string& className) const;

private:
    struct TEntryButton {
        Controls::TControl* Button;
        std::string ClassName;  // empty: an arrow
    };

    Comctrls::TTabSheet& PageNamed(const std::string& caption);
    void AddButton(Comctrls::TTabSheet& page, const std::string& className, const Graphics::TPixelImage& glyph);
    void ButtonClick(System::TObject* sender);
    void ShowChoice();

    std::vector<TEntryButton> FButtons;
    std::string FChosen;
};

}  // namespace Designer
