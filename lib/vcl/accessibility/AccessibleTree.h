// The application's forms and their controls as the bridge library reads them: the application is
// the root, its children are its forms, a form's children are its controls, and each node is
// described by its DescribeAccessible.
#pragma once

#include "vcl/accessibility/AccessibleTreeCalls.h"

namespace Forms { class TApplication; }

namespace Accessibility {

class TAccessibleTree {
public:
    // The calls over this application's tree; one application is published at a time.
    static const TZaqTreeCalls& Calls(Forms::TApplication& application);
};

}  // namespace Accessibility
