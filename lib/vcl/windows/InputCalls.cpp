// The pointer and capture queries and the posting of messages, answered by the application.
#include "vcl/controls/WinControl.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/windows/Windows.h"

namespace Windows {

BOOL GetCursorPos(TPoint* point) {
    *point = Forms::Application ? Forms::Application->CursorPos() : TPoint{};
    return true;
}

short GetKeyState(int virtualKey) {
    const unsigned held = Forms::Application ? Forms::Application->KeyModifiers() : 0;
    unsigned modifier = 0;
    switch (virtualKey) {
        case Messages::VK_SHIFT: modifier = Screens::ModShift; break;
        case Messages::VK_CONTROL: modifier = Screens::ModCtrl; break;
        case Messages::VK_MENU: modifier = Screens::ModAlt; break;
        default: return 0;
    }
    return (held & modifier) ? static_cast<short>(0x8000) : 0;
}

HWND GetCapture() {
    // A window-less control captures through its parent window.
    Controls::TControl* control = Controls::GetCaptureControl();
    if (!control) return nullptr;
    if (auto* window = dynamic_cast<Controls::TWinControl*>(control)) return window;
    return control->Parent();
}

BOOL PostMessageA(HWND window, unsigned msg, Messages::WPARAM wParam, Messages::LPARAM lParam) {
    if (!window) return false;
    Forms::PostMessage(window, msg, wParam, lParam);
    return true;
}

}  // namespace Windows
