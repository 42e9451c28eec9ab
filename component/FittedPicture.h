// The shown picture as it is drawn into a rectangle of one size when a plain nearest-neighbour
// stretch of the whole picture is not what the button asks for: resampled smoothly, or cut into
// nine slices whose corners keep their size.
//
// Contract: a button owns one. For() makes each (picture pixels, colour key, size, fit) once and
// keeps the last few, so hover switches and repaints resample nothing. The result depends only on
// those inputs; the button clears the cache when a state picture or the colour scheme changes and
// when the shown picture is replaced by one whose pixels it cannot tell by identity.
// SetEnabled(false) makes every call build afresh, which must give the same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ButtonTypes.h"
#include "rtl/Rect.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/DeviceScale.h"

namespace Zaqbutton {

// How the picture fills its rectangle beyond a plain stretch; all off by default.
/// How a picture fills its rectangle beyond a plain stretch; all off by default.
struct TPictureFit {
    bool Smooth = false;
    Types::TRect Slices{0, 0, 0, 0};  // widths of the left, top, right and bottom slices
    TSliceMode SliceMode = smStretch;

    bool Sliced() const { return Slices.Left > 0 || Slices.Top > 0 || Slices.Right > 0 || Slices.Bottom > 0; }
    bool operator==(const TPictureFit&) const = default;
};

/// A picture drawn into a rectangle as a button's fit asks (stretch, 9-slice), kept for its size.
class TFittedPicture {
public:
    // The picture as drawn into a width x height rectangle with `fit`, to be drawn there at its
    // natural size; nil when drawing the graphic itself into the rectangle already gives it.
    const Graphics::TBitmap* For(Graphics::TGraphic& graphic, int width, int height, const TPictureFit& fit);
    // The same on a window drawn at a display scale: the fit of the width x height rectangle made at
    // its device size (deviceWidth x deviceHeight), from the picture's variant for that scale when
    // it has variants; slices keep their size in device pixels. It is drawn into the rectangle one
    // device pixel for one. Hit-testing and covers keep reading the fit For gives.
    const Graphics::TBitmap* ForDevice(Graphics::TGraphic& graphic, int width, int height, int deviceWidth,
                                       int deviceHeight, const TPictureFit& fit, Graphics::TDeviceScale scale);
    void Clear() { FEntries.clear(); }
    // Entries of pictures known only by their graphic object, which a new shown copy replaces.
    void ForgetGraphics();
    std::size_t Size() const { return FEntries.size(); }

    static void SetEnabled(bool value);
    static bool Enabled();

private:
    struct TEntry {
        const void* Identity = nullptr;
        Graphics::TPixelImage Source;  // keeps the identified pixels alive, so the identity stays theirs
        bool ByGraphic = false;
        std::uint32_t Key = 0;
        int Width = 0;
        int Height = 0;
        TPictureFit Fit;
        Graphics::TDeviceScale Scale;  // the display scale a fit was made at the device size for
        std::unique_ptr<Graphics::TBitmap> Result;
    };
    // The fit of width x height (device pixels at `scale`), kept or made.
    const Graphics::TBitmap* Kept(Graphics::TGraphic& graphic, int width, int height, const TPictureFit& fit,
                                  Graphics::TDeviceScale scale);
    // Enough for each state picture at its resting and its pressed size, logical and on a scaled window.
    static constexpr std::size_t Capacity = 16;

    std::vector<TEntry> FEntries;  // most recently used first
};

}  // namespace Zaqbutton
