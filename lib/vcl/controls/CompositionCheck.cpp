// Composing afresh and comparing, pixel by pixel, within the rectangles asked for.
#include "vcl/controls/CompositionCheck.h"

#include <climits>
#include <cstdio>

#include "rtl/CountedScope.h"
#include "vcl/controls/Compositor.h"
#include "vcl/controls/WinControl.h"

namespace Controls {

namespace {
std::string Hex(Graphics::TPixel p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

// Four ints of at most 11 characters, 9 of punctuation and the final zero make 54, so 64 always
// holds the text.
std::string Text(const Types::TRect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d)-(%d, %d)", r.Left, r.Top, r.Right, r.Bottom);
    return text;
}
}  // namespace

std::string TCompositionCheck::Difference(TWinControl& window, const Graphics::TPixelImage& shown,
                                          const std::vector<Types::TRect>& rects, Graphics::TDeviceScale scale) {
    const System::TCountedScope<int> running(FRunning);
    // Without this, PaintTo could copy in the very kept look under test, and a stale one would
    // match itself.
    const TCompositor::TFreshComposition fresh;
    Graphics::TPixelImage composed(shown.Width(), shown.Height());
    const Types::TRect bounds{0, 0, shown.Width(), shown.Height()};
    for (const Types::TRect& asked : rects) {
        // Keeps every pixel read inside both images: with 100 by 50 shown, (90, 40)-(120, 60)
        // becomes (90, 40)-(100, 50).
        const Types::TRect rect = asked.Intersect(bounds);
        if (rect.IsEmpty()) continue;
        // Only rect is asked for, so the comparison must not look at composed outside it.
        window.PaintTo(composed, {0, 0}, rect, scale);
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x)
                if (shown.Pixel(x, y) != composed.Pixel(x, y))
                    return Describe(window, rect, {x, y}, shown.Pixel(x, y), composed.Pixel(x, y), scale);
    }
    // Also the answer when rects is empty or lies wholly outside the image.
    return {};
}

std::string TCompositionCheck::Describe(TWinControl& window, const Types::TRect& rect, Types::TPoint at,
                                        Graphics::TPixel shown, Graphics::TPixel fresh, Graphics::TDeviceScale scale) {
    // Children's bounds are logical while rect is in device pixels: at scale 2, (20, 20)-(40, 40)
    // becomes (10, 10)-(20, 20).
    const Types::TRect logical = scale.LogicalCover(Types::TWideRect::Of(rect)).Clipped({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    std::string text = "composition of " + (window.Name().empty() ? window.ClassName() : window.Name()) +
                       " differs from a fresh one in " + Text(rect) + ", first at (" + std::to_string(at.X) + ", " +
                       std::to_string(at.Y) + "): shown " + Hex(shown) + ", fresh " + Hex(fresh) + "; controls there:";
    bool any = false;
    for (int i = 0; i < window.ControlCount(); ++i) {
        const TControl* control = window.Controls(i);
        // Tested against the whole rectangle, not the differing pixel, so children that don't
        // touch that pixel may be listed too.
        if (!control->Visible() || control->BoundsRect().Intersect(logical).IsEmpty()) continue;
        text += (any ? ", " : " ") + control->Name() + " (" + control->ClassName() + ")";
        any = true;
    }
    return any ? text : text + " none";
}

}  // namespace Controls
