// A graphic control for tests: it records the messages, mouse calls, clicks and paints it receives,
// optionally into a log shared with other controls so that their order can be checked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/controls/CompositionCheck.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Canvas.h"

namespace Testing {

struct TMouseCall {
    char Kind;  // 'D'own, 'M'ove, 'U'p
    Controls::TMouseButton Button;
    Controls::TShiftState Shift;
    int X, Y;
    Controls::TControl* CaptureDuringCall;
};

class TRecordingControl : public Controls::TGraphicControl {
public:
    explicit TRecordingControl(Classes::TComponent* owner, std::vector<std::string>* log = nullptr,
                               std::string tag = {})
        : Controls::TGraphicControl(owner), FLog(log), FTag(std::move(tag)) {}

    std::vector<unsigned> Messages;
    std::vector<TMouseCall> MouseCalls;
    int Clicks = 0;
    int DblClicks = 0;
    int Paints = 0;
    std::vector<Types::TRect> PaintClips;
    // Fills the control with this colour when painting (clNone: paints nothing).
    Graphics::TColor PaintColor = Graphics::clRed;
    // Runs before the message is handled; may set Result or act on other controls.
    std::function<void(Messages::TMessage&)> BeforeDispatch;
    // Runs after the normal handling of the message.
    std::function<void(Messages::TMessage&)> AfterDispatch;

    void Dispatch(Messages::TMessage& message) override {
        Messages.push_back(message.Msg);
        Note(MessageName(message.Msg));
        if (BeforeDispatch) BeforeDispatch(message);
        Controls::TGraphicControl::Dispatch(message);
        if (AfterDispatch) AfterDispatch(message);
    }

    int Count(unsigned msg) const {
        int n = 0;
        for (unsigned m : Messages) n += m == msg;
        return n;
    }

    void Click() override {
        ++Clicks;
        Note("click");
        Controls::TGraphicControl::Click();
    }
    void DblClick() override {
        ++DblClicks;
        Note("dblclick");
        Controls::TGraphicControl::DblClick();
    }
    using Controls::TControl::ActionChange;

protected:
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override {
        MouseCalls.push_back({'D', button, shift, x, y, Controls::GetCaptureControl()});
        Controls::TGraphicControl::MouseDown(button, shift, x, y);
    }
    void MouseMove(Controls::TShiftState shift, int x, int y) override {
        MouseCalls.push_back({'M', Controls::mbLeft, shift, x, y, Controls::GetCaptureControl()});
        Controls::TGraphicControl::MouseMove(shift, x, y);
    }
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override {
        MouseCalls.push_back({'U', button, shift, x, y, Controls::GetCaptureControl()});
        Controls::TGraphicControl::MouseUp(button, shift, x, y);
    }
    void Paint() override {
        // A build that verifies compositions paints each frame again to compare: that is not shown.
        if (!Controls::TCompositionCheck::Running()) {
            ++Paints;
            PaintClips.push_back(Canvas()->ClipRect());
        }
        if (PaintColor == Graphics::clNone) return;
        Canvas()->Brush().SetColor(PaintColor);
        Canvas()->FillRect(ClientRect());
    }

private:
    static std::string MessageName(unsigned msg) {
        switch (msg) {
            case Messages::CM_MOUSEENTER: return "enter";
            case Messages::CM_MOUSELEAVE: return "leave";
            case Messages::WM_LBUTTONDOWN: return "down";
            case Messages::WM_LBUTTONUP: return "up";
            case Messages::WM_LBUTTONDBLCLK: return "dblclk";
            case Messages::WM_MOUSEMOVE: return "move";
            default: return {};
        }
    }
    void Note(const std::string& what) {
        if (FLog && !what.empty()) FLog->push_back(what + ":" + FTag);
    }

    std::vector<std::string>* FLog;
    std::string FTag;
};

}  // namespace Testing
