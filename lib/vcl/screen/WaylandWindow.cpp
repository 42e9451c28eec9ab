// A Wayland top-level window and its buffers.
#include "vcl/screen/WaylandWindow.h"

#include <errno.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "rtl/Exception.h"
#include "vcl/screen/TitleBarPicture.h"
#include "vcl/screen/WaylandProtocols.h"

namespace Screens {

namespace {

// A compositor holds at most one buffer while we write the next; a third covers a late release.
constexpr std::size_t MaxBuffers = 3;
// The fractional-scale protocol gives scales in 120ths.
constexpr double FractionalDenominator = 120.0;

int LogicalLength(int device, double scale) { return std::max(1, static_cast<int>(std::lround(device / scale))); }

bool IsWhole(double scale) { return std::abs(scale - std::round(scale)) < 1e-9; }

}  // namespace

TWaylandWindow::TWaylandWindow(const TWaylandGlobals& globals, TWindowId id, const TWindowSettings& settings,
                               double scale, std::deque<TInputEvent>& events, const TPopupParent& parent)
    : FGlobals(globals), FId(id), FSettings(settings), FEvents(events), FSurfaceScale(scale), FReportedScale(scale), FShownScale(scale) {
    FSettings.Icon = nullptr;
    const int width = std::max(1, settings.Bounds.Width()), height = std::max(1, settings.Bounds.Height());
    FFirstMemory = std::async(std::launch::async, &TWaylandMemory::Make, width, height);
    FSurface = wl_compositor_create_surface(globals.Compositor);
    static const wl_surface_listener surfaceListener = {&TWaylandWindow::Entered, &TWaylandWindow::Left};
    wl_surface_add_listener(FSurface, &surfaceListener, this);
    if (settings.Popup && parent.Window) {
        MakePopup(settings, parent);
    } else if (globals.Decor) {
        FDecorFrame = std::make_unique<TWaylandDecorFrame>(
            *globals.DecorFunctions, globals.Decor, FSurface, settings.Title, program_invocation_short_name,
            TWaylandDecorFrame::TEvents{[this] {
                                            FConfigured = true;
                                            CommitWhenAllowed();
                                        },
                                        [this] { PushClose(); }});
        FDecorFrame->SetContentSize({LogicalLength(width, scale), LogicalLength(height, scale)});
        if (!settings.Minimizable) FDecorFrame->DisallowMinimizing();
    } else {
        MakeToplevel(settings);
    }
    if (settings.FixedFrame) SetFixedSize(settings.Bounds.Width(), settings.Bounds.Height());
    if (globals.FractionalScales) {
        FFractional = wp_fractional_scale_manager_v1_get_fractional_scale(globals.FractionalScales, FSurface);
        static const wp_fractional_scale_v1_listener fractionalListener = {&TWaylandWindow::PreferredScale};
        wp_fractional_scale_v1_add_listener(FFractional, &fractionalListener, this);
    }
    if (globals.Viewporter) FViewport = wp_viewporter_get_viewport(globals.Viewporter, FSurface);
}

// The surface as an xdg toplevel of its own: decorated by the compositor where it offers to, else
// under a title bar of the window's own.
void TWaylandWindow::MakeToplevel(const TWindowSettings& settings) {
    FXdgSurface = xdg_wm_base_get_xdg_surface(FGlobals.WmBase, FSurface);
    static const xdg_surface_listener xdgSurfaceListener = {&TWaylandWindow::Configured};
    xdg_surface_add_listener(FXdgSurface, &xdgSurfaceListener, this);
    FToplevel = xdg_surface_get_toplevel(FXdgSurface);
    static const xdg_toplevel_listener toplevelListener = {
        [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},  // a fixed form keeps its size
        &TWaylandWindow::Closed,
        [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
        [](void*, xdg_toplevel*, wl_array*) {},
    };
    xdg_toplevel_add_listener(FToplevel, &toplevelListener, this);
    xdg_toplevel_set_title(FToplevel, settings.Title.c_str());
    xdg_toplevel_set_app_id(FToplevel, program_invocation_short_name);
    if (FGlobals.Decorations) {
        FDecoration = zxdg_decoration_manager_v1_get_toplevel_decoration(FGlobals.Decorations, FToplevel);
        zxdg_toplevel_decoration_v1_set_mode(FDecoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    } else if (FGlobals.Subcompositor) {
        FTitleBar = std::make_unique<TWaylandTitleBar>(FGlobals.Compositor, FGlobals.Subcompositor, FGlobals.Shm,
                                                       FGlobals.Viewporter, FSurface, settings.Title);
    }
}

// A drop-down list: placed where the form asks, relative to the window it drops from, and holding
// the pointer and keyboard until it goes or the compositor dismisses it (a press elsewhere).
void TWaylandWindow::MakePopup(const TWindowSettings& settings, const TPopupParent& parent) {
    FPopupParent = parent.Window->Id();
    FXdgSurface = xdg_wm_base_get_xdg_surface(FGlobals.WmBase, FSurface);
    static const xdg_surface_listener xdgSurfaceListener = {&TWaylandWindow::Configured};
    xdg_surface_add_listener(FXdgSurface, &xdgSurfaceListener, this);
    const double parentScale = parent.Window->SurfaceScale();
    const Types::TRect& from = parent.Window->Settings().Bounds;
    xdg_positioner* positioner = xdg_wm_base_create_positioner(FGlobals.WmBase);
    xdg_positioner_set_size(positioner, LogicalLength(settings.Bounds.Width(), FSurfaceScale),
                            LogicalLength(settings.Bounds.Height(), FSurfaceScale));
    // Its top left corner at the place asked, as the X11 screen puts it: no flips or slides, which the
    // form, hit-testing the list where it put it, would not know of.
    const Types::TPoint at = parent.Window->InGeometry({static_cast<int>(std::lround((settings.Bounds.Left - from.Left) / parentScale)),
                                                        static_cast<int>(std::lround((settings.Bounds.Top - from.Top) / parentScale))});
    xdg_positioner_set_anchor_rect(positioner, at.X, at.Y, 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    FPopup = xdg_surface_get_popup(FXdgSurface, parent.Window->RoleSurface(), positioner);
    xdg_positioner_destroy(positioner);
    static const xdg_popup_listener popupListener = {
        [](void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
        &TWaylandWindow::PopupDone,
        [](void*, xdg_popup*, std::uint32_t) {},
    };
    xdg_popup_add_listener(FPopup, &popupListener, this);
    if (parent.Seat) xdg_popup_grab(FPopup, parent.Seat, parent.Serial);
}

xdg_surface* TWaylandWindow::RoleSurface() const { return FDecorFrame ? FDecorFrame->XdgSurface() : FXdgSurface; }

Types::TPoint TWaylandWindow::InGeometry(Types::TPoint point) const {
    if (FDecorFrame) return FDecorFrame->InGeometry(point);
    return {point.X, point.Y + (FTitleBar ? TTitleBarPicture::Height : 0)};
}

// Dismissed by a press outside the program's windows: the list hears it as the X11 screen's grab
// lets it hear one, a press outside it, and closes.
void TWaylandWindow::PopupDone(void* data, xdg_popup*) {
    auto& window = *static_cast<TWaylandWindow*>(data);
    TInputEvent press;
    press.Kind = TInputKind::MouseDown;
    press.Window = window.FId;
    press.Pos = {-1, -1};
    window.FEvents.push_back(press);
    press.Kind = TInputKind::MouseUp;
    window.FEvents.push_back(press);
}

TWaylandWindow::~TWaylandWindow() {
    if (FFirstMemory.valid()) {
        const TWaylandMemory unused = FFirstMemory.get();
        if (unused.Pixels) munmap(unused.Pixels, unused.Bytes);
        if (unused.File >= 0) close(unused.File);
    }
    if (FFrameCallback) wl_callback_destroy(FFrameCallback);
    if (FViewport) wp_viewport_destroy(FViewport);
    if (FFractional) wp_fractional_scale_v1_destroy(FFractional);
    if (FDecoration) zxdg_toplevel_decoration_v1_destroy(FDecoration);
    FTitleBar.reset();
    FDecorFrame.reset();
    if (FPopup) xdg_popup_destroy(FPopup);
    if (FToplevel) xdg_toplevel_destroy(FToplevel);
    if (FXdgSurface) xdg_surface_destroy(FXdgSurface);
    wl_surface_destroy(FSurface);
    FBuffers.clear();
}

// The first commit carries no buffer: the compositor answers with the configure that allows one.
void TWaylandWindow::Show() {
    if (FDecorFrame) return FDecorFrame->Map();
    wl_surface_commit(FSurface);
}

void TWaylandWindow::SetOwner(const TWaylandWindow& owner) {
    if (FDecorFrame && owner.FDecorFrame) FDecorFrame->SetParent(owner.FDecorFrame.get());
    else if (FToplevel && owner.FToplevel) xdg_toplevel_set_parent(FToplevel, owner.FToplevel);
}

void TWaylandWindow::SetTitle(const std::string& title) {
    FSettings.Title = title;
    if (FDecorFrame) return FDecorFrame->SetTitle(title);
    if (!FToplevel) return;
    xdg_toplevel_set_title(FToplevel, title.c_str());
    if (FTitleBar) FTitleBar->SetCaption(title);
}

void TWaylandWindow::Resize(int width, int height) {
    FSurfaceScale = FReportedScale;
    FSettings.Bounds = Types::Bounds(FSettings.Bounds.Left, FSettings.Bounds.Top, width, height);
    if (FSettings.FixedFrame) SetFixedSize(width, height);
}

// A fixed frame asks for its size as both the least and the most, in the surface's pixels.
void TWaylandWindow::SetFixedSize(int width, int height) {
    // Without a viewport a fractional scale cannot be shown: the buffer is then shown at its size.
    const double scale = FGlobals.Viewporter || IsWhole(FSurfaceScale) ? FSurfaceScale : 1.0;
    if (FDecorFrame) return FDecorFrame->SetFixedContentSize(LogicalLength(width, scale), LogicalLength(height, scale));
    if (!FToplevel) return;  // a popup has the size it was placed with
    // The sizes are the window geometry's, which takes in the title bar.
    const int w = LogicalLength(width, scale), h = LogicalLength(height, scale) + (FTitleBar ? TTitleBarPicture::Height : 0);
    xdg_toplevel_set_min_size(FToplevel, w, h);
    xdg_toplevel_set_max_size(FToplevel, w, h);
}

void TWaylandWindow::Present(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects) {
    if (frame.Empty()) return;
    const Types::TRect whole{0, 0, frame.Width(), frame.Height()};
    std::vector<Types::TRect> changed;
    for (const Types::TRect& r : rects)
        if (!r.Intersect(whole).IsEmpty()) changed.push_back(r.Intersect(whole));
    if (changed.empty()) return;
    TWaylandBuffer& target = WritableBuffer(frame.Width(), frame.Height());
    for (const std::unique_ptr<TWaylandBuffer>& buffer : FBuffers)
        if (buffer.get() != &target) buffer->MarkStale(changed);
    target.Write(frame, changed);
    FPending = &target;
    FPendingDamage.insert(FPendingDamage.end(), changed.begin(), changed.end());
    CommitWhenAllowed();
}

// The buffer written but held back for the next frame, else one the compositor has let go of.
TWaylandBuffer& TWaylandWindow::WritableBuffer(int width, int height) {
    if (!FBuffers.empty() && (FBuffers.front()->Width() != width || FBuffers.front()->Height() != height)) {
        FBuffers.clear();
        FPending = nullptr;
        FPendingDamage.clear();
    }
    if (FPending) return *FPending;
    for (const std::unique_ptr<TWaylandBuffer>& buffer : FBuffers)
        if (!buffer->Busy()) return *buffer;
    if (FBuffers.size() >= MaxBuffers) {
        // All held: the oldest is written again, which the compositor copes with as a late frame.
        return *FBuffers.front();
    }
    if (FFirstMemory.valid()) {
        TWaylandMemory memory = FFirstMemory.get();
        if (memory.Bytes == static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height)) {
            FBuffers.push_back(std::make_unique<TWaylandBuffer>(FGlobals.Shm, width, height, std::move(memory)));
            return *FBuffers.back();
        }
        if (memory.Pixels) munmap(memory.Pixels, memory.Bytes);
        if (memory.File >= 0) close(memory.File);
    }
    FBuffers.push_back(std::make_unique<TWaylandBuffer>(FGlobals.Shm, width, height));
    return *FBuffers.back();
}

// A frame is committed once the surface is configured and the compositor has shown the last one:
// frames presented meanwhile gather in the held-back buffer.
void TWaylandWindow::CommitWhenAllowed() {
    if (!FPending || !FConfigured || FFrameCallback) return;
    TWaylandBuffer& buffer = *FPending;
    ApplySurfaceScale(buffer);
    if (FTitleBar) LayOutTitleBar(buffer);
    if (FDecorFrame)
        FDecorFrame->SetContentSize({LogicalLength(buffer.Width(), FShownScale), LogicalLength(buffer.Height(), FShownScale)});
    wl_surface_attach(FSurface, buffer.Handle(), 0, 0);
    for (const Types::TRect& r : FPendingDamage) wl_surface_damage_buffer(FSurface, r.Left, r.Top, r.Width(), r.Height());
    FFrameCallback = wl_surface_frame(FSurface);
    static const wl_callback_listener frameListener = {&TWaylandWindow::FrameDone};
    wl_callback_add_listener(FFrameCallback, &frameListener, this);
    wl_surface_commit(FSurface);
    buffer.SetBusy();
    FPending = nullptr;
    FPendingDamage.clear();
}

// A whole scale that divides the buffer is the surface's buffer scale; any other goes through a
// viewport where the compositor has one (else the buffer is shown at its own size).
void TWaylandWindow::ApplySurfaceScale(const TWaylandBuffer& buffer) {
    const int whole = static_cast<int>(std::lround(FSurfaceScale));
    const bool divides = IsWhole(FSurfaceScale) && buffer.Width() % whole == 0 && buffer.Height() % whole == 0;
    const int bufferScale = divides ? whole : 1;
    if (bufferScale != FAppliedBufferScale) {
        wl_surface_set_buffer_scale(FSurface, bufferScale);
        FAppliedBufferScale = bufferScale;
    }
    FShownScale = divides || FViewport ? FSurfaceScale : 1.0;
    if (!FViewport) return;
    if (!divides) {
        wp_viewport_set_destination(FViewport, LogicalLength(buffer.Width(), FSurfaceScale),
                                    LogicalLength(buffer.Height(), FSurfaceScale));
        FViewportSet = true;
    } else if (FViewportSet) {
        wp_viewport_set_destination(FViewport, -1, -1);
        FViewportSet = false;
    }
}

// The bar spans the client area's width; the window's geometry, which the compositor places and
// sizes, takes in the bar above the surface's own extent.
void TWaylandWindow::LayOutTitleBar(const TWaylandBuffer& buffer) {
    const Types::TSize size{LogicalLength(buffer.Width(), FShownScale), LogicalLength(buffer.Height(), FShownScale)};
    FTitleBar->Layout(size.cx, FShownScale);
    if (size.cx == FGeometry.cx && size.cy == FGeometry.cy) return;
    FGeometry = size;
    xdg_surface_set_window_geometry(FXdgSurface, 0, -TTitleBarPicture::Height, size.cx, size.cy + TTitleBarPicture::Height);
}

void TWaylandWindow::TitleBarPointer(double x, double y) {
    if (FTitleBar) FTitleBar->PointerMoved(x, y);
}

void TWaylandWindow::TitleBarLeft() {
    if (FTitleBar) FTitleBar->PointerLeft();
}

void TWaylandWindow::TitleBarButton(wl_seat* seat, std::uint32_t serial, bool down) {
    if (!FTitleBar) return;
    const TTitleBarAction action = down ? FTitleBar->ButtonDown() : FTitleBar->ButtonUp();
    if (action == TTitleBarAction::Move && seat) xdg_toplevel_move(FToplevel, seat, serial);
    if (action == TTitleBarAction::Close) PushClose();
}

void TWaylandWindow::OutputsChanged(const std::map<wl_output*, int>& outputScales) {
    FOutputScales = outputScales;
    ReportScale();
}

// The preferred fractional scale when the compositor tells one, else the largest integer scale of
// the outputs the surface is on, so that it is crisp on the sharpest of them.
void TWaylandWindow::ReportScale() {
    double scale = FPreferredScale;
    if (scale <= 0) {
        int largest = 0;
        for (wl_output* output : FEntered) {
            auto found = FOutputScales.find(output);
            if (found != FOutputScales.end()) largest = std::max(largest, found->second);
        }
        if (largest == 0) return;  // on no output we know: the scale stays
        scale = largest;
    }
    if (scale == FReportedScale) return;
    FReportedScale = scale;
    TInputEvent event;
    event.Kind = TInputKind::ScaleChange;
    event.Window = FId;
    event.Scale = scale;
    FEvents.push_back(event);
}

void TWaylandWindow::Configured(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto& window = *static_cast<TWaylandWindow*>(data);
    xdg_surface_ack_configure(surface, serial);
    window.FConfigured = true;
    window.CommitWhenAllowed();
}

void TWaylandWindow::Closed(void* data, xdg_toplevel*) { static_cast<TWaylandWindow*>(data)->PushClose(); }

// The close button asks what the compositor's close asks: the form decides whether it closes.
void TWaylandWindow::PushClose() {
    TInputEvent event;
    event.Kind = TInputKind::Close;
    event.Window = FId;
    FEvents.push_back(event);
}

void TWaylandWindow::FrameDone(void* data, wl_callback* callback, std::uint32_t) {
    auto& window = *static_cast<TWaylandWindow*>(data);
    wl_callback_destroy(callback);
    window.FFrameCallback = nullptr;
    window.CommitWhenAllowed();
}

void TWaylandWindow::Entered(void* data, wl_surface*, wl_output* output) {
    auto& window = *static_cast<TWaylandWindow*>(data);
    window.FEntered.insert(output);
    window.ReportScale();
}

void TWaylandWindow::Left(void* data, wl_surface*, wl_output* output) {
    auto& window = *static_cast<TWaylandWindow*>(data);
    window.FEntered.erase(output);
    window.ReportScale();
}

void TWaylandWindow::PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
    auto& window = *static_cast<TWaylandWindow*>(data);
    window.FPreferredScale = scale / FractionalDenominator;
    window.ReportScale();
}

}  // namespace Screens
