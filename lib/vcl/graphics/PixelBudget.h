// How many pixels one picture or one window buffer may have, and how much memory all the pictures of a
// process may hold together: checked in one place, before anything is allocated, so that a small file
// claiming a huge size, or a small form of many large pictures, is refused instead of filling memory.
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

// 1 GiB: four pictures of the largest size one may have, or over three hundred photographs the size of the demo's
// window, while a form of a dozen large pictures is refused long before it could exhaust a machine.
constexpr std::uint64_t DefaultPictureMemoryLimit = std::uint64_t{1} << 30;

// What all images of the process (decoded pictures, their resampled and derived copies, window
// buffers, kept looks) may hold together before one more picture is refused. A program that shows
// more or larger pictures raises it once at start-up; it applies to pictures decoded from then on.
void SetPictureMemoryLimit(std::uint64_t bytes);
std::uint64_t PictureMemoryLimit();

// A picture decoded from a file passes both the one-picture limit and the process's picture memory
// limit; an image made in memory and a window buffer pass the one-image limit only.
enum class TPixelUse { Picture, Buffer, Image };

bool WithinPixelBudget(std::int64_t width, std::int64_t height);

// Whether `bytes` of compressed data can make `pixels` at no more than `pixelsPerByte`, the best a
// real encoder reaches; small pictures always may.
bool PixelsFitData(std::uint64_t pixels, std::uint64_t bytes, std::uint64_t pixelsPerByte);

// Raises EInvalidGraphic for a picture or an image, EOutOfResources for a buffer, naming `what` (the
// format or the window), the size asked for and the limit, when a side or the whole is beyond the
// budget; EOutOfResources for a picture that would take the process past its picture memory limit.
void CheckPixelBudget(const std::string& what, std::int64_t width, std::int64_t height,
                      TPixelUse use = TPixelUse::Picture);

}  // namespace Graphics
