// Fuzz target for captions: lays out, measures and draws arbitrary bytes as text (invalid UTF-8,
// lone marks, bidi controls, long runs) with word wrap and accelerators, in both paragraph
// directions, at scales 1 and 2. The first byte picks the options, the second the width.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/graphics/TextEngine.h"

namespace {

using namespace Graphics;

constexpr int TargetSide = 96;

// Measuring and drawing share one layout, so they must give one height.
void CheckAgrees(int measured, int drawn) {
    if (measured != drawn) std::abort();
}

void LayOutAndDraw(std::string_view caption, unsigned flags, int width, TDeviceScale scale) {
    const TFontRequest font{"MS Sans Serif", -11};
    TTextEngine& engine = TTextEngine::Instance();
    Types::TRect measured{2, 2, 2 + width, 2};
    const int height = engine.MeasureScaled(font, caption, measured, flags, scale);
    std::vector<TPixel> pixels(std::size_t(TargetSide) * TargetSide, OpaqueAlpha);
    TTextTarget target{pixels.data(), TargetSide, TargetSide, TargetSide, {0, 0, TargetSide, TargetSide}, {}, scale};
    Types::TRect box{2, 2, 2 + width, 2 + measured.Height()};
    const int drawn = engine.DrawText(&target, font, caption, box, flags, 0);
    if (scale.IsOne()) CheckAgrees(height, drawn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned options = data[0];
    const int width = data[1];
    const std::string_view caption(reinterpret_cast<const char*>(data + 2), size - 2);
    unsigned flags = DT_CENTER | DT_VCENTER;
    if (options & 1) flags |= DT_WORDBREAK;
    else flags |= DT_SINGLELINE;
    if (options & 2) flags |= DT_NOPREFIX;
    if (options & 4) flags |= DT_RIGHT;
    try {
        for (unsigned direction : {0u, DT_RTLREADING})
            for (double factor : {1.0, 2.0})
                LayOutAndDraw(caption, flags | direction, width, TDeviceScale::OfFactor(factor));
    } catch (const Sysutils::Exception&) {
        // Broken input must end in the class library's exception, if anything.
    }
    return 0;
}
