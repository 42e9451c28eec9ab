// A check box: a box checked, unchecked or (with AllowGrayed) grayed beside its caption, toggled by
// a click inside, by Space while it has the focus, and by its accelerator.
//
//  Event            Guard                               Pressed   State
//  left down        enabled                             yes       -          (takes the focus)
//  pointer moves    left held                           inside    -
//  left up          pressed, inside                     no        toggled    (Click)
//  left up          otherwise                           no        -
//  Space down       enabled                             yes       -
//  Space up         pressed by Space                    no        toggled    (Click)
//  focus lost       -                                   no        -
//  accelerator      enabled, showing                    -         toggled    (focus, Click)
//  (toggled: unchecked -> grayed when AllowGrayed, else checked; checked -> unchecked; grayed -> checked)
#pragma once

#include "vcl/controls/CustomControl.h"
#include "vcl/stdctrls/CaptionTypes.h"

namespace Stdctrls {

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;

/// A box that is checked, unchecked or grayed by a click or Space, with its caption beside it.
class TCheckBox : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TCheckBox)
public:
    explicit TCheckBox(Classes::TComponent* owner);
    ~TCheckBox() override;

    // A change of state, in code or by the user, runs Click (OnClick), except while reading.
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    // taRightJustify (the default) puts the caption right of the box; right-to-left mirrors it.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Pressed() const { return FPressed; }

    // The next state a click gives.
    void Toggle();

    void Dispatch(Messages::TMessage& message) override;
    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
    bool DoAccessibleAction(int index) override;

    // The box's side in pixels of the form.
    static constexpr int BoxSize = 13;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    bool BoxOnRight() const;
    Types::TRect BoxRect() const;
    Types::TRect TextArea() const;
    unsigned TextFlags() const;
    bool FocusShown() const;
    void SetPressed(bool value);
    void TakeFocus();
    void WMKeyDown(Messages::TWMKey& message);
    void WMKeyUp(Messages::TWMKey& message);
    void WMKillFocus(Messages::TMessage& message);
    void CMDialogChar(Messages::TWMKey& message);

    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
    bool FWordWrap = false;
    bool FPressed = false;
    bool FMousePressing = false;
    bool FKeyPressing = false;
};

// The box of a check box in rect (BoxSize square): a sunken field, its inside in the window
// colour (the button face while pressed, grayed or disabled), and the check mark for checked
// and grayed, in the window text colour (grayed or disabled: the button shadow).
void DrawCheckBox(Graphics::TCanvas& canvas, const Types::TRect& rect, TCheckBoxState state, bool pressed,
                  bool enabled);

}  // namespace Stdctrls
