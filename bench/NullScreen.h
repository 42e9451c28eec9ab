// A screen that shows nothing: a benchmark that measures composing pays nothing for showing.
#pragma once

#include <string>
#include <vector>

#include "vcl/screen/ScreenBackend.h"

namespace Bench {

class TNullScreen : public Screen::TScreenBackend {
public:
    std::string Name() const override { return "null"; }
    Screen::TWindowId CreateWindow(const Screen::TWindowSettings&) override { return ++FLastWindow; }
    void DestroyWindow(Screen::TWindowId) override {}
    void ShowWindow(Screen::TWindowId) override {}
    void SetTitle(Screen::TWindowId, const std::string&) override {}
    void Present(Screen::TWindowId, const Graphics::TPixelImage&, const std::vector<Types::TRect>&) override {}
    bool NextEvent(Screen::TInputEvent&, int) override { return false; }
    Types::TPoint CursorPos() const override { return {}; }
    std::uint32_t NowMs() const override { return 0; }

private:
    Screen::TWindowId FLastWindow = 0;
};

}  // namespace Bench
