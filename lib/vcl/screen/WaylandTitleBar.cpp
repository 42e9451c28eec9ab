// A Wayland window's own title bar.
#include "vcl/screen/WaylandTitleBar.h"

#include <cmath>

#include "vcl/screen/TitleBarPicture.h"
#include "vcl/screen/WaylandProtocols.h"

namespace Screens {

namespace {

// The bar's buffers: one shown, one written; a late release is waited out by a third.
constexpr std::size_t MaxBuffers = 3;

bool IsWhole(double scale) { return std::abs(scale - std::round(scale)) < 1e-9; }

}  // namespace

TWaylandTitleBar::TWaylandTitleBar(wl_compositor* compositor, wl_subcompositor* subcompositor, wl_shm* shm,
                                   wp_viewporter* viewporter, wl_surface* parent, std::string caption)
    : FShm(shm), FCaption(std::move(caption)) {
    FSurface = wl_compositor_create_surface(compositor);
    FSubsurface = wl_subcompositor_get_subsurface(subcompositor, FSurface, parent);
    wl_subsurface_set_position(FSubsurface, 0, -TTitleBarPicture::Height);
    // Its hover and caption change on their own, not with the client area's frames.
    wl_subsurface_set_desync(FSubsurface);
    if (viewporter) FViewport = wp_viewporter_get_viewport(viewporter, FSurface);
}

TWaylandTitleBar::~TWaylandTitleBar() {
    if (FViewport) wp_viewport_destroy(FViewport);
    wl_subsurface_destroy(FSubsurface);
    wl_surface_destroy(FSurface);
    FBuffers.clear();
}

void TWaylandTitleBar::Layout(int width, double scale) {
    if (width == FWidth && scale == FScale) return;
    FWidth = width;
    FScale = scale;
    Paint();
}

void TWaylandTitleBar::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    if (FWidth > 0) Paint();
}

void TWaylandTitleBar::PointerMoved(double x, double y) {
    const bool over = TTitleBarPicture::CloseButton(FWidth).Contains({static_cast<int>(std::floor(x)),
                                                                      static_cast<int>(std::floor(y))});
    if (over == FOverClose) return;
    FOverClose = over;
    Paint();
}

void TWaylandTitleBar::PointerLeft() {
    FClosePressed = false;
    if (!FOverClose) return;
    FOverClose = false;
    Paint();
}

TTitleBarAction TWaylandTitleBar::ButtonDown() {
    FClosePressed = FOverClose;
    return FOverClose ? TTitleBarAction::None : TTitleBarAction::Move;
}

// A close button closes when the press and the release are both on it, as buttons do.
TTitleBarAction TWaylandTitleBar::ButtonUp() {
    const bool close = FClosePressed && FOverClose;
    FClosePressed = false;
    return close ? TTitleBarAction::Close : TTitleBarAction::None;
}

// Whole scales are the surface's buffer scale, others go through the viewport; without one the bar
// is drawn at 1, as the client area then is.
double TWaylandTitleBar::DrawnScale() const { return IsWhole(FScale) || FViewport ? FScale : 1.0; }

void TWaylandTitleBar::Paint() {
    if (FWidth <= 0) return;
    const double scale = DrawnScale();
    const Graphics::TPixelImage picture = TTitleBarPicture::Draw(FWidth, scale, FCaption, FOverClose);
    TWaylandBuffer& buffer = WritableBuffer(picture.Width(), picture.Height());
    const Types::TRect whole{0, 0, picture.Width(), picture.Height()};
    buffer.Write(picture, {whole});
    const int bufferScale = IsWhole(scale) ? static_cast<int>(std::lround(scale)) : 1;
    if (bufferScale != FAppliedBufferScale) {
        wl_surface_set_buffer_scale(FSurface, bufferScale);
        FAppliedBufferScale = bufferScale;
    }
    if (FViewport) {
        if (IsWhole(scale)) wp_viewport_set_destination(FViewport, -1, -1);
        else wp_viewport_set_destination(FViewport, FWidth, TTitleBarPicture::Height);
    }
    wl_surface_attach(FSurface, buffer.Handle(), 0, 0);
    wl_surface_damage_buffer(FSurface, 0, 0, whole.Width(), whole.Height());
    wl_surface_commit(FSurface);
    buffer.SetBusy();
}

TWaylandBuffer& TWaylandTitleBar::WritableBuffer(int width, int height) {
    if (!FBuffers.empty() && (FBuffers.front()->Width() != width || FBuffers.front()->Height() != height))
        FBuffers.clear();
    for (const std::unique_ptr<TWaylandBuffer>& buffer : FBuffers)
        if (!buffer->Busy()) return *buffer;
    if (FBuffers.size() >= MaxBuffers) return *FBuffers.front();
    FBuffers.push_back(std::make_unique<TWaylandBuffer>(FShm, width, height));
    return *FBuffers.back();
}

}  // namespace Screens
