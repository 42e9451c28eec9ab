// Checking a design-state form's components, and keeping what was found by each one's text.
#include "FormChecks.h"

#include <cstdio>
#include <unordered_set>

#include "ContrastMeasure.h"
#include "FocusableControls.h"
#include "rtl/Exception.h"
#include "rtl/TextFormWriter.h"
#include "rtl/Writer.h"
#include "vcl/controls/WinControl.h"
#include "vcl/extctrls/ScrollBox.h"

namespace Designer {

namespace {

// The written form of each component, found by name from the root down.
const Classes::TFormObject* StoredObject(const Classes::TFormObject& root, const Classes::TComponent& component,
                                         const Classes::TComponent& form) {
    // The path is gathered from the component upwards and put in front each time, so it reads from
    // the outside in: a button on a panel gives panel, button. For the form itself the path is
    // empty and the result is the root.
    std::vector<const Classes::TComponent*> path;
    for (const Classes::TComponent* c = &component; c && c != &form; c = c->GetParentComponent()) path.insert(path.begin(), c);
    const Classes::TFormObject* object = &root;
    for (const Classes::TComponent* c : path) {
        const Classes::TFormObject* next = nullptr;
        for (const Classes::TFormObject& child : object->Children)
            if (child.Name == c->Name()) next = &child;
        // A step that the written tree does not hold ends the search; Check then skips the
        // control, or leaves the parent's text out of the key.
        if (!next) return nullptr;
        object = next;
    }
    return object;
}

// The children are dropped so that the text changes only with the object's own properties. A
// parent's text is part of its children's keys; with the children in it, editing one button would
// have all its siblings checked again.
std::string OwnText(const Classes::TFormObject& object) {
    Classes::TFormObject alone = object;
    alone.Children.clear();
    return Classes::WriteTextForm(alone);
}

std::string RoleNoun(Controls::TAccessibleRole role) {
    switch (role) {
        case Controls::TAccessibleRole::PushButton:
        case Controls::TAccessibleRole::ToggleButton: return "button";
        case Controls::TAccessibleRole::Entry:
        case Controls::TAccessibleRole::PasswordEntry: return "entry";
        case Controls::TAccessibleRole::CheckBox: return "check box";
        case Controls::TAccessibleRole::List: return "list";
        case Controls::TAccessibleRole::ComboBox: return "combo box";
        case Controls::TAccessibleRole::Tree: return "tree";
        default: return "control";
    }
}

// Decides both which controls have their caption's contrast measured and which need a name even
// when they do not take the focus.
bool IsButton(Controls::TAccessibleRole role) {
    return role == Controls::TAccessibleRole::PushButton || role == Controls::TAccessibleRole::ToggleButton;
}

// Two decimals, so 3.456 becomes "3.46:1".
std::string Ratio(double contrast) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f:1", contrast);
    return text;
}

}  // namespace

void TFormChecks::SetCaching(bool value) {
    FCaching = value;
    if (!value) FCache.clear();
}

// Reports a control whose accessible name is empty, provided it is a button or can be focused; a
// label that takes no focus is passed over. The advice follows the role: a Hint for an entry, a
// Caption, Hint or Action for a button, a Caption or Hint for the rest.
void TFormChecks::CheckName(Controls::TControl& control, std::vector<TFormFinding>& findings) {
    const Controls::TAccessibleDescription description = control.DescribeAccessible();
    const bool focusable = control.TabStop() || TFocusableControls::TakesFocus(control);
    if (!description.Name.empty() || !(IsButton(description.Role) || focusable)) return;
    const bool entry = description.Role == Controls::TAccessibleRole::Entry ||
                       description.Role == Controls::TAccessibleRole::PasswordEntry;
    const std::string noun = RoleNoun(description.Role);
    findings.push_back({&control, TFindingKind::UnnamedControl,
                        control.Name() + ": a screen reader announces this " + noun + " without a name; give it " +
                            (entry ? "a Hint" : IsButton(description.Role) ? "a Caption, a Hint or an Action"
                                                                          : "a Caption or a Hint"),
                        "", "", 0});
}

void TFormChecks::SetDisabledChecked(bool value) {
    // The setting is not part of the cache key, so findings made under the other value have to go,
    // or they would be taken as current.
    if (value != FDisabledChecked) FCache.clear();
    FDisabledChecked = value;
}

void TFormChecks::CheckContrast(Controls::TControl& control, const TCaptionContrast& contrast,
                                std::vector<TFormFinding>& findings) {
    // The outcome is there to read only after CheckComponents has added the control and called
    // Measure.
    const TCaptionContrast::TOutcome& outcome = contrast.Outcome(control);
    if (!outcome.Error.empty()) {
        // Unmeasured is not the same as readable: the finding says why.
        findings.push_back({&control, TFindingKind::CaptionContrast,
                            control.Name() + ": the caption's contrast cannot be measured: " + outcome.Error, "", "", 0});
        return;
    }
    const std::optional<TContrastReading>& worst = outcome.Worst;
    // A contrast equal to the minimum passes, and so does a button without a reading.
    if (!worst || worst->Contrast >= TContrastMeasure::MinimumContrast) return;
    findings.push_back({&control, TFindingKind::CaptionContrast,
                        control.Name() + ": the caption reads at " + Ratio(worst->Contrast) + ", below 4.5:1, " +
                            worst->State + " in the " + worst->Scheme + " scheme",
                        worst->State, worst->Scheme, worst->Contrast});
}

// Gives at most one finding a control: with TabStop off, its place within the parent is no longer
// looked at. Controls whose class does not take the focus by default are left alone, even with
// TabStop switched on.
void TFormChecks::CheckTabOrder(Controls::TControl& control, std::vector<TFormFinding>& findings) {
    if (!TFocusableControls::TakesFocus(control)) return;
    if (!control.TabStop()) {
        findings.push_back({&control, TFindingKind::LeftOutOfTabOrder,
                            control.Name() + ": takes the keyboard focus, but TabStop is False: Tab never reaches it", "", "", 0});
        return;
    }
    const Controls::TWinControl* parent = control.Parent();
    // A scroll box brings what lies beyond its view into it as the focus reaches it.
    if (!parent || dynamic_cast<const Extctrls::TScrollBox*>(parent)) return;
    const Types::TRect inside = parent->ClientRect();
    const Types::TRect bounds = control.BoundsRect();
    // Only a control wholly outside counts. In a client area 200 wide, Left = 200 is outside,
    // while Left = 199 still shows a pixel and passes.
    const bool outside = bounds.Right <= inside.Left || bounds.Left >= inside.Right || bounds.Bottom <= inside.Top ||
                         bounds.Top >= inside.Bottom;
    if (outside)
        findings.push_back({&control, TFindingKind::LeftOutOfTabOrder,
                            control.Name() + ": lies outside " + parent->Name() +
                                ", where Tab focuses it unseen and no pointer reaches it", "", "", 0});
}

// Works in three passes: measure the fresh buttons together, run the checks on each fresh control,
// then put fresh and cached findings together in the order of controls.
std::vector<std::vector<TFormFinding>> TFormChecks::CheckComponents(const std::vector<Controls::TControl*>& controls,
                                                                   const std::vector<TFresh>& fresh) {
    // Every button to measure at once, so that the scheme is switched twice, not twice a button.
    TCaptionContrast contrast(FDisabledChecked);
    for (const TFresh& f : fresh)
        if (IsButton(f.Control->DescribeAccessible().Role)) contrast.Add(*f.Control, *f.Stored);
    contrast.Measure();
    std::unordered_map<const Controls::TControl*, std::vector<TFormFinding>> found;
    for (const TFresh& f : fresh) {
        // The entry is made even when nothing is found, so that the last pass can tell a fresh
        // control without findings from a cached one.
        std::vector<TFormFinding>& own = found[f.Control];
        // The order of these three calls is the order of kinds within a component's findings.
        CheckName(*f.Control, own);
        if (IsButton(f.Control->DescribeAccessible().Role)) CheckContrast(*f.Control, contrast, own);
        CheckTabOrder(*f.Control, own);
        if (FCaching) FCache[f.Control] = {f.Key, own};
    }
    std::vector<std::vector<TFormFinding>> findings;
    for (const Controls::TControl* control : controls) {
        auto fromFresh = found.find(control);
        // at() finds its entry because Check puts every control without a cached entry of the same
        // key into fresh; with caching off that is all of them.
        findings.push_back(fromFresh != found.end() ? fromFresh->second : FCache.at(control).Findings);
    }
    return findings;
}

// Writes the form's tree once, compares each control's key with the cached one and has only the
// differing controls checked. The fresh entries point into root, so it must outlive
// CheckComponents.
std::vector<TFormFinding> TFormChecks::Check(Forms::TForm& form) {
    const Classes::TFormObject root = Classes::WriteComponentTree(&form);
    std::vector<Controls::TControl*> controls;
    std::vector<TFresh> fresh;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<Controls::TControl*>(form.Components(i));
        // Components that are not controls, and controls missing from the written tree, get no
        // findings.
        const Classes::TFormObject* stored = control ? StoredObject(root, *control, form) : nullptr;
        if (!stored) continue;
        controls.push_back(control);
        const Classes::TComponent* parent = control->GetParentComponent();
        const Classes::TFormObject* parentStored = parent ? StoredObject(root, *parent, form) : nullptr;
        // What a component's findings depend on: its own properties and those of its parent.
        std::string key = OwnText(*stored) + (parentStored ? OwnText(*parentStored) : std::string());
        // With caching off the lookup counts as a miss, which makes every control fresh.
        auto cached = FCaching ? FCache.find(control) : FCache.end();
        if (cached == FCache.end() || cached->second.Key != key) fresh.push_back({control, stored, std::move(key)});
    }
    FRechecked = static_cast<int>(fresh.size());
    const std::unordered_set<const Classes::TComponent*> present(controls.begin(), controls.end());
    // The cache is keyed by address, so entries of controls no longer on the form are dropped
    // before their pointers can be used again.
    std::erase_if(FCache, [&present](const auto& entry) { return !present.contains(entry.first); });
    std::vector<TFormFinding> findings;
    for (const std::vector<TFormFinding>& own : CheckComponents(controls, fresh))
        findings.insert(findings.end(), own.begin(), own.end());
    return findings;
}

}  // namespace Designer
