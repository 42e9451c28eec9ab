// The model of the form being edited: selection, observers, and the history of its states.
#include "DesignModel.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "CommandLine.h"
#include "FormDesigner.h"
#include "PropertyText.h"
#include "rtl/BinaryForm.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/TextCase.h"
#include "rtl/TextFormParser.h"
#include "rtl/TextFormWriter.h"
#include "rtl/TypeInfo.h"
#include "vcl/controls/WinControl.h"

namespace Designer {

namespace {

// A pasted copy of a component still on the form lands this far off it.
constexpr int PasteOffset = 8;
// The oldest states go once the history holds this many, or this many bytes: each holds the whole
// form, pictures too. The state before the current one always stays, so that one undo is there.
constexpr std::size_t HistoryLimit = 100;
// The shift makes 67,108,864 bytes. Either limit alone makes Commit drop old states, so a form
// with large pictures may keep far fewer than a hundred.
constexpr std::size_t HistoryByteLimit = std::size_t{64} << 20;

// What a state keeps in memory, near enough: its own payloads and texts, which make a form's size.
std::size_t HeldBytes(const Classes::TFormProperties& properties);

// Nested values and property lists are counted by recursion, and each brings its own sizeof again.
// A plain value with a text of 5 characters counts as sizeof value + 5. The overload for property
// lists is declared ahead because a value's Items are such lists, and the two call each other.
std::size_t HeldBytes(const Classes::TFormValue& value) {
    std::size_t bytes = sizeof value + value.Text.size() + value.Bytes.size();
    for (const System::String& member : value.SetMembers) bytes += member.size();
    for (const Classes::TFormValue& item : value.List) bytes += HeldBytes(item);
    for (const Classes::TFormProperties& item : value.Items) bytes += HeldBytes(item);
    return bytes;
}

std::size_t HeldBytes(const Classes::TFormProperties& properties) {
    std::size_t bytes = 0;
    for (const Classes::TFormProperty& property : properties) bytes += property.first.size() + HeldBytes(property.second);
    return bytes;
}

// Walks the whole tree, so the figure for a form's root covers all the components inside it.
// Commit takes it once per state and keeps it in FStateBytes, so that the walk is not repeated
// each time the limits are tested.
std::size_t HeldBytes(const Classes::TFormObject& object) {
    std::size_t bytes = sizeof object + object.ClassName.size() + object.Name.size() + HeldBytes(object.Properties);
    for (const Classes::TFormObject& child : object.Children) bytes += HeldBytes(child);
    return bytes;
}

// Two states are the same when they would be written as the same bytes, so whatever the binary
// form leaves out cannot make a step of the history. Each comparison writes both trees whole, so
// its cost grows with the form.
bool SameState(const Classes::TFormObject& a, const Classes::TFormObject& b) {
    return Classes::WriteBinaryForm(a) == Classes::WriteBinaryForm(b);
}

// A name that finds no property is no event, so SetProperty hands it to SetPropertyText, which
// then has to deal with it.
bool IsEvent(const Classes::TComponent& component, const std::string& property) {
    const Typinfo::TPropInfo* prop = Classes::FindPropertyByName(&component, property);
    return prop && prop->Type->Kind == Typinfo::TTypeKind::tkMethod;
}

// Asks the class instead of a component, because pasted objects are still only text when their
// events are sorted out. A class that is not found gives false, and the property then stays with
// its object for ReadComponent.
bool IsEventOfClass(System::TClass cls, const std::string& property) {
    const Typinfo::TPropInfo* prop = cls ? cls->FindProperty(property) : nullptr;
    return prop && prop->Type->Kind == Typinfo::TTypeKind::tkMethod;
}

// The stem for a generated name: TButton gives Button. A name of one letter is kept whole, so that
// cutting the prefix cannot leave an empty stem.
std::string NameBase(const std::string& className) {
    return className.size() > 1 && (className[0] == 'T' || className[0] == 't') ? className.substr(1) : className;
}

// Searches depth first and without regard to case, below the given object but not the object
// itself. The answer points into the tree that was passed, so it holds only as long as that tree
// does.
const Classes::TFormObject* FindObject(const Classes::TFormObject& object, const std::string& name) {
    for (const Classes::TFormObject& child : object.Children) {
        if (Sysutils::SameText(child.Name, name)) return &child;
        if (const Classes::TFormObject* inner = FindObject(child, name)) return inner;
    }
    return nullptr;
}

// Events bound in a pasted text, by the component's (new) name.
struct TPastedEvent {
    std::string Component;
    std::string Event;
    std::string Handler;
};

// Hands out names for a whole paste. The pasted objects are not on the form while they are being
// renamed, so the names already given are kept here as well; one instance must serve all the
// objects of a paste, or two of them could end up with the same name.
class TPasteNames {
public:
    explicit TPasteNames(const Forms::TForm& form) : FForm(form) {}

    // Renames the object and those inside it whose names are taken; answers whether the object's was.
    bool MakeUnique(Classes::TFormObject& object) {
        // An object without a name does not count as taken: it is neither renamed nor, in Paste,
        // shifted.
        const bool taken = Taken(object.Name);
        if (taken) object.Name = FreeName(object.ClassName);
        // Noted before the children are visited, so that a child bearing its parent's name is
        // renamed too. Lower case makes the set's lookup ignore case, as the comparison with the
        // form's name does.
        FUsed.insert(Sysutils::LowerCase(object.Name));
        for (Classes::TFormObject& child : object.Children) MakeUnique(child);
        return taken;
    }

private:
    // A name may be held by a component of the form, by the form itself or by an object earlier in
    // this paste; all three have to be asked.
    bool Taken(const std::string& name) const {
        return !name.empty() && (FForm.FindComponent(name) || Sysutils::SameText(name, FForm.Name()) ||
                                 FUsed.contains(Sysutils::LowerCase(name)));
    }
    // Counts up from 1 to the first free number: with Button1 and Button2 taken, a TButton becomes
    // Button3. The gaps are filled, so with only Button2 taken it becomes Button1.
    std::string FreeName(const std::string& className) const {
        for (int n = 1;; ++n) {
            const std::string name = NameBase(className) + std::to_string(n);
            if (!Taken(name)) return name;
        }
    }

    const Forms::TForm& FForm;
    std::set<std::string> FUsed;
};

// Takes the event properties out of the tree, so that ReadComponent does not meet them, and keeps
// them for TFormFile::SetEvent once the components exist. It has to run after MakeUnique, since it
// records the name the object has at that moment.
void SetAsideEvents(Classes::TFormObject& object, std::vector<TPastedEvent>& events) {
    const System::TClass cls = Classes::GetClass(object.ClassName);
    std::erase_if(object.Properties, [&](const Classes::TFormProperty& property) {
        if (!IsEventOfClass(cls, property.first)) return false;
        events.push_back({object.Name, property.first, property.second.Text});
        return true;
    });
    for (Classes::TFormObject& child : object.Children) SetAsideEvents(child, events);
}

// Changes only an integer that is written in the text: Left = 20 becomes 28, while a missing Left
// is not added.
void Shift(Classes::TFormObject& object, const char* property) {
    for (auto& [name, value] : object.Properties)
        if (name == property && value.Kind == Classes::TFormValueKind::Integer) value.Int += PasteOffset;
}

// Inner components first, so that a container goes after what it holds.
void DeleteWithInner(TFormFile& file, Classes::TComponent& component) {
    if (auto* container = dynamic_cast<Controls::TWinControl*>(&component)) {
        // Counts down because each deletion takes a control out of the container's list; counting
        // up would skip the one that moves into the gap.
        for (int i = container->ControlCount() - 1; i >= 0; --i) {
            Controls::TControl* inner = container->Controls(i);
            // Controls with another owner than the form are passed over.
            if (inner->Owner() == &file.Form()) DeleteWithInner(file, *inner);
        }
    }
    // The events are forgotten while the component still exists, since the call needs it.
    file.ForgetEvents(component);
    delete &component;
}

}  // namespace

// Both positions begin at 0, so a newly opened form is unmodified, and with no states yet there is
// nothing to undo or redo.
TDesignModel::TDesignModel(TFormFile file) : FFile(std::move(file)) {}

// The state as opened is taken when the first change comes: opening a large form costs no copy of it.
void TDesignModel::KeepOpenedState() {
    // Called ahead of the early return, so the file hears of every change to come and not just the
    // first.
    FFile.KeepStateBeforeChanges();
    if (!FStates.empty()) return;
    // This becomes index 0, where FPosition already stands. Later code reads FStates[FPosition]
    // without a test and relies on this having run.
    FStates.push_back(FFile.Snapshot());
    FStateBytes.push_back(HeldBytes(FStates.back()));
}

// Keys count up from 1 and are not given out again, so an old key cannot stop a later observer.
int TDesignModel::Observe(TObserver observer) {
    FObservers.emplace_back(FNextObserverKey, std::move(observer));
    return FNextObserverKey++;
}

void TDesignModel::StopObserving(int key) {
    std::erase_if(FObservers, [key](const auto& entry) { return entry.first == key; });
}

void TDesignModel::Notify(TDesignChange kind) {
    // An observer may stop observing while told: the list is walked as it was.
    const auto observers = FObservers;
    // An observer added during this round is not in the copy and hears its first change in the
    // next round.
    for (const auto& [key, observer] : observers) observer(kind);
}

// Components that are not controls are left out; the rest keep the order in which they were
// chosen.
std::vector<Controls::TControl*> TDesignModel::SelectedControls() const {
    std::vector<Controls::TControl*> controls;
    for (Classes::TComponent* component : FSelection)
        if (auto* control = dynamic_cast<Controls::TControl*>(component)) controls.push_back(control);
    return controls;
}

bool TDesignModel::IsSelected(const Classes::TComponent* component) const {
    return std::find(FSelection.begin(), FSelection.end(), component) != FSelection.end();
}

void TDesignModel::Select(std::vector<Classes::TComponent*> components) {
    // Nulls and the form itself are dropped here, so callers may pass whatever they found under
    // the pointer.
    std::erase_if(components, [this](const Classes::TComponent* c) { return !c || c == &Form(); });
    // The order counts: the same components in another order are a new selection and are
    // announced.
    if (components == FSelection) return;
    FSelection = std::move(components);
    Notify(TDesignChange::Selection);
}

void TDesignModel::ToggleSelected(Classes::TComponent* component) {
    // Works on a copy, because Select compares the new list with FSelection and would otherwise
    // see no change. A component toggled on goes to the end and so counts as the latest chosen.
    std::vector<Classes::TComponent*> selection = FSelection;
    if (IsSelected(component)) std::erase(selection, component);
    else selection.push_back(component);
    Select(std::move(selection));
}

Classes::TComponent* TDesignModel::FindComponent(const std::string& name) const {
    if (Sysutils::SameText(name, Form().Name())) return &Form();
    return Form().FindComponent(name);
}

// All the controls move inside one Change, so one undo puts them all back.
void TDesignModel::SetBounds(const TControlBounds& bounds) {
    Change(TDesignChange::Bounds, [&] {
        for (const auto& [control, rect] : bounds) control->SetBoundsRect(rect);
    });
}

void TDesignModel::MoveLive(Controls::TControl& control, const Types::TRect& bounds) {
    // Has to come before the move, or the state kept as opened would already hold the new bounds.
    // Nothing is committed here; the history learns of the drag in EndGesture.
    KeepOpenedState();
    control.SetBoundsRect(bounds);
    Notify(TDesignChange::Bounds);
}

// Commit compares with the state before the drag, so a control brought back to where it started
// adds no step.
void TDesignModel::EndGesture() { Commit(TDesignChange::Bounds); }

std::vector<std::string> TDesignModel::SetProperty(Classes::TComponent& component, const std::string& path,
                                                   const std::string& text) {
    std::vector<std::string> warnings;
    Change(TDesignChange::Property, [&] {
        // An event's text is a handler's name and goes to the form file; any other property is
        // parsed and set on the component.
        if (IsEvent(component, path)) FFile.SetEvent(component, path, text);
        else SetPropertyText(&Form(), &component, path, text, warnings);
    });
    return warnings;
}

std::string TDesignModel::EventHandler(const Classes::TComponent& component, const std::string& event) const {
    return FFile.EventHandler(component, event);
}

Classes::TComponent& TDesignModel::Place(const std::string& className, const Types::TRect* bounds,
                                         const Types::TPoint* at) {
    TPlacement placement;
    placement.ClassName = className;
    if (bounds) {
        placement.HasBounds = true;
        placement.Left = bounds->Left;
        placement.Top = bounds->Top;
        placement.Width = bounds->Width();
        placement.Height = bounds->Height();
    }
    std::vector<std::string> warnings;
    Change(TDesignChange::Components, [&] {
        // The new component is taken to be the last in the form's list, both here and after the
        // change.
        TFormDesigner::Place(FFile, placement, warnings);
        auto* control = dynamic_cast<Controls::TControl*>(Form().Components(Form().ComponentCount() - 1));
        // Moved only after it is made, because its default size is not known before. Being inside
        // the same Change, making and moving are undone together.
        if (control && at) control->SetBounds(at->X, at->Y, control->Width(), control->Height());
    });
    Classes::TComponent* placed = Form().Components(Form().ComponentCount() - 1);
    Select({placed});
    return *placed;
}

void TDesignModel::DeleteSelection() {
    if (FSelection.empty()) return;
    // A copy, since FSelection is emptied before the deletion starts.
    const std::vector<Classes::TComponent*> doomed = FSelection;
    // Those showing the selection let go of it while it is still there.
    FSelection.clear();
    Notify(TDesignChange::Selection);
    Change(TDesignChange::Components, [&] {
        for (Classes::TComponent* component : doomed) {
            // One held by another doomed container went with it.
            bool present = false;
            // Compares pointers only and does not look into the component, which may already be
            // freed. With Panel1 and its Button1 both selected, deleting Panel1 takes Button1
            // along, and Button1's pointer is then no longer found.
            for (int i = 0; i < Form().ComponentCount(); ++i) present = present || Form().Components(i) == component;
            if (present) DeleteWithInner(FFile, *component);
        }
    });
}

std::string TDesignModel::SelectionText() const {
    // The text is cut from a snapshot of the whole form, by name, so it reads as the form file
    // would have it. Objects follow the order of the selection.
    const Classes::TFormObject tree = FFile.Snapshot();
    std::string text;
    for (const Classes::TComponent* component : FSelection)
        if (const Classes::TFormObject* object = FindObject(tree, component->Name()))
            text += Classes::WriteTextForm(*object);
    return text;
}

void TDesignModel::Paste(const std::string& text) {
    // The objects read as the children of one form, written on the text's first line so that a
    // parse error's line is the text's own.
    Classes::TFormObject holder = Classes::ParseTextForm("object Pasted: TForm " + text + "\nend\n");
    // Properties on the holder mean that the text began with property lines instead of an object.
    // Up to the change below only local data is touched, so a refusal leaves the form as it was.
    if (holder.Children.empty() || !holder.Properties.empty())
        throw Sysutils::EReadError("the pasted text holds no components: it must be objects of a form file "
                                   "(object Name: TClass ... end)");
    TPasteNames names(Form());
    std::vector<TPastedEvent> events;
    std::vector<std::string> pasted;
    for (Classes::TFormObject& object : holder.Children) {
        // With Button1 still on the form, a pasted Button1 at Left 20 becomes Button2, if that is
        // free, at Left 28. After a cut the name is free again, and the component returns under
        // its old name to its old place.
        if (names.MakeUnique(object)) {
            Shift(object, "Left");
            Shift(object, "Top");
        }
        SetAsideEvents(object, events);
        pasted.push_back(object.Name);
    }
    Change(TDesignChange::Components, [&] {
        // The form is both owner and parent of the outer objects, so a copy taken from inside a
        // panel is pasted onto the form itself.
        for (const Classes::TFormObject& object : holder.Children) Classes::ReadComponent(object, &Form(), &Form());
        Form().SetDesigning(true);
        // Bound only after every object has been read, and looked up by the new names that
        // SetAsideEvents recorded.
        for (const TPastedEvent& event : events)
            if (Classes::TComponent* component = Form().FindComponent(event.Component))
                FFile.SetEvent(*component, event.Event, event.Handler);
    });
    // Only the outer objects are selected, not those inside them.
    KeepSelectionByName(pasted);
}

void TDesignModel::SetTabOrder(const std::vector<Controls::TControl*>& order) {
    Change(TDesignChange::Property, [&] {
        for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabOrder(static_cast<int>(i));
    });
}

void TDesignModel::Change(TDesignChange kind, const std::function<void()>& change) {
    // Gives the handler below a state to compare with and return to, even when the very first
    // change fails.
    KeepOpenedState();
    try {
        change();
    } catch (...) {
        // Most errors raise before anything changed; the form is read again only when one did not.
        if (!SameState(FFile.Snapshot(), FStates[FPosition])) GoTo(FPosition);
        // Raised again after the form is put back, so the caller still learns the reason and
        // Commit is not reached.
        throw;
    }
    Commit(kind);
}

void TDesignModel::Commit(TDesignChange kind) {
    KeepOpenedState();
    Classes::TFormObject state = FFile.Snapshot();
    // A change that left the form as it was adds no step and keeps the redo states, but observers
    // are still told.
    if (SameState(state, FStates[FPosition])) {
        Notify(kind);
        return;
    }
    // A new change ends the redo branch. With 5 states and the form at position 2, the list is cut
    // to 3 and the new state becomes the fourth, at position 3.
    FStates.resize(FPosition + 1);
    FStateBytes.resize(FPosition + 1);
    // The saved state was among those just cut. SIZE_MAX can be no position in the history, so
    // Modified stays true until the next save.
    if (FSavedPosition > FPosition) FSavedPosition = SIZE_MAX;
    // Measured before the state is moved into the list, which leaves it without its contents.
    FStateBytes.push_back(HeldBytes(state));
    FStates.push_back(std::move(state));
    ++FPosition;
    while (FStates.size() > 2 && (FStates.size() > HistoryLimit || HistoryBytes() > HistoryByteLimit)) DropOldestState();
    Notify(kind);
}

std::size_t TDesignModel::HistoryBytes() const {
    std::size_t bytes = 0;
    for (std::size_t held : FStateBytes) bytes += held;
    return bytes;
}

// Every index moves down by one, so FPosition must be above 0. Commit sees to that: it calls this
// with more than two states and the form in the newest one. A saved position of 5 becomes 4; one
// of 0 was the state just dropped and becomes SIZE_MAX.
void TDesignModel::DropOldestState() {
    FStates.erase(FStates.begin());
    FStateBytes.erase(FStateBytes.begin());
    --FPosition;
    FSavedPosition = FSavedPosition == 0 || FSavedPosition == SIZE_MAX ? SIZE_MAX : FSavedPosition - 1;
}

void TDesignModel::Undo() {
    if (CanUndo()) GoTo(FPosition - 1);
}

void TDesignModel::Redo() {
    if (CanRedo()) GoTo(FPosition + 1);
}

// Undo, redo and the taking back of a failed change all come through here. The names are gathered
// first because Restore replaces the components, and the pointers in FSelection would then lead
// nowhere.
void TDesignModel::GoTo(std::size_t position) {
    std::vector<std::string> selected;
    for (const Classes::TComponent* component : FSelection) selected.push_back(component->Name());
    FSelection.clear();
    // Must come before Restore, as this is the observers' last chance to let go of the old
    // components.
    Notify(TDesignChange::Replacing);
    FFile.Restore(FStates[position]);
    // Set after Restore, so a restore that raises does not move the position, and before Form is
    // announced, so that observers asking CanUndo or Modified get the new answer.
    FPosition = position;
    Notify(TDesignChange::Form);
    KeepSelectionByName(selected);
}

// Names that the form no longer has are passed over. Unlike Select, this announces the selection
// even when it is the same, since the components behind the names may be new ones.
void TDesignModel::KeepSelectionByName(const std::vector<std::string>& names) {
    std::vector<Classes::TComponent*> selection;
    for (const std::string& name : names)
        if (Classes::TComponent* component = Form().FindComponent(name)) selection.push_back(component);
    FSelection = std::move(selection);
    Notify(TDesignChange::Selection);
}

void TDesignModel::Save() { SaveAs(FFile.Path()); }

void TDesignModel::SaveAs(const std::string& path) {
    // Written first: if that raises, the path and the saved mark stay as they were.
    FFile.Save(path);
    FFile.SetPath(path);
    FSavedPosition = FPosition;
    Notify(TDesignChange::Saved);
}

}  // namespace Designer
