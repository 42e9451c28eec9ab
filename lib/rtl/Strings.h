// A list of strings, each with an object beside it, as controls hold their items: the interface
// list boxes and combo boxes implement over their own storage, with the text form and the form
// file's `Strings = ( ... )` list shared by all.
#pragma once

#include <vector>

#include "rtl/Persistent.h"

namespace Classes {

/// An ordered list of strings with an object reference beside each; stored in form files as `Strings`.
class TStrings : public TPersistent {
    ZAQ_DECLARE_CLASS(TStrings)
public:
    ~TStrings() override;

    virtual int Count() const = 0;
    // Raise Sysutils::EListError for an index out of bounds.
    System::String Strings(int index) const { return Get(index); }
    void SetStrings(int index, const System::String& value) { Put(index, value); }
    System::TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, System::TObject* value) { PutObject(index, value); }

    // Where the string went: its index (a sorted list picks it).
    virtual int Add(const System::String& value);
    int AddObject(const System::String& value, System::TObject* object);
    void AddStrings(const std::vector<System::String>& values);
    virtual void Insert(int index, const System::String& value) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // The first index holding the string, compared without regard to ASCII case; -1 when none does.
    virtual int IndexOf(const System::String& value) const;

    // The strings one a line, each ended by a line break; setting splits at LF, CR LF or CR.
    System::String Text() const;
    void SetText(const System::String& value);

    // Changes between BeginUpdate and the last EndUpdate are told once, at the end.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

protected:
    virtual System::String Get(int index) const = 0;
    virtual System::TObject* GetObject(int /*index*/) const { return nullptr; }
    // By default replaces the string, keeping its object.
    virtual void Put(int index, const System::String& value);
    virtual void PutObject(int /*index*/, System::TObject* /*value*/) {}
    // Told when updating starts (true) and when it ends (false).
    virtual void SetUpdateState(bool /*updating*/) {}
    // Raises EListError unless 0 <= index < Count() (or <= Count() where inserting).
    void CheckIndex(int index, bool inserting = false) const;

private:
    void ReadStrings(const TFormValue& value);
    TFormValue WriteStrings() const;

    int FUpdateCount = 0;
};

}  // namespace Classes
