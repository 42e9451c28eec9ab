// How many pixels one picture or one window buffer may have: checked in one place, before anything is
// allocated, so that a small file claiming a huge size is refused instead of filling memory.
#pragma once

#include <cstdint>
#include <string>

namespace Graphics {

// Largest width or height any image may have; sizes read from files are checked against it.
constexpr int MaxImageSide = 32768;

// 64 megapixels (256 MB of pixels): about twice an 8K screen and far more than any picture a form shows,
// so only a file that lies about its size meets it.
constexpr std::int64_t MaxImagePixels = std::int64_t{64} * 1024 * 1024;

// Below a megapixel (4 MB) a picture costs too little to ask whether its data can really fill it.
constexpr std::uint64_t SmallPicturePixels = std::uint64_t{1} << 20;

enum class TPixelUse { Picture, Buffer };

bool WithinPixelBudget(std::int64_t width, std::int64_t height);

// Whether `bytes` of compressed data can make `pixels` at no more than `pixelsPerByte`, the best a
// real encoder reaches; small pictures always may.
bool PixelsFitData(std::uint64_t pixels, std::uint64_t bytes, std::uint64_t pixelsPerByte);

// Raises EInvalidGraphic for a picture, EOutOfResources for a buffer, naming `what` (the format or the
// window), the size asked for and the limit, when a side or the whole is beyond the budget.
void CheckPixelBudget(const std::string& what, std::int64_t width, std::int64_t height,
                      TPixelUse use = TPixelUse::Picture);

}  // namespace Graphics
