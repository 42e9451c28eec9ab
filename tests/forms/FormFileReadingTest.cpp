// Reading a form file from a path at run time into a program's form: its components land in the
// published fields, its events bind to the form's handlers, and each broken file raises the error
// the call documents, naming the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rtl/BinaryForm.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/TypeInfo.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Image.h"

namespace {

// Ring starts as null and is set only by reading a form file, so a non-null value proves the field
// was bound. Clicks counts the calls that arrive through the event.
class TFileForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TFileForm)
public:
    using Forms::TForm::TForm;
    Extctrls::TImage* Ring = nullptr;
    int Clicks = 0;
    void RingClick(System::TObject*) { ++Clicks; }
};

// Makes the field and the handler known by name to the reader. The strings must match the object
// name and the OnClick value in the form text, because binding goes by these names alone.
void PublishFileForm(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TFileForm> p(meta);
    p.Field("Ring", &TFileForm::Ring);
    p.Handler("RingClick", &TFileForm::RingClick);
}

ZAQ_IMPLEMENT_CREATABLE(TFileForm, Forms::TForm, "Tests", PublishFileForm)

const std::string GoodForm =
    "object FileForm: TFileForm\n  Caption = 'From a file'\n"
    "  object Ring: TImage\n    Left = 4\n    Width = 30\n    Stretch = True\n    OnClick = RingClick\n  end\nend\n";

// Keeps a form file on disk for as long as the object lives. The process number in the name keeps
// test runs in parallel from overwriting each other's files.
struct TFormFileOnDisk {
    explicit TFormFileOnDisk(const std::string& text, const std::string& name = "form.dfm")
        : Path(::testing::TempDir() + std::to_string(getpid()) + "_" + name) {
        // Binary mode writes the bytes unchanged, which the binary form needs; the unnamed stream
        // closes the file before the constructor returns.
        std::ofstream(Path, std::ios::binary) << text;
    }
    ~TFormFileOnDisk() { std::remove(Path.c_str()); }
    const std::string Path;
};

// Holds the checks shared by both formats, so a text file and a binary file must give the same
// form.
void ExpectRead(const std::string& path) {
    TFileForm form(nullptr);
    Classes::ReadComponentResFile(path, &form);
    EXPECT_EQ(form.Caption(), "From a file");
    // Leaves this function when the field was not filled, since the lines below go through the
    // pointer.
    ASSERT_NE(form.Ring, nullptr);
    EXPECT_EQ(form.Ring->Width(), 30);
    EXPECT_TRUE(form.Ring->Stretch());
    form.Ring->Click();
    EXPECT_EQ(form.Clicks, 1) << "OnClick bound to the form's handler by name";
    // The loading state must have ended by the time the read returns, for the child component as
    // well as the form.
    EXPECT_FALSE(form.Ring->ComponentState().Contains(Classes::csLoading));
}

}  // namespace

TEST(FormFileReading, ATextOrBinaryFileFillsTheFieldsAndBindsTheHandlers) {
    const TFormFileOnDisk text(GoodForm);
    ExpectRead(text.Path);
    // The binary bytes are made from the same text, so both files describe the same components.
    const std::vector<std::uint8_t> bytes = Classes::WriteBinaryForm(Classes::ParseTextForm(GoodForm));
    // Building the string from a range keeps zero bytes, where a C string would stop at the first.
    const TFormFileOnDisk binary(std::string(bytes.begin(), bytes.end()), "form.bin");
    ExpectRead(binary.Path);
}

TEST(FormFileReading, EachBrokenFileRaisesItsDocumentedErrorNamingTheFile) {
    enum class TKind { FOpen, Read, ClassNotFound };
    const struct {
        const char* Name;
        std::string Text;  // empty: no file at all
        TKind Kind;
        const char* Message;  // must appear in the error's message
    } cases[] = {
        {"missing", "", TKind::FOpen, "Cannot open file"},
        {"cut short", "object FileForm: TFileForm\n  Caption = 'x'\n", TKind::Read, "line"},
        {"another form's file", "object Other: TOtherForm\nend\n", TKind::Read, "is not the root's class TFileForm"},
        {"unknown class", "object FileForm: TFileForm\n  object X: TNoSuchThing\n  end\nend\n", TKind::ClassNotFound,
         "TNoSuchThing"},
        {"unknown handler", "object FileForm: TFileForm\n  object Ring: TImage\n    OnClick = Elsewhere\n  end\nend\n",
         TKind::Read, "method Elsewhere not found in TFileForm"},
        {"bad value", "object FileForm: TFileForm\n  object Ring: TImage\n    Stretch = Maybe\n  end\nend\n", TKind::Read,
         "Ring.Stretch"},
    };
    for (const auto& c : cases) {
        const TFormFileOnDisk file(c.Text);
        // The constructor has already created an empty file, so it is deleted to get a path with
        // nothing there. The destructor's second removal then fails without effect, as its result
        // is ignored.
        if (c.Text.empty()) std::remove(file.Path.c_str());
        // A new form for each row, so components left by a read that failed halfway cannot affect
        // the next.
        TFileForm form(nullptr);
        try {
            Classes::ReadComponentResFile(file.Path, &form);
            ADD_FAILURE() << c.Name << ": read without an error";
        } catch (const Sysutils::EClassNotFound& e) {
            EXPECT_EQ(c.Kind, TKind::ClassNotFound) << c.Name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Name << ": " << e.what();
        } catch (const Sysutils::EReadError& e) {
            EXPECT_EQ(c.Kind, TKind::Read) << c.Name << ": " << e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // requires the message to begin with the path and a colon.
            EXPECT_EQ(std::string(e.what()).rfind(file.Path + ": ", 0), 0u) << c.Name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Name << ": " << e.what();
        } catch (const Sysutils::EFOpenError& e) {
            EXPECT_EQ(c.Kind, TKind::FOpen) << c.Name << ": " << e.what();
            // Here the path may stand anywhere in the message, unlike in a read error, where it
            // comes first.
            EXPECT_NE(std::string(e.what()).find(file.Path), std::string::npos) << c.Name << ": " << e.what();
        }
    }
}
