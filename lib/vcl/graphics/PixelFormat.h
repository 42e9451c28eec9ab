// How a bitmap stores its pixels in a file and which conversions it undergoes.
#pragma once

namespace Graphics {

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

}  // namespace Graphics
