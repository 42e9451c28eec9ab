// A picture's pixels brought to the device size a scaled window draws them at, with the filter the
// direction asks for (area averaging down, bilinear up, in premultiplied alpha; a keyed picture is
// masked first, so its key colour lends nothing to its neighbours). The result is straight alpha.
//
// The contract. The pixels are the picture's own: they alone own what was made from them. The last
// few sizes made are kept with them (TPixelImage's derived data), so drawing the same picture at
// the same size again costs nothing, and any write to the pixels drops them; nothing else needs
// telling. With caching off every call works afresh; both give the same pixels.
#pragma once

#include <cstdint>

#include "vcl/graphics/PixelImage.h"

namespace Graphics {

// How the source's alpha reads: as it is, ignored (every pixel opaque), or replaced by a colour key
// (0x00BBGGRR: pixels of that colour transparent, all others opaque).
enum class TSourceAlpha { Straight, Ignored, Keyed };

TPixelImage DeviceSizedPixels(const TPixelImage& source, int width, int height,
                              TSourceAlpha alpha = TSourceAlpha::Straight, std::uint32_t keyRGB = 0);

// For a large opaque picture, which a caller can also enlarge straight into the part of a target it
// needs: the kept device size (alpha ignored) if there is one; else, when a draw at this size was
// noted before, it is made and kept; else the draw is noted and nothing returned, and the caller
// draws the part itself. So the first frame keeps nothing (a window's worth of memory, and the time
// to fill it), and the repaints after it copy from what is kept. Always nothing with caching off.
TPixelImage KeptOnSecondDraw(const TPixelImage& source, int width, int height);

// On by default; off, every call resamples afresh (to check that the kept sizes change nothing).
void SetDeviceSizeCaching(bool enabled);

}  // namespace Graphics
