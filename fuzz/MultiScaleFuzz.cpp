// Fuzz target for multi-scale images: any input must load and draw at every scale's variant, or
// raise the class library's exception.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace {
// A drawing target of a few pixels suffices to run the blend over every variant's rows.
constexpr int MaxDrawnSide = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Graphics::TMultiScaleImage image;
        Classes::TBytesStream stream(data, size);
        image.LoadFromStream(stream);
        if (image.Empty()) return 0;
        Graphics::TBitmap target;
        target.SetSize(std::min(image.Width(), MaxDrawnSide), std::min(image.Height(), MaxDrawnSide));
        target.Canvas().StretchDraw({0, 0, image.Width(), image.Height()}, &image);
        for (int i = 0; i < image.VariantCount(); ++i) image.PixelsFor(image.VariantScale(i));
    } catch (const Sysutils::Exception&) {
    }
    return 0;
}
