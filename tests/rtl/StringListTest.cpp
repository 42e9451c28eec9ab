// String lists: sorted insertion, batched change notices, text lines, and the `Strings` list a
// form file stores them as, with a bad list refused whole.
#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/FormNode.h"
#include "rtl/Persistent.h"
#include "rtl/StringList.h"

namespace {

using Classes::TFormValue;
using Classes::TStringList;

// Drives TStringList with two small helpers in place of its collaborators: one counts change
// notices, the other runs the reading and writing callbacks of a defined property on the spot.
// Each test builds its own list, so nothing carries over between them. In the storage test one
// DefineProperties call both loads and saves, so the captured value shows the list as it stands
// after loading.
class TChangeCount : public System::TObject {
public:
    void Changed(System::TObject*) { ++Count; }
    int Count = 0;
};

// Plays the reader and the writer for the defined `Strings` property.
struct TStringsFiler : Classes::TFiler {
    void DefineBinaryProperty(const System::String&, const BinaryReader&, const BinaryWriter&, bool) override {}
    void DefineProperty(const System::String& name, const ValueReader& read, const ValueWriter& write,
                        bool hasData) override {
        Name = name;
        // Reading comes before writing, so Written holds what was just loaded. When read throws,
        // Name is already set but Written keeps the value of the earlier call.
        if (ToRead) read(*ToRead);
        if (hasData) Written = write();
    }
    // Not owned: the value must outlive the DefineProperties call. Null skips reading.
    const TFormValue* ToRead = nullptr;
    System::String Name;
    TFormValue Written;
};

TFormValue StringList(std::initializer_list<const char*> items) {
    TFormValue list;
    list.Kind = Classes::TFormValueKind::List;
    for (const char* item : items) list.List.push_back(TFormValue::MakeString(item));
    return list;
}

TEST(StringList, ASortedListPlacesEachStringWithoutRegardToCaseAndRefusesPositions) {
    TStringList list;
    list.SetSorted(true);
    // "banana" first lands at index 1, behind "Apple"; adding "apple2" then pushes it to 2, where
    // IndexOf finds it below.
    for (const char* s : {"pear", "Apple", "banana", "apple2"}) list.Add(s);
    EXPECT_EQ(list.Text(), "Apple\napple2\nbanana\npear\n");
    EXPECT_EQ(list.IndexOf("BANANA"), 2);
    EXPECT_EQ(list.IndexOf("cherry"), -1);
    EXPECT_THROW(list.Insert(0, "x"), Sysutils::EListError);
    EXPECT_THROW(list.Strings(4), Sysutils::EListError);
    EXPECT_THROW(list.Delete(-1), Sysutils::EListError);
}

TEST(StringList, ChangesInsideAnUpdateAreToldOnceAtTheEnd) {
    TStringList list;
    TChangeCount changes;
    list.OnChange = System::TNotifyEvent(&changes, &TChangeCount::Changed);
    list.Add("a");
    EXPECT_EQ(changes.Count, 1);
    list.BeginUpdate();
    list.Add("b");
    list.Delete(0);
    // CR LF, a lone CR and a lone LF each end one line, and the unterminated "four" still counts,
    // which gives the four strings expected below.
    list.SetText("one\r\ntwo\rthree\nfour");
    EXPECT_EQ(changes.Count, 1);
    list.EndUpdate();
    EXPECT_EQ(changes.Count, 2);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(2), "three");
}

TEST(StringList, TheStoredListReadsBackAndABadOneChangesNothing) {
    TStringList list;
    list.SetText("kept\n");
    TStringsFiler filer;
    const TFormValue good = StringList({"x", "it's", ""});
    filer.ToRead = &good;
    list.DefineProperties(filer);
    EXPECT_EQ(filer.Name, "Strings");
    EXPECT_EQ(list.Text(), "x\nit's\n\n");
    ASSERT_EQ(filer.Written.List.size(), 3u);
    EXPECT_EQ(filer.Written.List[1].Text, "it's");

    TFormValue bad = StringList({"y", "z"});
    // The wrong item comes last, after two good strings, so a list filled item by item would
    // already hold "y" and "z" when the error is thrown.
    bad.List.push_back(TFormValue::MakeInteger(3));
    filer.ToRead = &bad;
    EXPECT_THROW(list.DefineProperties(filer), Sysutils::EReadError);
    EXPECT_EQ(list.Text(), "x\nit's\n\n");
}

}  // namespace
