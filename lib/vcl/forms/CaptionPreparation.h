// Renders the glyphs of a window's captions before its first paint. The first paint waits for the
// window's pictures, which decode on workers; preparing the captions meanwhile takes them off the
// time to the first frame. It runs on the calling thread: with the decode on the other processor of
// a two-processor machine, a third thread only competes with this one.
#pragma once

namespace Controls {
class TWinControl;
}

namespace Forms {

// The captions and fonts of every visible control inside `root`; failures are left for painting
// to report.
void PrepareCaptions(const Controls::TWinControl& root);

}  // namespace Forms
