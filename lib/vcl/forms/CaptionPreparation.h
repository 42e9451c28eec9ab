// Renders the glyphs of a window's captions on a worker thread while the window's first frame waits
// for its pictures, so that painting the captions finds their faces open and their glyphs ready.
#pragma once

#include "rtl/Worker.h"

namespace Controls {
class TWinControl;
}

namespace Forms {

class TCaptionPreparation {
public:
    TCaptionPreparation() = default;
    TCaptionPreparation(const TCaptionPreparation&) = delete;
    TCaptionPreparation& operator=(const TCaptionPreparation&) = delete;
    ~TCaptionPreparation() { Wait(); }

    // Starts with the captions and fonts of every visible control inside `root`, as they are now.
    void Start(const Controls::TWinControl& root);
    // Returns once the worker, if any, is done; its failures are left for the painting to report.
    void Wait();
    bool Started() const { return FStarted; }

private:
    System::TWorker<void> FWork;
    bool FStarted = false;
};

}  // namespace Forms
