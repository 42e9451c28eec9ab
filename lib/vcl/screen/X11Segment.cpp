// Shared-memory segments for the X server.
#include "vcl/screen/X11Segment.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "vcl/screen/X11Connection.h"
#include "vcl/screen/XcbLibrary.h"

namespace Screens {

namespace {
std::size_t BytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * height * sizeof(Graphics::TPixel);
}
}  // namespace

// Filled in with one call: touching fresh pages one by one costs more than copying into them.
std::unique_ptr<TX11Segment> TX11Segment::Make(TX11Connection& connection, int width, int height) {
    const std::size_t bytes = BytesOf(width, height);
    const int fd = memfd_create("window-image", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* pixels = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
        pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = connection.Connection();
    const std::uint32_t id = xcb.generate_id(c);
    // The request takes the descriptor over and closes it once sent.
    if (xcb_generic_error_t* error = xcb.request_check(c, xcb.shm_attach_fd_checked(c, id, fd, 1))) {
        std::free(error);
        munmap(pixels, bytes);
        return nullptr;
    }
    return std::unique_ptr<TX11Segment>(
        new TX11Segment(connection, id, static_cast<Graphics::TPixel*>(pixels), width, height));
}

// The server keeps its own mapping until it has carried out the detach, after every earlier put.
TX11Segment::~TX11Segment() {
    Xcb().shm_detach(FConnection.Connection(), FId);
    munmap(FPixels, BytesOf(FWidth, FHeight));
}

}  // namespace Screens
