// A form file as the designer opens it: read into a plain design-state form whatever form class
// its root names, and written back in the syntax it came in, with the root's class name and the
// event bindings, which the designer keeps by handler name since it has no class of the program. What
// the changes left alone is written as the class library writes it (pictures in the bytes they were
// read from), and values the file left out stay out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/FormNode.h"
#include "vcl/forms/Form.h"

namespace Designer {

class TFormFile {
public:
    // Raises EFOpenError when the file cannot be read and the reader's errors for a broken form.
    // Read into a new design-state form, or in run state into a form someone else owns.
    static TFormFile Open(const std::string& path, Forms::TForm* running = nullptr);
    // The same for a designer that tells KeepStateBeforeChanges before its first change, so that
    // opening a large form writes nothing of it yet.
    static TFormFile OpenForDesign(const std::string& path);
    // What the values untouched are compared with when written: the form as read. Called before
    // the first change by those who open for design; again, it does nothing.
    void KeepStateBeforeChanges();
    // A new form of that client size, to be written as text to `path` (binary when asked).
    static TFormFile Create(const std::string& path, int clientWidth, int clientHeight, bool binary);

    Forms::TForm& Form() const { return *FForm; }
    bool Binary() const { return FBinary; }
    const std::string& Path() const { return FPath; }
    // Where Save writes from now on (a new form saved under a name).
    void SetPath(const std::string& path) { FPath = path; }

    // The class the root is written with (the program's form class, "TMainForm").
    const std::string& RootClassName() const { return FRootClassName; }
    // Raises EConvertError unless the name is a plain identifier.
    void SetRootClassName(const std::string& name);
    // Binds the component's event (OnClick) to the handler of that name in the program's form
    // class; "nil" or an empty name unbinds it. Raises EConvertError for a name that is no plain
    // identifier and EReadError for a property that is no event of the component.
    void SetEvent(Classes::TComponent& component, const std::string& event, const std::string& handler);
    // Drops the bindings of a component about to be freed.
    void ForgetEvents(const Classes::TComponent& component);
    // The name of the handler the component's event is bound to; empty when it is unbound.
    std::string EventHandler(const Classes::TComponent& component, const std::string& event) const;

    // Everything the form now holds, every stored value written out, with the root's class and
    // the event bindings: what Restore needs to bring this state back exactly.
    Classes::TFormObject Snapshot() const;
    // Replaces the design-state form by a new one read from a snapshot; the old form and the
    // components on it are freed. Raises the reader's errors with the form left as it was.
    void Restore(const Classes::TFormObject& snapshot);

    // The form as it now is, as a form tree with the root's class and the event bindings.
    Classes::TFormObject Tree() const;
    // The form as it now is, in the file's syntax.
    std::vector<std::uint8_t> Bytes() const;
    // Writes the bytes through a file beside the target renamed over it, so that a failure
    // leaves the old file whole. Raises EFOpenError or EWriteError naming the file.
    void Save(const std::string& path) const;

private:
    // Event bindings of one component, found again by the name it has when the form is written.
    struct TEvents {
        const Classes::TComponent* Component;
        Classes::TFormProperties Properties;
    };
    // Bindings set aside while reading, before their components exist.
    struct TReadEvents {
        std::vector<std::string> ObjectPath;
        Classes::TFormProperties Properties;
    };

    TFormFile() = default;
    static TFormFile Read(const std::string& path, Forms::TForm* running, bool deferStateBeforeChanges);
    // Reads the description into the form, the events set aside and bound by handler name.
    void ReadInto(Classes::TFormObject description, Forms::TForm& form, std::vector<TReadEvents>& aside);
    void SetAside(Classes::TFormObject& object, System::TClass cls, std::vector<std::string> path,
                  std::vector<TReadEvents>& aside);
    void Attach(std::vector<TReadEvents>& aside);
    TEvents& EventsOf(const Classes::TComponent& component);
    void PutBack(Classes::TFormObject& root) const;
    static void KeepStated(Classes::TFormObject& written, const Classes::TFormObject& original);
    static void LeaveOutUnstated(Classes::TFormObject& written, const Classes::TFormObject& before,
                                 const Classes::TFormObject& original);

    std::string FPath;
    bool FBinary = false;
    std::string FRootClassName;
    std::vector<TEvents> FEvents;
    // The file as read, and the form as written right after reading it, before any change.
    std::unique_ptr<Classes::TFormObject> FOriginal;
    std::unique_ptr<Classes::TFormObject> FBeforeChanges;
    std::unique_ptr<Forms::TForm> FOwnedForm;
    Forms::TForm* FForm = nullptr;
};

}  // namespace Designer
