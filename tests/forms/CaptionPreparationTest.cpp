// A window's captions are rendered before its first paint: what is prepared is exactly what painting
// needs, and hidden controls are skipped.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/CaptionPreparation.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/TextEngine.h"

namespace {

std::unique_ptr<Controls::TGraphicControl> Labelled(Controls::TWinControl& parent, const char* caption, int height) {
    auto control = std::make_unique<Controls::TGraphicControl>(nullptr);
    control->SetCaption(caption);
    control->Font()->SetHeight(height);
    control->SetParent(&parent);
    return control;
}

std::size_t Rendered() { return Graphics::TTextEngine::Instance().RenderedGlyphCount(); }

}  // namespace

TEST(CaptionPreparation, RendersTheGlyphsOfVisibleCaptionsOnly) {
    Controls::TWinControl window(nullptr);
    // Sizes no other test uses, so every glyph here is new to the engine.
    auto shown = Labelled(window, "Qz", -37);
    auto hidden = Labelled(window, "Hidden words", -39);
    hidden->SetVisible(false);

    const std::size_t before = Rendered();
    Forms::PrepareCaptions(window);
    EXPECT_EQ(Rendered(), before + 2) << "Q and z, and nothing of the hidden caption";

    Types::TRect rect{0, 0, 200, 60};
    Graphics::TTextEngine::Instance().DrawText(nullptr, shown->Font()->Request(), "Qz", rect,
                                                Graphics::DT_CALCRECT | Graphics::DT_SINGLELINE, 0);
    EXPECT_EQ(Rendered(), before + 2) << "measuring the prepared caption renders nothing new";
}
