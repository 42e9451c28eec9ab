// Top-level windows: frame settings, showing and activation, closing, painting the invalid region
// into the back buffer and reading the linked form description.
#include "vcl/forms/CustomForm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "rtl/Resources.h"
#include "vcl/controls/CompositionCheck.h"
#include "vcl/controls/Compositor.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/CaptionPreparation.h"
#include "vcl/forms/LibraryUnits.h"
#include "vcl/graphics/PixelBudget.h"

namespace Forms {

using namespace Messages;

ZAQ_IMPLEMENT_CLASS(TCustomForm, Controls::TWinControl, "Forms", nullptr)

TCustomForm::TCustomForm(Classes::TComponent* owner) : Controls::TWinControl(owner) {
    Controls::TControlStyle style = ControlStyle();
    SetControlStyle(style << Controls::csAcceptsControls);
    SetVisible(false);
    SetParentFont(false);
    SetColor(Graphics::clBtnFace);
    SetBounds(0, 0, 320, 240);
    if (Application) Application->AddForm(this);
}

TCustomForm::~TCustomForm() {
    DoDestroy();
    Destroying();
    DestroyComponents();
    DestroyWindowHandle();
    if (Application) Application->RemoveForm(this);
}

void TCustomForm::AfterConstruction() {
    InitializeLibraryUnits();
    ReadLinkedDescription();
    // The stored captions are known now; their glyphs render while the pictures decode.
    if (ControlCount() > 0) PrepareCaptions(*this);
    DoCreate();
}

void TCustomForm::ReadLinkedDescription() {
    // Resource names compare without regard to case, so the class name finds "TFORM1".
    const Classes::TResource* resource = Classes::FindResource(0, "DFM", ClassName());
    if (!resource) return;
    // Only the program's own resources last as long as it: a package's go when it is unloaded.
    if (resource->Module == Classes::MainInstance())
        Classes::ReadLinkedComponentRes(resource->Data, resource->Size, this);
    else
        Classes::ReadComponentResFromBytes(resource->Data, resource->Size, this);
}

namespace {
// An event handler's error is reported and the program goes on, as with any message.
void FireReported(const System::TNotifyEvent& event, System::TObject* sender) {
    if (!event) return;
    try {
        event(sender);
    } catch (const std::exception& e) {
        if (!Application) throw;
        Application->HandleException(e);
    }
}
}  // namespace

void TCustomForm::DoCreate() { FireReported(OnCreate, this); }

void TCustomForm::DoDestroy() { FireReported(OnDestroy, this); }

// Showing, activation and closing.

void TCustomForm::Show() {
    // A form that could have no back buffer stays hidden.
    if (!FWindow && Application) CheckBufferSize(Width(), Height());
    SetVisible(true);
    // Also for a form that was visible already: it comes to the front.
    VisibleChanged();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::Close() {
    // ShowModal asks OnClose once the loop sees the answer.
    if (FModal) {
        FModalResult = Controls::mrCancel;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    const System::TObjectWatch self(this);
    if (OnClose) OnClose(this, action);
    // A handler that freed the form has closed it for good.
    if (!self.Alive() || action == TCloseAction::caNone) return;
    if (Application && Application->MainForm() == this) Application->Terminate();
    else if (action == TCloseAction::caFree) Release();
    else if (action == TCloseAction::caHide) Hide();
}

namespace {
// While a form is modal: the application knows it (input to the other forms is ignored), and
// afterwards the form that was active before is active again, even when an error ends ShowModal.
class TModalScope {
public:
    TModalScope(TCustomForm& form, bool& modal) : FModal(modal), FPrevious(Application->ActiveForm()) {
        Application->BeginModal(&form);
        FForm.Watch(&form);
        FModal = true;
    }
    ~TModalScope() {
        if (TCustomForm* form = FForm.Get()) {
            FModal = false;
            Application->EndModal(form);
            form->Hide();
        }
        if (TCustomForm* previous = FPrevious.Get(); previous && previous->HandleAllocated())
            Application->ActivateForm(previous);
    }
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

private:
    bool& FModal;
    System::TWatch<TCustomForm> FPrevious;
    System::TWatch<TCustomForm> FForm;
};
}  // namespace

Controls::TModalResult TCustomForm::ShowModal() {
    if (!Application) throw Sysutils::EInvalidOperation("Cannot show form " + Name() + " modally: no application");
    if (Visible() || FModal) throw Sysutils::EInvalidOperation("Cannot make a visible window modal");
    const System::TWatch<TCustomForm> self(this);
    TCustomForm* over = Application->ActiveForm() ? Application->ActiveForm() : Application->MainForm();
    FOwnerWindow = over && over != this ? over->WindowId() : 0;
    FModalResult = Controls::mrNone;
    // A press under way on another form ends here: its release would come to this one.
    Controls::SetCaptureControl(nullptr);
    TModalEnd end;
    {
        TModalScope scope(*this, FModal);
        Show();
        end = RunModal(self);
        if (!self) return end.Result;
    }
    FOwnerWindow = 0;
    if (end.Free) Release();
    return end.Result;
}

TCustomForm::TModalEnd TCustomForm::RunModal(const System::TWatch<TCustomForm>& self) {
    TModalEnd end;
    for (;;) {
        const bool answered =
            Application->RunNestedLoop([&] { return !self || FModalResult != Controls::mrNone || !Visible(); });
        // A handler that freed the form has ended it; the application ending, no input left to come
        // or the form hidden cancel it.
        if (!self) return end;
        if (!answered || FModalResult == Controls::mrNone) {
            FModalResult = Controls::mrCancel;
            break;
        }
        end.Result = FModalResult;
        TCloseAction action = TCloseAction::caHide;
        if (OnClose) OnClose(this, action);
        if (!self) return end;
        if (action != TCloseAction::caNone) {
            end.Free = action == TCloseAction::caFree;
            break;
        }
        FModalResult = Controls::mrNone;
    }
    end.Result = FModalResult;
    return end;
}

void TCustomForm::Release() {
    if (Application) Application->ReleaseForm(this);
}

void TCustomForm::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Active);
    Perform(value ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
    if (value && OnActivate) OnActivate(this);
    if (!value && OnDeactivate) OnDeactivate(this);
}

void TCustomForm::VisibleChanged() {
    if (ComponentState().Contains(Classes::csLoading) || ComponentState().Contains(Classes::csDesigning)) return;
    if (Visible()) ShowWindowHandle();
    else DestroyWindowHandle();
}

Screens::TWindowSettings TCustomForm::WindowSettings() const {
    Screens::TWindowSettings settings;
    settings.Title = Caption();
    const Types::TSize size = DeviceClientSize();
    const Types::TPoint at{static_cast<int>(FScale.Edge(Left())), static_cast<int>(FScale.Edge(Top()))};
    settings.Bounds = Types::Bounds(at.X, at.Y, size.cx, size.cy);
    settings.FixedFrame = FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin;
    settings.Owner = FOwnerWindow;
    settings.Popup = FPopup;
    settings.Minimizable = FBorderIcons.Contains(biMinimize) &&
                           (FBorderStyle == bsSingle || FBorderStyle == bsSizeable);
    return settings;
}

void TCustomForm::CheckBufferSize(int width, int height) const {
    const std::string name = Name().empty() ? ClassName() : Name() + " (" + ClassName() + ")";
    Graphics::CheckPixelBudget("Back buffer of form " + name, width, height, Graphics::TPixelUse::Buffer);
}

void TCustomForm::ShowWindowHandle() {
    if (!Application) return;
    if (!FWindow) {
        Screens::TScreenBackend& screen = Application->Screen();
        if (!FScaleChosen) FScale = Application->DeviceScale();
        // Before the window exists: a size beyond the budget leaves nothing behind.
        const Types::TSize size = DeviceClientSize();
        CheckBufferSize(size.cx, size.cy);
        FWindow = screen.CreateWindow(WindowSettings());
        FBuffers.Reset(size.cx, size.cy);
        Invalidate();
        screen.ShowWindow(FWindow);
    }
    Controls::BringTopLevelWindowToFront(this);
    if (!FPopup) Application->ActivateForm(this);
}

void TCustomForm::DestroyWindowHandle() {
    if (!FWindow) return;
    if (Application && Application->HasScreen()) Application->Screen().DestroyWindow(FWindow);
    FWindow = 0;
    FBuffers.Reset(0, 0);
    FInvalid.Clear();
    Controls::RemoveTopLevelWindow(this);
    if (FActive && Application) Application->DeactivateForm(this);
}

// Painting.

void TCustomForm::MarkInvalid(const Types::TRect& rect) { FInvalid.Add(rect, ClientRect()); }

void TCustomForm::Invalidate() { InvalidateRect(ClientRect()); }

void TCustomForm::Update() {
    if (!FWindow || FInvalid.Empty()) return;
    // Taken first: what the painting itself invalidates waits for the next cycle.
    std::vector<Types::TRect> rects = FInvalid.Rects();
    FInvalid.Clear();
    if (!FScale.IsOne()) {
        const Types::TRect device{0, 0, BackBuffer().Width(), BackBuffer().Height()};
        for (Types::TRect& rect : rects) rect = FScale.ToDevice(rect).Clipped(device);
    }
    const std::uint64_t shortcuts = Controls::TCompositor::ShortcutsTaken();
    std::exception_ptr failure;
    Graphics::TPixelImage& frame = FBuffers.BeginFrame(rects);
    for (const Types::TRect& rect : rects) {
        try {
            PaintArea(frame, {0, 0}, rect, FScale);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    FBuffers.EndFrame(rects);
    // A frame whose painting changed something is out of date anyway: the next one shows the change.
    if (!failure && FInvalid.Empty() && Controls::TCompositor::ShortcutsTaken() != shortcuts) VerifyFrame(frame, rects);
    if (Application && Application->HasScreen()) Application->Screen().Present(FWindow, frame, rects);
    ++FPaintCount;
    if (failure) std::rethrow_exception(failure);
}

void TCustomForm::VerifyFrame(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects) {
#ifdef ZAQ_VERIFY_COMPOSITION
    const std::string difference = Controls::TCompositionCheck::Difference(*this, frame, rects, FScale);
    if (difference.empty()) return;
    std::fprintf(stderr, "%s\n", difference.c_str());
    std::abort();
#endif
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
    // A shown form keeps its bounds when the new size could not have a back buffer.
    if (FWindow)
        CheckBufferSize(FScale.Length(std::max(0, width)), FScale.Length(std::max(0, height)));
    Controls::TWinControl::SetBounds(left, top, width, height);
    const Types::TSize size = DeviceClientSize();
    if (FWindow && (BackBuffer().Width() != size.cx || BackBuffer().Height() != size.cy)) {
        FBuffers.Resize(size.cx, size.cy);
        Invalidate();
    }
}

Types::TSize TCustomForm::DeviceClientSize() const { return {FScale.Length(Width()), FScale.Length(Height())}; }

void TCustomForm::SetDeviceScale(Graphics::TDeviceScale scale) {
    FScaleChosen = true;
    if (scale == FScale) return;
    // A shown form keeps its scale when the new size could not have a back buffer.
    if (FWindow) CheckBufferSize(scale.Length(Width()), scale.Length(Height()));
    FScale = scale;
    if (FWindow) {
        const Types::TSize size = DeviceClientSize();
        FBuffers.Reset(size.cx, size.cy);
        if (Application && Application->HasScreen()) Application->Screen().ResizeWindow(FWindow, size.cx, size.cy);
    }
    Invalidate();
}

// Messages and reading.

void TCustomForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_CLOSE: Close(); break;
        case WM_QUERYNEWPALETTE:
            ++FPaletteQueries;
            message.Result = 0;
            break;
        case CM_TEXTCHANGED:
            Controls::TWinControl::Dispatch(message);
            if (FWindow && Application && Application->HasScreen()) Application->Screen().SetTitle(FWindow, Caption());
            break;
        case CM_VISIBLECHANGED:
            Controls::TWinControl::Dispatch(message);
            VisibleChanged();
            break;
        default: Controls::TWinControl::Dispatch(message); break;
    }
}

void TCustomForm::Loaded() {
    Controls::TWinControl::Loaded();
    if (Visible()) VisibleChanged();
}

void TCustomForm::GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const {
    // Components without a parent (action lists, image lists) come first, then the controls.
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent()) proc(Components(i));
    Controls::TWinControl::GetChildren(proc, root);
}

TCustomForm* GetParentForm(Controls::TControl* control) {
    if (!control) return nullptr;
    while (control->Parent()) control = control->Parent();
    return dynamic_cast<TCustomForm*>(control);
}

Controls::TAccessibleDescription TCustomForm::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TWinControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Frame;
    description.Name = Caption();
    if (FActive) description.States |= Controls::asActive;
    return description;
}

}  // namespace Forms
