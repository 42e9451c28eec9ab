// A window's shared-memory buffer, made from an anonymous memory file the compositor maps too.
#include "vcl/screen/WaylandBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "rtl/Exception.h"
#include "vcl/screen/WaylandProtocols.h"

namespace Screens {

namespace {

// Makes memory that this process and the compositor share, wraps it in a wl_buffer and copies
// changed parts of frames into it. TWaylandMemory::Make reports failure as text, which the
// constructor raises; otherwise the constructor takes over the mapping and the file. From then on
// MarkStale gathers in FStale what the pixels lack, and Write copies those parts and empties the
// list. Write does not look at FBusy, so the caller has to check Busy first; SetBusy sets that
// flag and the compositor's release event clears it.
std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

TWaylandMemory TWaylandMemory::Make(int width, int height) {
    TWaylandMemory memory;
    // Four bytes a pixel, widened before multiplying so the product is not computed in int: 800 by
    // 600 gives 1,920,000.
    memory.Bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
    memory.File = memfd_create("zaq-window", MFD_CLOEXEC);
    if (memory.File < 0) {
        memory.Failure = SystemError("Cannot make the window's shared memory");
        return memory;
    }
    // A new memory file has length zero, and touching mapped pages beyond a file's end raises
    // SIGBUS, so it is sized before it is mapped.
    if (ftruncate(memory.File, static_cast<off_t>(memory.Bytes)) != 0) {
        // The message is built before close, which may change errno.
        memory.Failure = SystemError("Cannot size the window's shared memory");
        close(memory.File);
        memory.File = -1;
        return memory;
    }
    // Populated at once: faulting the pages in one by one while presenting costs more.
    void* mapped = mmap(nullptr, memory.Bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, memory.File, 0);
    // mmap signals failure with MAP_FAILED, not null; Pixels stays null then, which is what the
    // constructor tests.
    if (mapped == MAP_FAILED) {
        memory.Failure = SystemError("Cannot map the window's shared memory");
        close(memory.File);
        memory.File = -1;
        return memory;
    }
    memory.Pixels = static_cast<std::uint32_t*>(mapped);
    return memory;
}

TWaylandBuffer::TWaylandBuffer(wl_shm* shm, int width, int height)
    : TWaylandBuffer(shm, width, height, TWaylandMemory::Make(width, height)) {}

TWaylandBuffer::TWaylandBuffer(wl_shm* shm, int width, int height, TWaylandMemory memory)
    : FWidth(width), FHeight(height) {
    // Nothing needs freeing here: Make has already closed the file on its failure paths.
    if (!memory.Pixels) throw Sysutils::EOutOfResources(memory.Failure);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    FBytes = memory.Bytes;
    FPixels = memory.Pixels;
    const int file = memory.File;
    wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<std::int32_t>(FBytes));
    FBuffer = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory; neither the pool nor our descriptor is needed again.
    wl_shm_pool_destroy(pool);
    close(file);
    // Static because libwayland keeps the pointer to the listener instead of copying it.
    static const wl_buffer_listener listener = {&TWaylandBuffer::Released};
    wl_buffer_add_listener(FBuffer, &listener, this);
    // The first Write therefore copies the whole frame, whatever rectangles it is given.
    FStale.push_back({0, 0, width, height});
}

TWaylandBuffer::~TWaylandBuffer() {
    if (FBuffer) wl_buffer_destroy(FBuffer);
    if (FPixels) munmap(FPixels, FBytes);
}

void TWaylandBuffer::Released(void* data, wl_buffer*) { static_cast<TWaylandBuffer*>(data)->FBusy = false; }

void TWaylandBuffer::MarkStale(const std::vector<Types::TRect>& rects) {
    FStale.insert(FStale.end(), rects.begin(), rects.end());
    // A long list of small parts is copied as one: past a few dozen, the bounds cost less to track.
    if (FStale.size() > 64) {
        // The 65th rectangle collapses the list into one bounding box. It may cover unchanged
        // pixels, which is harmless because Write copies from a complete frame.
        Types::TRect bounds = FStale.front();
        for (const Types::TRect& r : FStale)
            bounds = {std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top), std::max(bounds.Right, r.Right),
                      std::max(bounds.Bottom, r.Bottom)};
        FStale.assign(1, bounds);
    }
}

void TWaylandBuffer::Write(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects) {
    MarkStale(rects);
    const Types::TRect whole{0, 0, std::min(FWidth, frame.Width()), std::min(FHeight, frame.Height())};
    for (const Types::TRect& stale : FStale) {
        // Cut to what both the buffer and the frame hold, so the row copies stay inside both;
        // parts wholly outside are skipped.
        const Types::TRect r = stale.Intersect(whole);
        if (r.IsEmpty()) continue;
        const std::size_t bytes = static_cast<std::size_t>(r.Width()) * 4;
        for (int y = r.Top; y < r.Bottom; ++y)
            std::memcpy(FPixels + static_cast<std::size_t>(y) * FWidth + r.Left, frame.Row(y) + r.Left, bytes);
    }
    FStale.clear();
}

}  // namespace Screens
