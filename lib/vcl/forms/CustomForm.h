// A top-level window: its frame settings, a back buffer of its client size that the controls are
// painted into region by region, showing, activation, closing, and reading its form description.
// There is no frame offset in this system: Left/Top are the client area's screen position and
// Width/Height equal ClientWidth/ClientHeight.
#pragma once

#include <vector>

#include "rtl/Closure.h"
#include "rtl/Set.h"
#include "vcl/controls/ModalResult.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/BackBuffers.h"
#include "vcl/forms/FormFocus.h"
#include "vcl/forms/InvalidRegion.h"
#include "vcl/graphics/PixelImage.h"
#include "vcl/screen/ScreenBackend.h"

namespace Forms {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = System::Set<TBorderIcon, TBorderIcon::biSystemMenu, TBorderIcon::biHelp>;
using enum TBorderIcon;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = System::TClosure<System::TObject*, TCloseAction&>;

/// A top-level window: frame settings, showing, activation and closing, its back buffer, and reading its
/// linked form description.
class TCustomForm : public Controls::TWinControl {
    ZAQ_DECLARE_CLASS(TCustomForm)
public:
    explicit TCustomForm(Classes::TComponent* owner);
    // Fires OnDestroy, frees the owned components while the form is whole, then closes the window.
    ~TCustomForm() override;

    // Reads the form description linked in for this class (resource "DFM", the class name in
    // capitals) when there is one, then fires OnCreate.
    virtual void AfterConstruction();

    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value) { FBorderIcons = value; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }
    // A form shown as a drop-down list: a popup window without frame that is not activated.
    bool Popup() const { return FPopup; }
    void SetPopup(bool value) { FPopup = value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }

    // Visible and on top; the window is made when the form first shows.
    void Show();
    void Hide();
    // Asks OnClose; closing the main form ends the application, others hide (or are freed). A modal
    // form's close is its cancel: ModalResult becomes mrCancel.
    void Close();
    // Frees the form once the current message is handled.
    void Release();
    // Shows the form as its own window above the others, whose input is ignored meanwhile, and runs
    // the application's loop until ModalResult is set (a button's ModalResult, Close, Escape ...) and
    // OnClose lets it close; then hides it and answers ModalResult. mrCancel when the application
    // ends first, or a headless screen runs out of input. A form that is showing cannot go modal.
    Controls::TModalResult ShowModal();
    bool Modal() const { return FModal; }
    // Setting it to anything but mrNone ends ShowModal; outside ShowModal it is only kept.
    Controls::TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(Controls::TModalResult value) { FModalResult = value; }
    bool Active() const { return FActive; }
    // Called by the application when the form gains or loses the focus.
    void SetActive(bool value);

    // Which control has the keyboard focus, and moving it.
    TFormFocus& Focus() { return FFocus; }

    bool HandleAllocated() const override { return FWindow != 0; }
    Screens::TWindowId WindowId() const { return FWindow; }
    // The last frame, in device pixels.
    const Graphics::TPixelImage& BackBuffer() const { return FBuffers.Current(); }

    // How many device pixels of the window a logical pixel spans: the application's when the window
    // is made, unless one was set before. A new scale re-renders the whole form at the next paint,
    // in a window of the new device size; nothing painted at the old scale is shown again.
    Graphics::TDeviceScale DeviceScale() const { return FScale; }
    Graphics::TDeviceScale ScreenScale() const override { return FScale; }
    void SetDeviceScale(Graphics::TDeviceScale scale);
    // The client area's size in device pixels.
    Types::TSize DeviceClientSize() const;

    void Invalidate() override;
    void Update() override;
    bool HasPendingPaint() const { return !FInvalid.Empty(); }
    std::vector<Types::TRect> PendingRects() const { return FInvalid.Rects(); }
    // How many times the form painted and presented something.
    int PaintCount() const { return FPaintCount; }
    int PaletteQueryCount() const { return FPaletteQueries; }

    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(Messages::TMessage& message) override;
    void Loaded() override;
    void GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const override;

    System::TNotifyEvent OnCreate;
    System::TNotifyEvent OnDestroy;
    System::TNotifyEvent OnActivate;
    System::TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;

    // A frame named by its caption.
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    // Invalid parts of the client area collect in a region that Update paints.
    void MarkInvalid(const Types::TRect& rect) override;
    virtual void DoCreate();
    virtual void DoDestroy();

private:
    void ReadLinkedDescription();
    // Raises EOutOfResources naming the form when a back buffer of this size is beyond the budget.
    void CheckBufferSize(int width, int height) const;
    // In a build that verifies compositions: stops the program when the frame differs from a fresh one.
    void VerifyFrame(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects);
    struct TModalEnd {
        Controls::TModalResult Result = Controls::mrCancel;
        bool Free = false;  // OnClose asked for caFree
    };
    // The nested loop until an answer that OnClose lets close the form.
    TModalEnd RunModal(const System::TWatch<TCustomForm>& self);
    void ShowWindowHandle();
    void DestroyWindowHandle();
    void VisibleChanged();
    Screens::TWindowSettings WindowSettings() const;

    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormBorderStyle FBorderStyle = bsSizeable;
    bool FOldCreateOrder = false;
    bool FPopup = false;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FActive = false;
    bool FModal = false;
    Controls::TModalResult FModalResult = Controls::mrNone;
    // The window a modal form stands over, for the screen to keep it there.
    Screens::TWindowId FOwnerWindow = 0;
    Screens::TWindowId FWindow = 0;
    TBackBuffers FBuffers;
    Graphics::TDeviceScale FScale;
    bool FScaleChosen = false;  // set before the window was made: the application's scale is not taken
    TInvalidRegion FInvalid;
    int FPaintCount = 0;
    int FPaletteQueries = 0;
    TFormFocus FFocus{*this};
};

// The form that holds the control (the control itself when it is one), or nullptr.
TCustomForm* GetParentForm(Controls::TControl* control);

}  // namespace Forms
