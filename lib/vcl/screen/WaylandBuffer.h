// One shared-memory buffer of a Wayland window: the compositor reads it from the moment it is
// committed until it says it has let go, so a window keeps two and writes the one it does not hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Rect.h"
#include "vcl/graphics/PixelImage.h"

struct wl_buffer;
struct wl_shm;

namespace Screens {

// The shared memory of a buffer, made apart from the buffer so that it can be filled in on another
// thread while the first frame is painted; its pages are all there once made.
struct TWaylandMemory {
    int File = -1;
    std::uint32_t* Pixels = nullptr;
    std::size_t Bytes = 0;
    std::string Failure{};  // why there is none, when there is none

    // Never raises: a failure is told by Failure, for the thread that uses it to raise.
    static TWaylandMemory Make(int width, int height);
};

class TWaylandBuffer {
public:
    // Raises Sysutils::EOutOfResources when the memory or the compositor's buffer cannot be had.
    TWaylandBuffer(wl_shm* shm, int width, int height);
    // Over memory made beforehand for this size (Make), which it takes over.
    TWaylandBuffer(wl_shm* shm, int width, int height, TWaylandMemory memory);
    ~TWaylandBuffer();
    TWaylandBuffer(const TWaylandBuffer&) = delete;
    TWaylandBuffer& operator=(const TWaylandBuffer&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    wl_buffer* Handle() const { return FBuffer; }
    // Committed and not yet released by the compositor: it must not be written.
    bool Busy() const { return FBusy; }
    void SetBusy() { FBusy = true; }

    // Parts of the window that changed in frames written to the other buffers since this one was
    // last written; a new buffer lacks everything.
    void MarkStale(const std::vector<Types::TRect>& rects);
    // Copies the rectangles, and whatever it lacks besides, from the frame (of this buffer's size).
    void Write(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects);

private:
    static void Released(void* data, wl_buffer* buffer);

    int FWidth, FHeight;
    std::uint32_t* FPixels = nullptr;
    std::size_t FBytes = 0;
    wl_buffer* FBuffer = nullptr;
    bool FBusy = false;
    std::vector<Types::TRect> FStale;
};

}  // namespace Screens
