// The pointer and capture queries and the posting of messages, answered by the application.
#include "vcl/controls/WinControl.h"
#include "vcl/forms/Application.h"
#include "vcl/windows/Windows.h"

namespace Windows {

BOOL GetCursorPos(TPoint* point) {
    *point = Forms::Application ? Forms::Application->CursorPos() : TPoint{};
    return true;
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
