// Bilinear enlargement in 8-bit fixed point, for pictures drawn larger on a scaled window: two
// channels of a pixel are weighed in one multiplication, each source row is interpolated across
// once, and a picture without translucency skips premultiplying. Within a step or two of the float
// resampler (Resample.h), at a fraction of its time and memory.
#pragma once

#include "rtl/WideRect.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics {

// The straight-alpha image grown to width x height (neither side smaller than the source's),
// pixel centres mapped onto the source and held at its edges; the result is straight alpha.
TPixelImage LinearUpscale(const TPixelImage& source, int width, int height);
// The same for a source known to be opaque (every alpha 255), or known not to be.
TPixelImage LinearUpscale(const TPixelImage& source, int width, int height, bool opaque);

// Writes the part inside clip (target pixels) of the opaque source's enlargement to dest (target
// pixels, no side smaller than the source's), without making the rest: the same pixels the whole
// enlargement has there. bits is the target's top-left pixel, stride its pixels per row.
void LinearUpscaleOpaqueInto(const TPixelImage& source, const Types::TWideRect& dest, TPixel* bits, int stride,
                             const Types::TRect& clip);

}  // namespace Graphics
