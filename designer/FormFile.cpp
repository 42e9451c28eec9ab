// Opening form files into design-state forms and writing them back as they came.
#include "FormFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "PlainIdentifier.h"
#include "rtl/BinaryForm.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/TextFormWriter.h"
#include "rtl/TypeInfo.h"
#include "rtl/TextCase.h"
#include "rtl/Writer.h"

namespace Designer {

namespace {

// Create uses this for both the component name and the caption of a new form.
const char* const NewFormName = "Form1";

// A form file's bytes, mapped rather than copied: a large form is read once, by the parser.
class TFormBytes {
public:
    explicit TFormBytes(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // The tests run left to right, so fstat never sees a failed descriptor. A directory or a
        // pipe opens but is turned away by S_ISREG. The descriptor is closed by hand because no
        // destructor runs for an object whose constructor throws.
        if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (fd >= 0) close(fd);
            throw Sysutils::EFOpenError("cannot open the form file " + path);
        }
        FSize = static_cast<std::size_t>(info.st_size);
        // mmap refuses a length of zero, so an empty file is kept as a null pointer with size 0
        // and left to the parser.
        void* mapped = FSize ? mmap(nullptr, FSize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : nullptr;
        // A mapping outlives its descriptor, and closing before the check covers the failure path
        // as well.
        close(fd);
        if (mapped == MAP_FAILED) throw Sysutils::EFOpenError("cannot read the form file " + path);
        FData = static_cast<const std::uint8_t*>(mapped);
    }
    ~TFormBytes() {
        if (FData) munmap(const_cast<std::uint8_t*>(FData), FSize);
    }
    // A copy would unmap the same pages a second time.
    TFormBytes(const TFormBytes&) = delete;
    TFormBytes& operator=(const TFormBytes&) = delete;

    const std::uint8_t* Data() const { return FData; }
    std::size_t Size() const { return FSize; }

private:
    const std::uint8_t* FData = nullptr;
    std::size_t FSize = 0;
};

// A null class counts as having no events, so SetAside then leaves that object's properties where
// they are.
bool IsMethod(System::TClass cls, const std::string& name) {
    const Typinfo::TPropInfo* prop = cls ? cls->FindProperty(name) : nullptr;
    return prop && prop->Type->Kind == Typinfo::TTypeKind::tkMethod;
}

// Where a property stands among the class's published ones; defined properties ("Glyph.Data")
// stand with the property they belong to, those of the object itself last.
std::size_t PublishedIndex(System::TClass cls, const std::string& name) {
    // "Glyph.Data" is looked up as "Glyph"; a name without a dot is taken whole, since substr
    // accepts npos as a length.
    const std::string first = name.substr(0, name.find('.'));
    const auto& all = cls->AllProperties();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->Name == first) return i;
    // One past the last index, so names the class does not publish sort behind those it does.
    return all.size();
}

// Goes down one level for each name, so an empty path gives the root itself, and one missing name
// gives null.
Classes::TFormObject* FindObject(Classes::TFormObject& root, const std::vector<std::string>& path) {
    Classes::TFormObject* object = &root;
    for (const std::string& name : path) {
        Classes::TFormObject* next = nullptr;
        for (Classes::TFormObject& child : object->Children)
            if (child.Name == name) next = &child;
        if (!next) return nullptr;
        object = next;
    }
    return object;
}

// Declared ahead because values hold property lists and property lists hold values, so the two
// comparisons call each other.
bool SameValue(const Classes::TFormValue& a, const Classes::TFormValue& b);

// Order counts: the same properties in another sequence are different. Lists of unequal length
// compare as different too.
bool SameProperties(const Classes::TFormProperties& a, const Classes::TFormProperties& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && SameValue(x.second, y.second);
    });
}

// Compares the fields of both values whatever their kind. Floats must match exactly, so a NaN
// differs even from itself and LeaveOutUnstated would keep it in the file.
bool SameValue(const Classes::TFormValue& a, const Classes::TFormValue& b) {
    const auto pa = a.Payload();
    const auto pb = b.Payload();
    return a.Kind == b.Kind && a.Int == b.Int && a.Float == b.Float && a.Text == b.Text &&
           a.SetMembers == b.SetMembers && std::equal(pa.begin(), pa.end(), pb.begin(), pb.end()) &&
           std::equal(a.List.begin(), a.List.end(), b.List.begin(), b.List.end(), SameValue) &&
           std::equal(a.Items.begin(), a.Items.end(), b.Items.begin(), b.Items.end(), SameProperties);
}

// The pointer leads into the object's own list, so it lasts only while that list is left alone.
const Classes::TFormValue* FindValue(const Classes::TFormObject& object, const std::string& name) {
    for (const auto& [propertyName, value] : object.Properties)
        if (propertyName == name) return &value;
    return nullptr;
}

const Classes::TFormObject* FindChild(const Classes::TFormObject& object, const std::string& name) {
    for (const Classes::TFormObject& child : object.Children)
        if (child.Name == name) return &child;
    return nullptr;
}

// The names from the form down to the component, as the form tree nests them.
std::vector<std::string> PathOf(const Classes::TComponent* component, const Classes::TComponent* root) {
    // Climbs from the component and inserts each name in front: a Button1 on Panel1 gives
    // {"Panel1", "Button1"}, and the root gives an empty path, just what FindObject expects.
    std::vector<std::string> path;
    for (; component && component != root; component = component->GetParentComponent())
        path.insert(path.begin(), component->Name());
    return path;
}

// Compares addresses and never looks into the component, so it can be asked about one that may
// already have been freed.
bool IsOwnedBy(const Classes::TComponent* component, const Classes::TComponent& root) {
    for (int i = 0; i < root.ComponentCount(); ++i)
        if (root.Components(i) == component) return true;
    return false;
}

// What of the file LeaveOutUnstated asks: which values it states, not what they hold.
Classes::TFormObject StatedNames(const Classes::TFormObject& object) {
    Classes::TFormObject names;
    names.ClassName = object.ClassName;
    names.Name = object.Name;
    // Each name is paired with an empty value, so pictures and other large data are not held for
    // as long as the file is open.
    for (const Classes::TFormProperty& property : object.Properties) names.Properties.emplace_back(property.first, Classes::TFormValue());
    for (const Classes::TFormObject& child : object.Children) names.Children.push_back(StatedNames(child));
    return names;
}

std::unique_ptr<Forms::TForm> NewDesignForm() {
    // The form has no owner, so the unique_ptr alone decides when it is freed.
    auto form = std::make_unique<Forms::TForm>(nullptr);
    form->SetDesigning(true);
    return form;
}

}  // namespace

TFormFile TFormFile::Open(const std::string& path, Forms::TForm* running) { return Read(path, running, false); }

// Until KeepStateBeforeChanges is called there is no state to compare with, and Tree falls back on
// KeepStated, which holds only for an unchanged form.
TFormFile TFormFile::OpenForDesign(const std::string& path) { return Read(path, nullptr, true); }

TFormFile TFormFile::Read(const std::string& path, Forms::TForm* running, bool deferStateBeforeChanges) {
    const TFormBytes bytes(path);
    Classes::TFormObject description = Classes::ParseForm(bytes.Data(), bytes.Size());
    TFormFile file;
    file.FPath = path;
    // The size is tested first, so the signature is not compared with bytes a shorter file lacks.
    // The result decides which syntax Bytes writes.
    file.FBinary = bytes.Size() >= 4 && std::equal(Classes::BinaryFormSignature.begin(),
                                                    Classes::BinaryFormSignature.end(), bytes.Data());
    // Taken before the description's class name is overwritten below; PutBack writes it back on
    // the root.
    file.FRootClassName = description.ClassName;
    if (!running) file.FOwnedForm = NewDesignForm();
    file.FForm = running ? running : file.FOwnedForm.get();
    description.ClassName = file.FForm->ClassName();
    // Has to come before ReadInto, which is handed the description by move and takes the events
    // out of it.
    file.FOriginal = std::make_unique<Classes::TFormObject>(StatedNames(description));
    std::vector<TReadEvents> aside;
    file.ReadInto(std::move(description), *file.FForm, aside);
    // The bindings wait until now because they are tied to component addresses, which exist only
    // once the form has been read.
    file.Attach(aside);
    // Components read into a design-state form are designed too.
    if (!running) file.FForm->SetDesigning(true);
    if (!deferStateBeforeChanges) file.KeepStateBeforeChanges();
    return file;
}

void TFormFile::KeepStateBeforeChanges() {
    // A created form has no original to compare with. A second call must not replace the first
    // state, or changes made in between would pass for values that were there from the start.
    if (!FOriginal || FBeforeChanges) return;
    FBeforeChanges = std::make_unique<Classes::TFormObject>(Classes::WriteComponentTree(FForm));
}

// FOriginal stays null here, so Tree leaves nothing out and a new form is written with every value
// the class library stores.
TFormFile TFormFile::Create(const std::string& path, int clientWidth, int clientHeight, bool binary) {
    TFormFile file;
    file.FPath = path;
    file.FBinary = binary;
    file.FOwnedForm = NewDesignForm();
    file.FForm = file.FOwnedForm.get();
    file.FRootClassName = file.FForm->ClassName();
    file.FForm->SetName(NewFormName);
    file.FForm->SetCaption(NewFormName);
    file.FForm->SetClientWidth(clientWidth);
    file.FForm->SetClientHeight(clientHeight);
    return file;
}

void TFormFile::ReadInto(Classes::TFormObject description, Forms::TForm& form, std::vector<TReadEvents>& aside) {
    // The root is read as the plain form class, whatever class the file names. The description is
    // a copy of the caller's, so Restore still finds the program's class name in its snapshot.
    description.ClassName = form.ClassName();
    SetAside(description, &form.ClassType(), {}, aside);
    Classes::ReadRootComponent(description, &form);
}

Classes::TFormObject TFormFile::Snapshot() const {
    // No value is dropped here, unlike in Tree, so a snapshot does not depend on what the file
    // stated.
    Classes::TFormObject tree = Classes::WriteComponentTree(FForm);
    PutBack(tree);
    return tree;
}

void TFormFile::Restore(const Classes::TFormObject& snapshot) {
    if (!FOwnedForm) throw Sysutils::EComponentError("a running form cannot be restored");
    // The new form is read completely before a member changes; if the reader raises, the new form
    // is freed and the old one stays in use.
    std::unique_ptr<Forms::TForm> form = NewDesignForm();
    std::vector<TReadEvents> aside;
    ReadInto(snapshot, *form, aside);
    form->SetDesigning(true);
    // These entries point at components of the form about to be freed. Attach fills the list again
    // from the new form. FOriginal and FBeforeChanges stay, so a value brought back to its first
    // state is again left out on writing.
    FEvents.clear();
    FRootClassName = snapshot.ClassName;
    // The assignment frees the old form, so FForm must be pointed at the new one before anything
    // uses it.
    FOwnedForm = std::move(form);
    FForm = FOwnedForm.get();
    Attach(aside);
}

std::string TFormFile::EventHandler(const Classes::TComponent& component, const std::string& event) const {
    for (const TEvents& events : FEvents) {
        if (events.Component != &component) continue;
        // The event's name is matched without regard to case, so "onclick" finds "OnClick".
        for (const Classes::TFormProperty& binding : events.Properties)
            if (Sysutils::SameText(binding.first, event)) return binding.second.Text;
    }
    return {};
}

void TFormFile::SetRootClassName(const std::string& name) {
    CheckPlainIdentifier(name, "--form-class:");
    FRootClassName = name;
}

void TFormFile::SetEvent(Classes::TComponent& component, const std::string& event, const std::string& handler) {
    // Gives the place for messages: "Form1.Button1.OnClick" for a component, "Form1.OnClick" for
    // the form itself.
    const std::string where = FForm->Name() + (&component == FForm ? "" : "." + component.Name()) + "." + event;
    const Typinfo::TPropInfo* prop = Classes::FindPropertyByName(&component, event);
    if (!prop || prop->Type->Kind != Typinfo::TTypeKind::tkMethod)
        throw Sysutils::EReadError("Error setting " + where + ": " + event + " is no event of " + component.ClassName());
    const bool unbinding = handler.empty() || handler == "nil";
    if (!unbinding) CheckPlainIdentifier(handler, "Error setting " + where + ": the handler");
    // Reached only after the checks, so a refused call leaves the old binding alone and adds no
    // empty entry.
    Classes::TFormProperties& bindings = EventsOf(component).Properties;
    // The old binding goes first, so that binding again replaces it. The published name is used
    // from here on, not the caller's spelling.
    std::erase_if(bindings, [&](const Classes::TFormProperty& binding) { return binding.first == prop->Name; });
    if (!unbinding) bindings.emplace_back(prop->Name, Classes::TFormValue::MakeIdent(handler));
}

void TFormFile::ForgetEvents(const Classes::TComponent& component) {
    // Entries are found by address; one left behind could be taken for that of a later component
    // placed at the same address.
    std::erase_if(FEvents, [&](const TEvents& events) { return events.Component == &component; });
}

TFormFile::TEvents& TFormFile::EventsOf(const Classes::TComponent& component) {
    for (TEvents& events : FEvents)
        if (events.Component == &component) return events;
    // The reference is good only until another entry is added, since the vector may then move its
    // elements.
    return FEvents.emplace_back(TEvents{&component, {}});
}

// The handlers live in the form's own class, which the designer does not have.
void TFormFile::SetAside(Classes::TFormObject& object, System::TClass cls, std::vector<std::string> path,
                         std::vector<TReadEvents>& aside) {
    // Copies the path, which the loop below goes on to change for the children.
    TReadEvents events{path, {}};
    std::erase_if(object.Properties, [&](Classes::TFormProperty& property) {
        // A property is moved from only when the answer is true and it is erased, so those that
        // stay are untouched.
        if (!IsMethod(cls, property.first)) return false;
        events.Properties.push_back(std::move(property));
        return true;
    });
    if (!events.Properties.empty()) aside.push_back(std::move(events));
    for (Classes::TFormObject& child : object.Children) {
        path.push_back(child.Name);
        SetAside(child, Classes::GetClass(child.ClassName), path, aside);
        path.pop_back();
    }
}

// Every component of a form file is owned by its root, so its name finds it wherever it is nested.
void TFormFile::Attach(std::vector<TReadEvents>& aside) {
    for (TReadEvents& events : aside) {
        // An empty path means the form. A component that is not found loses its bindings.
        const Classes::TComponent* component =
            events.ObjectPath.empty() ? FForm : FForm->FindComponent(events.ObjectPath.back());
        if (component) FEvents.push_back({component, std::move(events.Properties)});
    }
}

void TFormFile::PutBack(Classes::TFormObject& root) const {
    for (const TEvents& events : FEvents) {
        const bool isRoot = events.Component == FForm;
        // Must come before PathOf, which follows the pointer.
        if (!isRoot && !IsOwnedBy(events.Component, *FForm)) continue;  // deleted
        Classes::TFormObject* object = FindObject(root, PathOf(events.Component, FForm));
        if (!object) continue;
        const System::TClass cls = &events.Component->ClassType();
        for (const Classes::TFormProperty& event : events.Properties) {
            // The event goes in front of the first property published after it: with properties at
            // 2, 5 and 9, an event at 7 lands between 5 and 9.
            const std::size_t index = PublishedIndex(cls, event.first);
            auto at = object->Properties.begin();
            while (at != object->Properties.end() && PublishedIndex(cls, at->first) <= index) ++at;
            object->Properties.insert(at, event);
        }
    }
    root.ClassName = FRootClassName;
}

// A value the changes left as it was stays out when the file left it out (reading gives it the
// same); the others are written as the class library writes them.
void TFormFile::LeaveOutUnstated(Classes::TFormObject& written, const Classes::TFormObject& before,
                                 const Classes::TFormObject& original) {
    // Dropped only if unchanged and unstated. With Left at 8 on reading and absent from the file,
    // 8 stays out but 20 is written; a Left the file stated is written either way.
    std::erase_if(written.Properties, [&](const Classes::TFormProperty& property) {
        const Classes::TFormValue* old = FindValue(before, property.first);
        return old && SameValue(*old, property.second) && !FindValue(original, property.first);
    });
    for (Classes::TFormObject& child : written.Children) {
        const Classes::TFormObject* oldChild = FindChild(before, child.Name);
        const Classes::TFormObject* storedChild = FindChild(original, child.Name);
        // A component that is new or renamed has no counterpart and keeps all its values, as does
        // an unnamed one, which could not be matched reliably.
        if (oldChild && storedChild && !child.Name.empty()) LeaveOutUnstated(child, *oldChild, *storedChild);
    }
}

// LeaveOutUnstated for a form unchanged since it was read.
void TFormFile::KeepStated(Classes::TFormObject& written, const Classes::TFormObject& original) {
    // Needs no comparison of values, so the form does not have to be written out a second time for
    // it.
    std::erase_if(written.Properties,
                  [&](const Classes::TFormProperty& property) { return !FindValue(original, property.first); });
    for (Classes::TFormObject& child : written.Children)
        if (const Classes::TFormObject* stored = FindChild(original, child.Name); stored && !child.Name.empty())
            KeepStated(child, *stored);
}

Classes::TFormObject TFormFile::Tree() const {
    Classes::TFormObject tree = Classes::WriteComponentTree(FForm);
    // Deferred and still unchanged, the form is as it was read: every value is as before.
    if (FOriginal && FBeforeChanges) LeaveOutUnstated(tree, *FBeforeChanges, *FOriginal);
    else if (FOriginal) KeepStated(tree, *FOriginal);
    // Comes last, so the leaving out above cannot remove a binding.
    PutBack(tree);
    return tree;
}

std::vector<std::uint8_t> TFormFile::Bytes() const {
    const Classes::TFormObject tree = Tree();
    if (FBinary) return Classes::WriteBinaryForm(tree);
    const std::string text = Classes::WriteTextForm(tree);
    return {text.begin(), text.end()};
}

void TFormFile::Save(const std::string& path) const {
    // Built before the disk is touched, so an error in writing the tree leaves no temporary file.
    const std::vector<std::uint8_t> bytes = Bytes();
    // Being in the same directory keeps both names on one file system, which rename requires.
    const std::string temporary = path + ".zaqdesigner-new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) throw Sysutils::EFOpenError("cannot create " + temporary + " to write " + path);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out a full disk here, where it can be raised; the destructor would close
        // the file without a word. An earlier failed write shows here as well. The block then
        // closes the file before it is renamed.
        if (!file.flush()) {
            std::remove(temporary.c_str());
            throw Sysutils::EWriteError("cannot write " + path);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw Sysutils::EWriteError("cannot replace " + path);
    }
}

}  // namespace Designer
