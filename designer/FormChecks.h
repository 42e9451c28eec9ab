// The designer's live checks of a design-state form: controls a screen reader would announce
// without a name (as the accessibility layer names them), buttons whose caption reads below 4.5:1
// in some state or scheme, and controls that take the focus but that no key reaches.
//
// Checking again after a change checks only the components whose stored properties, or their
// parent's, changed: the findings of the others come from a cache kept by each component's text.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "CaptionContrast.h"
#include "FormFinding.h"
#include "rtl/FormNode.h"
#include "vcl/forms/Form.h"

namespace Designer {

class TFormChecks {
public:
    // The findings in the form's order of components, each component's by kind.
    std::vector<TFormFinding> Check(Forms::TForm& form);

    // Off, every component is checked afresh each time (and nothing is kept).
    bool Caching() const { return FCaching; }
    void SetCaching(bool value);
    // Whether a disabled button's caption must read at 4.5:1 too (off by default, as WCAG 2 asks
    // nothing of an inactive control's text).
    bool DisabledChecked() const { return FDisabledChecked; }
    void SetDisabledChecked(bool value);
    // How many components the last Check checked afresh.
    int Rechecked() const { return FRechecked; }

private:
    struct TCached {
        std::string Key;
        std::vector<TFormFinding> Findings;
    };
    // A component to check afresh, with its key and what the form file holds of it.
    struct TFresh {
        Controls::TControl* Control;
        const Classes::TFormObject* Stored;
        std::string Key;
    };

    // The findings of each component, fresh or from the cache, in the form's order.
    std::vector<std::vector<TFormFinding>> CheckComponents(const std::vector<Controls::TControl*>& controls,
                                                           const std::vector<TFresh>& fresh);
    static void CheckName(Controls::TControl& control, std::vector<TFormFinding>& findings);
    static void CheckContrast(Controls::TControl& control, const TCaptionContrast& contrast,
                              std::vector<TFormFinding>& findings);
    static void CheckTabOrder(Controls::TControl& control, std::vector<TFormFinding>& findings);

    bool FCaching = true;
    bool FDisabledChecked = false;
    int FRechecked = 0;
    std::unordered_map<const Classes::TComponent*, TCached> FCache;
};

}  // namespace Designer
