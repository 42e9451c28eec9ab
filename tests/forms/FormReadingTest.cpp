// Creating forms from their linked descriptions: the order of property setting, Loaded and
// OnCreate, the form settings a description may hold, and the standard classes inside it.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "formats/BombInputs.h"
#include "forms/FormFixture.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/Resources.h"
#include "rtl/Writer.h"
#include "rtl/TypeInfo.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/graphics/ImageAllocator.h"
#include "vcl/graphics/PixelBudget.h"

namespace {

// Creates forms from text descriptions registered as resources, or parsed on the spot, and checks
// what arrives and what is left when reading fails. Setters, Loaded overrides and event handlers
// of the test classes append lines to the shared Events list, so one comparison shows both which
// calls ran and in what order. The fixture clears that list before a test and frees the form held
// in ReadingForm after it. The later tests read into a local form instead, so that they can count
// its components after an error.
std::vector<std::string> Events;

// Supplies the " loading" suffix of the event lines, by which a test tells a call made during
// reading from one made afterwards.
bool Loading(const Classes::TComponent* c) { return c->ComponentState().Contains(Classes::csLoading); }

// A control that notes when its property is set and when it has loaded.
class TProbe : public Controls::TGraphicControl {
    ZAQ_DECLARE_CLASS(TProbe)
public:
    using Controls::TGraphicControl::TGraphicControl;
    int Value() const { return FValue; }
    // A value whose setting finds no memory, as a large picture's decoding may not.
    static constexpr int ValueWithoutMemory = 9999;
    // Throws before storing or noting anything, so a failed set leaves both FValue and Events as
    // they were.
    void SetValue(int value) {
        if (value == ValueWithoutMemory) throw std::bad_alloc();
        FValue = value;
        Events.push_back(Name() + ".Value" + (Loading(this) ? " loading" : ""));
    }
    // Notes the event before the inherited call. The expected line is "Probe1.Loaded loading", so
    // the flag is still set here, and it must be gone once CreateForm returns.
    void Loaded() override {
        Events.push_back(Name() + ".Loaded" + (Loading(this) ? " loading" : ""));
        Controls::TGraphicControl::Loaded();
    }

private:
    int FValue = 0;
};

// Makes the properties reachable by the names a description uses. Value goes through SetValue,
// which is why reading "Value = 5" leaves a line in Events.
void PublishProbe(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TProbe> p(meta);
    for (const char* name : {"Action", "Caption", "Hint"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("Value", Typinfo::IntegerType(), &TProbe::Value, &TProbe::SetValue);
}

ZAQ_IMPLEMENT_CREATABLE(TProbe, Controls::TGraphicControl, "Tests", PublishProbe)

class TReadingForm;
// Handed to CreateForm as the variable to fill. TReadingForm::Loaded compares it with this, to
// show that the variable is already set at that point.
TReadingForm* ReadingForm = nullptr;

class TReadingForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TReadingForm)
public:
    using Forms::TForm::TForm;
    // Filled by the reader through the published field of the same name, and null until then. The
    // name and class must agree with the object in the description.
    TProbe* Probe1 = nullptr;
    Extctrls::TShape* Shape1 = nullptr;

    // The suffixes record two facts: the form itself is the sender, and its component fields are
    // already filled when OnCreate runs.
    void FormCreate(System::TObject* sender) {
        Events.push_back(std::string("OnCreate") + (sender == this ? " self" : "") + (Probe1 ? " probe" : ""));
    }
    void ActionExecute(System::TObject*) { Events.push_back("Execute"); }
    // Takes the mark count before the inherited call, so that it holds only what reading caused
    // and not what finishing the load marks.
    void Loaded() override {
        Events.push_back(std::string("Form.Loaded") + (ReadingForm == this ? " stored" : ""));
        MarksWhileReading = InvalidMarks;
        Forms::TForm::Loaded();
    }

    int InvalidMarks = 0;
    // Starts at -1 so that a Loaded that did not run cannot pass for the expected count of 0.
    int MarksWhileReading = -1;

protected:
    // Counts and then passes the rectangle on, so the pending rectangles of the form stay real and
    // can be checked too.
    void MarkInvalid(const Types::TRect& rect) override {
        ++InvalidMarks;
        Forms::TForm::MarkInvalid(rect);
    }
};

// These strings are what the description refers to: object names for the fields, and the values of
// OnCreate and OnExecute for the handlers.
void PublishReadingForm(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TReadingForm> p(meta);
    p.Field("Probe1", &TReadingForm::Probe1);
    p.Field("Shape1", &TReadingForm::Shape1);
    p.Handler("FormCreate", &TReadingForm::FormCreate);
    p.Handler("ActionExecute", &TReadingForm::ActionExecute);
}

ZAQ_IMPLEMENT_CREATABLE(TReadingForm, Forms::TForm, "Tests", PublishReadingForm)

// The settings of a real form file's window, with a few children.
const char ReadingFormText[] = R"(object ReadingForm: TReadingForm
  Left = 229
  Top = 114
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Reading Demo'
  ClientHeight = 120
  ClientWidth = 160
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 20
    Height = 20
    Align = alClient
  end
  object Probe1: TProbe
    Action = Action1
    Caption = 'Probe'
    Value = 5
  end
  object Shape1: TShape
    Left = 40
    Top = 30
    Width = 50
    Height = 40
    Brush.Color = clYellow
    Shape = stEllipse
  end
  object ActionList1: TActionList
    object Action1: TAction
      Caption = 'Act'
      Hint = 'From the action'
      OnExecute = ActionExecute
    end
  end
end
)";

const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// The resource is named after the class in upper case. The end pointer comes from strlen, so the
// closing null is not part of the data, and the array is static, so both pointers stay valid.
Classes::TResourceRegistration ReadingFormResource("DFM", "TREADINGFORM", Bytes(ReadingFormText),
                                                   Bytes(ReadingFormText) + std::strlen(ReadingFormText));

// A form whose description names a class nobody registered.
class TBrokenForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TBrokenForm)
public:
    using Forms::TForm::TForm;
};

// The null publisher means that the class publishes nothing of its own; the Caption in its
// description is inherited.
ZAQ_IMPLEMENT_CREATABLE(TBrokenForm, Forms::TForm, "Tests", nullptr)

const char BrokenFormText[] = R"(object BrokenForm: TBrokenForm
  Caption = 'Broken'
  object Thing1: TNoSuchThing
  end
end
)";

Classes::TResourceRegistration BrokenFormResource("DFM", "TBROKENFORM", Bytes(BrokenFormText),
                                                  Bytes(BrokenFormText) + std::strlen(BrokenFormText));

struct TReadingFixture : Testing::TFormFixture {
    TReadingFixture() {
        // Runs for each test, so registering the same class again has to be accepted. The reader
        // needs it to find TProbe by name.
        Classes::RegisterClass(&TProbe::StaticClass());
        Events.clear();
        ReadingForm = nullptr;
    }
    ~TReadingFixture() override {
        // Runs before the base destructor, so the created form goes while the fixture's own form
        // still exists. Deleting null is fine for tests that created nothing here.
        delete ReadingForm;
        ReadingForm = nullptr;
    }
};

TEST_F(TReadingFixture, SettersRunWhileLoadingThenLoadedThenOnCreate) {
    Forms::Application->CreateForm(ReadingForm);
    ASSERT_NE(ReadingForm, nullptr);
    // The probe's setter runs first, then the probe's Loaded, then the form's, and OnCreate comes
    // last. The missing " loading" on later lines is not a check, as the form's handlers do not
    // add that suffix.
    EXPECT_EQ(Events, (std::vector<std::string>{"Probe1.Value loading", "Probe1.Loaded loading", "Form.Loaded stored",
                                                "OnCreate self probe"}));
    EXPECT_FALSE(Loading(ReadingForm));
    EXPECT_FALSE(Loading(ReadingForm->Probe1));
}

TEST_F(TReadingFixture, NothingIsMarkedForPaintingWhileReadingAndAllOnceLoaded) {
    Forms::Application->CreateForm(ReadingForm);
    EXPECT_EQ(ReadingForm->MarksWhileReading, 0);
    // Finishing the load leaves a single rectangle over the whole 160 x 120 client area, not one
    // for each child.
    const std::vector<Types::TRect> pending = ReadingForm->PendingRects();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0], ReadingForm->ClientRect());
}

TEST_F(TReadingFixture, TheFormSettingsOfTheDescriptionArrive) {
    Forms::Application->CreateForm(ReadingForm);
    const Forms::TForm& form = *ReadingForm;
    EXPECT_EQ(form.Left(), 229);
    EXPECT_EQ(form.Top(), 114);
    EXPECT_EQ(form.ClientWidth(), 160);
    EXPECT_EQ(form.ClientHeight(), 120);
    EXPECT_EQ(form.BorderStyle(), Forms::bsSingle);
    EXPECT_EQ(form.BorderIcons(), (Forms::TBorderIcons{Forms::biSystemMenu, Forms::biMinimize}));
    EXPECT_EQ(form.Caption(), "Reading Demo");
    EXPECT_EQ(form.Color(), Graphics::clBtnFace);
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.PixelsPerInch(), 96);
    EXPECT_EQ(form.TextHeight(), 13);
    // The description does not mention Visible, and creating a form does not show it.
    EXPECT_FALSE(form.Visible());
}

TEST_F(TReadingFixture, ChildrenTakeTheirPlacesAndTheirSettings) {
    Forms::Application->CreateForm(ReadingForm);
    // Image1, Probe1 and Shape1 count as controls, indexed in the order of the description.
    // ActionList1 is a component without a place on the form, so it is not among them.
    ASSERT_EQ(ReadingForm->ControlCount(), 3);
    auto* image = dynamic_cast<Extctrls::TImage*>(ReadingForm->Controls(0));
    ASSERT_NE(image, nullptr);
    // Aligned to the client area once loaded.
    EXPECT_EQ(image->BoundsRect(), (Types::TRect{0, 0, 160, 120}));
    ASSERT_NE(ReadingForm->Shape1, nullptr);
    EXPECT_EQ(ReadingForm->Shape1->Shape(), Extctrls::stEllipse);
    EXPECT_EQ(ReadingForm->Shape1->Brush()->Color(), Graphics::clYellow);
    EXPECT_EQ(ReadingForm->Shape1->Parent(), ReadingForm);

    // The list has no published field in the form class, so it is looked up by its component name.
    auto* list = dynamic_cast<Actnlist::TActionList*>(ReadingForm->FindComponent("ActionList1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ActionCount(), 1);
    auto* action = dynamic_cast<Actnlist::TAction*>(list->Actions(0));
    ASSERT_NE(action, nullptr);
    // The probe's own caption stays; what it left empty comes from the action.
    TProbe* probe = ReadingForm->Probe1;
    // The description names Action1 in the probe before the object Action1 appears, so this also
    // checks that a reference to a later object is resolved.
    EXPECT_EQ(probe->Action(), action);
    EXPECT_EQ(probe->Caption(), "Probe");
    EXPECT_EQ(probe->Hint(), "From the action");
    // The probe's description sets no font, so the -11 comes from the form.
    EXPECT_EQ(probe->Font()->Height(), -11);
    // The click goes through the action to its OnExecute, which the description binds to
    // ActionExecute.
    probe->Click();
    EXPECT_EQ(Events.back(), "Execute");
}

TEST_F(TReadingFixture, AFormWithoutADescriptionIsEmptyAndTheFirstFormIsTheMain) {
    Forms::TForm* plain = nullptr;
    // An earlier test in the same process may have left a main form, so it is noted before
    // creating and both outcomes are handled below.
    Forms::TCustomForm* main = Forms::Application->MainForm();
    Forms::Application->CreateForm(plain);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->ControlCount(), 0);
    EXPECT_EQ(plain->Owner(), Forms::Application);
    if (!main) EXPECT_EQ(Forms::Application->MainForm(), plain);
    else EXPECT_EQ(Forms::Application->MainForm(), main);
    // The fixture frees only ReadingForm, so this form has to be freed here.
    delete plain;
}

TEST_F(TReadingFixture, ABrokenDescriptionRaisesAndLeavesNoFormBehind) {
    TBrokenForm* broken = nullptr;
    // The application may already hold other forms and components, so the counts are compared with
    // those from before the call rather than with zero.
    const int forms = Forms::Application->FormCount();
    const int owned = Forms::Application->ComponentCount();
    try {
        Forms::Application->CreateForm(broken);
        ADD_FAILURE() << "no error";
    } catch (const Sysutils::EClassNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("TNoSuchThing"), std::string::npos) << e.what();
    }
    // The caller's variable must not be left pointing at the form that was given up.
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(Forms::Application->FormCount(), forms);
    EXPECT_EQ(Forms::Application->ComponentCount(), owned);
}

// The lines of a text form up to its first child object.
std::vector<std::string> FormLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The loop stops at a line that begins with two spaces and "object", and drops it. The root
    // line has no indent, so it is kept.
    for (std::string line; std::getline(in, line) && line.find("  object ") != 0;) lines.push_back(line);
    return lines;
}

TEST_F(TReadingFixture, WritingTheFormBackGivesItsSettingsInTheSameOrder) {
    Forms::Application->CreateForm(ReadingForm);
    const std::string written = Classes::ComponentToText(ReadingForm);
    EXPECT_EQ(FormLines(written), FormLines(ReadingFormText));
    // Components without a parent come before the controls; values the action supplies are left out.
    EXPECT_LT(written.find("object ActionList1"), written.find("object Image1"));
    // If the probe were missing, find would give npos and substr would throw, which also fails the
    // test.
    const std::string probe = written.substr(written.find("object Probe1"));
    EXPECT_NE(probe.find("Caption = 'Probe'"), std::string::npos) << probe;
    // Cut at the first "end" so that only the probe's own lines are searched. Its hint came from
    // the action and must not be written as its own.
    EXPECT_EQ(probe.substr(0, probe.find("end")).find("Hint"), std::string::npos) << probe;
}

TEST_F(TReadingFixture, TheStandardClassesAreRegistered) {
    // The fixture registers only TProbe, so these names have to be known without its help.
    for (const char* name : {"TForm", "TImage", "TShape", "TActionList", "TAction"})
        EXPECT_NE(Classes::GetClass(name), nullptr) << name;
}

}  // namespace

namespace {

// A form holding one image whose picture data is `file` stored as a `className`.
std::string FormWithPicture(const std::string& className, const std::vector<std::uint8_t>& file) {
    return "object Form1: TForm\n  object Image1: TImage\n    Picture.Data = {" +
           FormatTest::PictureDataHex(className, file) + "}\n  end\nend\n";
}

// File is a plain function pointer, which lambdas without captures convert to, so each file is
// built only when its case runs.
struct TPayloadBomb {
    const char* Name;
    const char* ClassName;
    std::vector<std::uint8_t> (*File)();
    const char* Expected;
};

}  // namespace

TEST_F(TReadingFixture, APictureClaimingAHugeSizeFailsTheReadNamingWhereAndLeavesNothing) {
    // The claimed sizes are far beyond what the small files hold: 32768 x 32768 pixels at 4 bytes
    // each would be 4 GiB.
    const TPayloadBomb cases[] = {
        {"gif", "TGIFImage", [] { return BombInputs::OnePixelGif(32768, 32768, 0, 0); },
         "GIF image of 32768 x 32768 pixels"},
        {"jpeg", "TJPEGImage", [] { return BombInputs::JpegClaiming(32000, 32000); },
         "JPEG image of 32000 x 32000 pixels"},
        {"rle", "TBitmap", [] { return BombInputs::RleBitmap(8192, 8192, {0, 1}); },
         "cannot fill 8192 x 8192 pixels"},
    };
    for (const TPayloadBomb& c : cases) {
        const std::string text = FormWithPicture(c.ClassName, c.File());
        Forms::TForm form(nullptr);
        // Stays empty if nothing is thrown, and then both text checks below fail.
        std::string message;
        try {
            Classes::ReadRootComponent(
                Classes::ParseForm(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &form);
        } catch (const Sysutils::EReadError& e) {
            message = e.what();
        }
        EXPECT_TRUE(FormatTest::Contains(message, "Error reading Form1.Image1.Picture.Data: ")) << c.Name;
        EXPECT_TRUE(FormatTest::Contains(message, c.Expected)) << c.Name;
        EXPECT_EQ(form.ComponentCount(), 0) << c.Name << ": the image read so far is freed";
    }
}

// Each picture passes alone; together they pass the process's picture memory, lowered here so that
// a few small files show it: the picture that would pass it is refused, naming where it stands.
TEST_F(TReadingFixture, AFormOfManyLargePicturesIsRefusedWithinTheProcesssPictureMemory) {
    // Puts the limit back even when an exception leaves the test, as the limit is shared by the
    // whole process.
    struct TLimit {
        std::uint64_t Kept = Graphics::PictureMemoryLimit();
        ~TLimit() { Graphics::SetPictureMemoryLimit(Kept); }
    } restored;
    // 2048 x 2048 x 4 is 16777216 bytes, the 16 MiB named in the expected message.
    const std::uint64_t pictureBytes = std::uint64_t{2048} * 2048 * 4;
    // Allows two and a half pictures, 40 MiB, beyond what is already held. Two take 32 MiB and
    // fit; the third would make 48 MiB and is refused.
    Graphics::SetPictureMemoryLimit(Graphics::ImageMemoryHeld() + pictureBytes * 5 / 2);
    std::string text = "object Form1: TForm\n";
    for (int i = 1; i <= 4; ++i) {
        // Lives for one turn of the loop, so the source pictures no longer count when the form is
        // read.
        const Graphics::TPixelImage picture(2048, 2048, Graphics::MakePixel(i, 2 * i, 3 * i));
        text += "  object Image" + std::to_string(i) + ": TImage\n    Picture.Data = {" +
                FormatTest::PictureDataHex("TPngImage", Pngimage::EncodePng(picture, false)) + "}\n  end\n";
    }
    text += "end\n";
    const std::size_t heldBefore = Graphics::ImageMemoryHeld();
    std::string message;
    {
        Forms::TForm form(nullptr);
        try {
            Classes::ReadRootComponent(
                Classes::ParseForm(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &form);
        } catch (const Sysutils::EOutOfResources& e) {
            message = e.what();
        }
        // Image1 and Image2 stay in the form after the error, because the caller owns the form;
        // only the image being read is freed.
        EXPECT_EQ(form.ComponentCount(), 2) << "the picture refused is freed with its image";
        EXPECT_LE(Graphics::ImageMemoryHeld(), Graphics::PictureMemoryLimit());
    }
    EXPECT_TRUE(FormatTest::Contains(message, "Error reading Form1.Image3.Picture.Data: PNG image of 2048 x 2048 "
                                              "pixels needs 16 MiB, and the images of this process hold"))
        << message;
    EXPECT_TRUE(FormatTest::Contains(message, "Graphics::SetPictureMemoryLimit raises it")) << message;
    EXPECT_EQ(Graphics::ImageMemoryHeld(), heldBefore) << "the form's pictures are freed with it";

    // Raised by hand because the form below needs 64 MiB for its four pictures. The destructor
    // later sets the same value again.
    Graphics::SetPictureMemoryLimit(restored.Kept);
    Forms::TForm roomy(nullptr);
    Classes::ReadRootComponent(Classes::ParseForm(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                               &roomy);
    EXPECT_EQ(roomy.ComponentCount(), 4) << "the same form reads within the default limit";
}

TEST_F(TReadingFixture, RunningOutOfMemoryBecomesTheLibrarysOwnErrorNamingWhatWasRead) {
    // The special value makes SetValue throw std::bad_alloc, so memory runs out at a known
    // property without using any.
    const std::string text = "object Form1: TForm\n  object Probe1: TProbe\n    Value = " +
                             std::to_string(TProbe::ValueWithoutMemory) + "\n  end\nend\n";
    Forms::TForm form(nullptr);
    std::string message;
    try {
        Classes::ReadRootComponent(
            Classes::ParseForm(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &form);
    } catch (const Sysutils::EOutOfMemory& e) {
        message = e.what();
    }
    EXPECT_TRUE(FormatTest::Contains(message, "Error reading Form1.Probe1.Value: out of memory")) << message;
    EXPECT_EQ(form.ComponentCount(), 0);
}
