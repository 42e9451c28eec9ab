// One thing the form checks found wrong with a component: what kind of fault, a message naming the
// component (and, for a caption's contrast, the worst state and scheme with the ratio measured).
#pragma once

#include <string>

#include "rtl/Component.h"

namespace Designer {

enum class TFindingKind {
    UnnamedControl,    // a screen reader would announce it without a name
    CaptionContrast,   // its caption reads below 4.5:1 against what the button draws under it
    LeftOutOfTabOrder, // it takes the focus, but no key reaches it
};

struct TFormFinding {
    Classes::TComponent* Component = nullptr;
    TFindingKind Kind = TFindingKind::UnnamedControl;
    std::string Message;
    // For a caption's contrast: the state and the scheme it reads worst in, and the ratio there.
    std::string State;
    std::string Scheme;
    double Contrast = 0;

    bool operator==(const TFormFinding&) const = default;
};

}  // namespace Designer
