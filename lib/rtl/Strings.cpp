// Lists of strings.
#include "rtl/Strings.h"

#include "rtl/Exception.h"
#include "rtl/TextCase.h"

namespace Classes {

ZAQ_IMPLEMENT_CLASS(TStrings, TPersistent, "Classes", nullptr)

TStrings::~TStrings() = default;

void TStrings::CheckIndex(int index, bool inserting) const {
    const int limit = inserting ? Count() + 1 : Count();
    if (index < 0 || index >= limit) throw Sysutils::EListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TStrings::Add(const System::String& value) {
    const int index = Count();
    Insert(index, value);
    return index;
}

int TStrings::AddObject(const System::String& value, System::TObject* object) {
    const int index = Add(value);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const std::vector<System::String>& values) {
    BeginUpdate();
    try {
        for (const System::String& value : values) Add(value);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Put(int index, const System::String& value) {
    System::TObject* object = GetObject(index);
    BeginUpdate();
    Delete(index);
    Insert(index, value);
    PutObject(index, object);
    EndUpdate();
}

int TStrings::IndexOf(const System::String& value) const {
    for (int i = 0; i < Count(); ++i)
        if (Sysutils::SameText(Get(i), value)) return i;
    return -1;
}

System::String TStrings::Text() const {
    System::String text;
    for (int i = 0; i < Count(); ++i) text += Get(i) + "\n";
    return text;
}

void TStrings::SetText(const System::String& value) {
    std::vector<System::String> lines;
    std::size_t start = 0;
    while (start < value.size()) {
        const std::size_t end = value.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(value.substr(start));
            break;
        }
        lines.push_back(value.substr(start, end - start));
        start = end + (value.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    BeginUpdate();
    Clear();
    EndUpdate();
    AddStrings(lines);
}

void TStrings::BeginUpdate() {
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* source) {
    const auto* strings = dynamic_cast<const TStrings*>(source);
    if (!strings) {
        TPersistent::Assign(source);
        return;
    }
    if (strings == this) return;
    std::vector<std::pair<System::String, System::TObject*>> copy;
    copy.reserve(static_cast<std::size_t>(strings->Count()));
    for (int i = 0; i < strings->Count(); ++i) copy.emplace_back(strings->Get(i), strings->GetObject(i));
    BeginUpdate();
    try {
        Clear();
        for (const auto& [text, object] : copy) AddObject(text, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::DefineProperties(TFiler& filer) {
    filer.DefineProperty(
        "Strings", [this](const TFormValue& value) { ReadStrings(value); }, [this] { return WriteStrings(); },
        Count() > 0);
}

// Every item is checked before the list changes, so a bad list leaves the strings as they were.
void TStrings::ReadStrings(const TFormValue& value) {
    if (value.Kind != TFormValueKind::List) throw Sysutils::EReadError("a list of strings expected");
    std::vector<System::String> lines;
    lines.reserve(value.List.size());
    for (std::size_t i = 0; i < value.List.size(); ++i) {
        const TFormValue& item = value.List[i];
        if (item.Kind != TFormValueKind::String)
            throw Sysutils::EReadError("item " + std::to_string(i) + " of the list is not a string" + item.Position.Describe());
        lines.push_back(item.Text);
    }
    BeginUpdate();
    try {
        Clear();
        AddStrings(lines);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TFormValue TStrings::WriteStrings() const {
    TFormValue list;
    list.Kind = TFormValueKind::List;
    list.List.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) list.List.push_back(TFormValue::MakeString(Get(i)));
    return list;
}

}  // namespace Classes
