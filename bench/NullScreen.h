// A screen that shows nothing: a benchmark that measures composing pays nothing for showing.
#pragma once

#include <string>
#include <vector>

#include "vcl/screen/ScreenBackend.h"

namespace Bench {

class TNullScreen : public Screens::TScreenBackend {
public:
    std::string Name() const override { return "null"; }
    // Ids count up from 1, because FLastWindow is raised before it is returned: the first window
    // gets 1, the second 2, and 0 is not the first id handed out.
    Screens::TWindowId CreateWindow(const Screens::TWindowSettings&) override { return ++FLastWindow; }
    void DestroyWindow(Screens::TWindowId) override {}
    void ShowWindow(Screens::TWindowId) override {}
    void SetTitle(Screens::TWindowId, const std::string&) override {}
    void Present(Screens::TWindowId, const Graphics::TPixelImage&, const std::vector<Types::TRect>&) override {}
    bool NextEvent(Screens::TInputEvent&, int) override { return false; }
    Types::TPoint CursorPos() const override { return {}; }
    // The clock stands still: an interval taken from two readings is 0, however long the run
    // lasts.
    std::uint32_t NowMs() const override { return 0; }

private:
    Screens::TWindowId FLastWindow = 0;
};

}  // namespace Bench
