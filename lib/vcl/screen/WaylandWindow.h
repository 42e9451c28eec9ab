// One top-level window of the Wayland screen: an xdg toplevel whose surface shows the form's frames
// from two shared-memory buffers, committed no faster than the compositor asks for frames, with only
// the changed rectangles damaged; and the scale it is shown at, from the outputs it is on.
#pragma once

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "vcl/screen/ScreenBackend.h"
#include "vcl/screen/WaylandBuffer.h"
#include "vcl/screen/WaylandDecorFrame.h"
#include "vcl/screen/WaylandTitleBar.h"

struct libdecor;
struct wl_callback;
struct wl_data_device_manager;
struct zwp_primary_selection_device_manager_v1;
struct wl_compositor;
struct wl_output;
struct wl_seat;
struct wl_shm;
struct wl_subcompositor;
struct wl_surface;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct wp_viewporter;
struct xdg_popup;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;

namespace Screens {

// What the screen found on the compositor; the optional ones are null where it offers none.
struct TWaylandGlobals {
    wl_compositor* Compositor = nullptr;
    wl_shm* Shm = nullptr;
    wl_subcompositor* Subcompositor = nullptr;
    xdg_wm_base* WmBase = nullptr;
    zxdg_decoration_manager_v1* Decorations = nullptr;
    wp_fractional_scale_manager_v1* FractionalScales = nullptr;
    wp_viewporter* Viewporter = nullptr;
    wl_data_device_manager* DataDevices = nullptr;
    zwp_primary_selection_device_manager_v1* PrimarySelections = nullptr;
    // libdecor, where the compositor decorates nothing and a plugin of it is installed.
    const TDecorFunctions* DecorFunctions = nullptr;
    libdecor* Decor = nullptr;
};

class TWaylandWindow {
public:
    // What a drop-down list's window drops from: the window of the latest press, whose serial the
    // list's grab of the pointer and keyboard names.
    struct TPopupParent {
        const TWaylandWindow* Window = nullptr;
        wl_seat* Seat = nullptr;
        std::uint32_t Serial = 0;
    };
    // `scale`: the display's scale the form was sized for. Input and scale changes go to `events`.
    // A popup's settings with a parent make an xdg popup of it, else it is a toplevel.
    TWaylandWindow(const TWaylandGlobals& globals, TWindowId id, const TWindowSettings& settings, double scale,
                   std::deque<TInputEvent>& events, const TPopupParent& parent);
    ~TWaylandWindow();
    TWaylandWindow(const TWaylandWindow&) = delete;
    TWaylandWindow& operator=(const TWaylandWindow&) = delete;

    TWindowId Id() const { return FId; }
    wl_surface* Surface() const { return FSurface; }
    const TWindowSettings& Settings() const { return FSettings; }
    // The window a popup drops from (0: none, or not a popup).
    TWindowId PopupParent() const { return FPopupParent; }
    // Whether the compositor has told the surface its state, which the first buffer waits for.
    bool Configured() const { return FConfigured; }

    void Show();
    // A dialog's window belongs to its owner's: the compositor keeps it above that one.
    void SetOwner(const TWaylandWindow& owner);
    void SetTitle(const std::string& title);
    // The form's new device size for the scale last reported.
    void Resize(int width, int height);
    void Present(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects);
    // Device pixels per surface pixel, for mapping the pointer.
    double SurfaceScale() const { return FShownScale; }

    // The scale the outputs' scales now give; reports a change as ScaleChange.
    void OutputsChanged(const std::map<wl_output*, int>& outputScales);

    // The window's own title bar, where the compositor decorates no windows (null: none). Its
    // pointer input comes here, in the bar's surface pixels; a press carries its serial for a move.
    wl_surface* TitleBarSurface() const { return FTitleBar ? FTitleBar->Surface() : nullptr; }
    void TitleBarPointer(double x, double y);
    void TitleBarLeft();
    void TitleBarButton(wl_seat* seat, std::uint32_t serial, bool down);

private:
    static void Configured(void* data, xdg_surface* surface, std::uint32_t serial);
    static void Closed(void* data, xdg_toplevel* toplevel);
    static void FrameDone(void* data, wl_callback* callback, std::uint32_t time);
    static void Entered(void* data, wl_surface* surface, wl_output* output);
    static void Left(void* data, wl_surface* surface, wl_output* output);
    static void PreferredScale(void* data, wp_fractional_scale_v1* fractional, std::uint32_t scale);

    TWaylandBuffer& WritableBuffer(int width, int height);
    void CommitWhenAllowed();
    void ApplySurfaceScale(const TWaylandBuffer& buffer);
    void SetFixedSize(int width, int height);
    void MakeToplevel(const TWindowSettings& settings);
    void MakePopup(const TWindowSettings& settings, const TPopupParent& parent);
    xdg_surface* RoleSurface() const;
    // A point of the surface in the window geometry, which takes in the decorations we draw.
    Types::TPoint InGeometry(Types::TPoint point) const;
    static void PopupDone(void* data, xdg_popup* popup);
    void LayOutTitleBar(const TWaylandBuffer& buffer);
    void ReportScale();
    void PushClose();

    const TWaylandGlobals& FGlobals;
    TWindowId FId;
    TWindowSettings FSettings;
    std::deque<TInputEvent>& FEvents;
    wl_surface* FSurface = nullptr;
    xdg_surface* FXdgSurface = nullptr;
    xdg_toplevel* FToplevel = nullptr;
    xdg_popup* FPopup = nullptr;
    TWindowId FPopupParent = 0;
    zxdg_toplevel_decoration_v1* FDecoration = nullptr;
    wp_fractional_scale_v1* FFractional = nullptr;
    wp_viewport* FViewport = nullptr;
    wl_callback* FFrameCallback = nullptr;
    std::vector<std::unique_ptr<TWaylandBuffer>> FBuffers;
    // The first buffer's memory, filled in beside the first frame's painting.
    std::future<TWaylandMemory> FFirstMemory;
    TWaylandBuffer* FPending = nullptr;       // written, not yet committed
    std::vector<Types::TRect> FPendingDamage;
    bool FConfigured = false;
    double FSurfaceScale;                     // what the buffers are drawn at
    double FReportedScale;                    // what the outputs ask for, last told to the form
    double FPreferredScale = 0;               // from the fractional-scale protocol, 0 when not told
    std::map<wl_output*, int> FOutputScales;  // the compositor's outputs and their integer scales
    std::set<wl_output*> FEntered;
    int FAppliedBufferScale = 1;
    double FShownScale;                       // device pixels per surface pixel as last committed
    bool FViewportSet = false;
    std::unique_ptr<TWaylandDecorFrame> FDecorFrame;  // instead of the toplevel, where libdecor decorates
    std::unique_ptr<TWaylandTitleBar> FTitleBar;
    Types::TSize FGeometry;                   // the client area's surface size the window geometry was set for
};

}  // namespace Screens
