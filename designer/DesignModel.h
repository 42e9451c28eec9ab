// The one model of a form being edited, which the designer's window and its parts share: the form
// file, the selection, observers told of every change, and a history of the form's states that
// undo and redo step through, with the mark of changes not yet saved.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FormFile.h"
#include "rtl/FormNode.h"
#include "rtl/Rect.h"
#include "vcl/controls/Control.h"

namespace Designer {

// What changed; observers ask the model for the rest. Replacing: the form is about to be read
// again (undo, redo, a failed change taken back), and its components freed: let go of them now.
// Form: it was read again, and holds new components.
enum class TDesignChange { Selection, Bounds, Property, Components, Replacing, Form, Saved };

using TControlBounds = std::vector<std::pair<Controls::TControl*, Types::TRect>>;

class TDesignModel {
public:
    using TObserver = std::function<void(TDesignChange)>;

    explicit TDesignModel(TFormFile file);
    TDesignModel(const TDesignModel&) = delete;
    TDesignModel& operator=(const TDesignModel&) = delete;

    TFormFile& File() { return FFile; }
    const TFormFile& File() const { return FFile; }
    Forms::TForm& Form() const { return FFile.Form(); }

    // Observers, told after each change in the order they came; Observe answers the key to stop.
    int Observe(TObserver observer);
    void StopObserving(int key);

    // The selected components of the form, in the order they were chosen; never the form itself.
    const std::vector<Classes::TComponent*>& Selection() const { return FSelection; }
    std::vector<Controls::TControl*> SelectedControls() const;
    bool IsSelected(const Classes::TComponent* component) const;
    void Select(std::vector<Classes::TComponent*> components);
    void ToggleSelected(Classes::TComponent* component);
    // The component of that name, the form's own name the form; null when there is none.
    Classes::TComponent* FindComponent(const std::string& name) const;

    // Each change below is one step of the history, and on an error raises with nothing applied.
    void SetBounds(const TControlBounds& bounds);
    // A gesture (a drag) moves controls many times and is one step when it ends.
    void MoveLive(Controls::TControl& control, const Types::TRect& bounds);
    void EndGesture();
    // A published property from text in the form reader's grammar, as `--set` takes it; an event
    // takes the name of its handler. Answers what the component did not keep as given.
    std::vector<std::string> SetProperty(Classes::TComponent& component, const std::string& path,
                                         const std::string& text);
    std::string EventHandler(const Classes::TComponent& component, const std::string& event) const;
    // A new component of the class at the bounds, or at its default size with its top-left at the
    // point, or without either in the first free spot; it becomes the selection.
    Classes::TComponent& Place(const std::string& className, const Types::TRect* bounds, const Types::TPoint* at);
    // The selected components and those they hold.
    void DeleteSelection();
    // The selected components' text in the form file's syntax, one object after another.
    std::string SelectionText() const;
    // Components given as form text (a copy's text, or a text editor's): read as a form file is,
    // renamed where a name is taken, and selected. Raises the reader's error for a bad text.
    void Paste(const std::string& text);
    // The controls' TabOrder as listed, first 0.
    void SetTabOrder(const std::vector<Controls::TControl*>& order);

    bool CanUndo() const { return FPosition > 0; }
    bool CanRedo() const { return FPosition + 1 < FStates.size(); }
    void Undo();
    void Redo();
    // Changed since it was opened or last saved.
    bool Modified() const { return FPosition != FSavedPosition; }
    // Writes the form where it came from (or to `path`), in its syntax, as `edit` writes it.
    void Save();
    void SaveAs(const std::string& path);

private:
    // Runs the change as one step; when it raises, whatever it did is taken back.
    void Change(TDesignChange kind, const std::function<void()>& change);
    void Commit(TDesignChange kind);
    void KeepOpenedState();
    std::size_t HistoryBytes() const;
    void DropOldestState();
    void GoTo(std::size_t position);
    void Notify(TDesignChange kind);
    void KeepSelectionByName(const std::vector<std::string>& names);

    TFormFile FFile;
    std::vector<Classes::TComponent*> FSelection;
    std::vector<std::pair<int, TObserver>> FObservers;
    int FNextObserverKey = 1;
    // The form's states, first as it was opened (none before the first change); the form is in
    // the one at FPosition.
    std::vector<Classes::TFormObject> FStates;
    // What each state keeps in memory, by the same index.
    std::vector<std::size_t> FStateBytes;
    std::size_t FPosition = 0;
    // Where the file on disk stands in the history; none once that state is dropped.
    std::size_t FSavedPosition = 0;
};

}  // namespace Designer
