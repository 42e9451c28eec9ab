// A push button: a raised face with its caption that clicks when released under the pointer, on
// Space, on its accelerator, and on Enter or Escape when it is its form's default or cancel button;
// a click sets its form's ModalResult to the button's own, which ends a modal form.
#pragma once

#include "vcl/controls/CustomControl.h"
#include "vcl/controls/ModalResult.h"

namespace Stdctrls {

/// A push button with Default (Enter), Cancel (Escape) and the ModalResult it gives its form.
class TButton : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TButton)
public:
    explicit TButton(Classes::TComponent* owner);
    ~TButton() override;

    // Enter clicks it wherever the focus is, unless another button has the focus.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Escape clicks it wherever the focus is.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // Given to the form on a click; mrNone leaves the form's as it is.
    Controls::TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(Controls::TModalResult value) { FModalResult = value; }

    void Click() override;
    void Dispatch(Messages::TMessage& message) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
    bool DoAccessibleAction(int index) override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    // Drawn pressed: a pointer press over it, or Space held.
    bool PressedLook() const { return FKeyPressing || (FMousePressing && FPointerInside); }
    // The button Enter clicks now: the focused one, else the default one while no other button has the focus.
    bool TakesEnter() const;
    bool CanClick() const;
    void SetPointerInside(bool value);
    void CMDialogKey(Messages::TWMKey& message);
    void CMDialogChar(Messages::TWMKey& message);
    void WMKeyDown(Messages::TWMKey& message);
    void WMKeyUp(Messages::TWMKey& message);
    void FocusChanged();

    bool FDefault = false;
    bool FCancel = false;
    Controls::TModalResult FModalResult = Controls::mrNone;
    bool FMousePressing = false;
    bool FPointerInside = false;
    bool FKeyPressing = false;
};

}  // namespace Stdctrls
