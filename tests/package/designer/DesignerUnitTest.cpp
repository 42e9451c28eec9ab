// Designed forms in programs: events bound by handler name and the root's class, kept by the
// designer without the program's class; the C++ unit written for a form, never overwritten; and
// names from crafted form files refused before they reach code.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "DesignerTestSupport.h"
#include "rtl/BinaryForm.h"
#include "rtl/FormNode.h"

using namespace DesignerTest;

namespace {

// Runs the designer as a command and checks three things after it: the exit code, the error text
// and the files on disk. PlaceMainForm makes a small form file in the temporary directory, and the
// tests then pass that file to further commands such as edit, add, delete and unit. The files are
// the only state carried from one command to the next, so the order of commands within a test
// matters. Refusals are tested by comparing file text from before and after, or by checking that
// no unit appeared. Each test removes the files it made.
const std::string Package = ZAQ_PACKAGE_PATH;

// A stat that fails for some other reason than a missing file also gives false.
bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A form of class TMainForm with an OK button bound to OkClick, as `place` writes it.
std::string PlaceMainForm(const std::string& name) {
    // The path is returned to the caller, who has to remove the file.
    const std::string path = TempPath(name);
    const TRunResult run = RunDesigner({"place", Package, "--form", "200x80", "--form-class", "TMainForm", "--class",
                                        "TZAQButton", "--name", "Ok", "--set", "Caption=OK", "--set",
                                        "OnClick=OkClick", "--out", path});
    // This has to be EXPECT: a fatal ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return path;
}

// The result of remove is ignored, so a path that was never created may be listed too.
void RemoveAll(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) std::remove(path.c_str());
}

}  // namespace

// Takes one form through add, rename, event removal, class change and delete, reading the file
// again after each command.
TEST(DesignerEvents, AreStoredByHandlerNameWithTheRootClassAndFollowRenamesAndDeletes) {
    const std::string dfm = PlaceMainForm("events.dfm");
    std::string text = ReadText(dfm);
    // With start position 0, rfind can match at the very beginning only, so this is a prefix test.
    // The command gave just the class TMainForm, and the root comes out named MainForm.
    EXPECT_EQ(text.rfind("object MainForm: TMainForm\n", 0), 0u) << text;
    EXPECT_TRUE(Holds(text, "    Caption = 'OK'\n    OnClick = OkClick\n")) << text;

    // The steps build on each other and cannot be reordered: the second renames Ok to Accept, and
    // the third then addresses Accept. That third step edits two components in one command, and
    // its value nil takes the OnDblClick line out of the file. The last one lacks "Cancel", which
    // also rules out a leftover CancelDown.
    const struct {
        std::vector<std::string> Args;
        std::vector<std::string> Holds;    // each must be in the file afterwards
        std::vector<std::string> Lacks;    // none may be
    } steps[] = {
        {{"add", Package, dfm, "--class", "TZAQButton", "--name", "Cancel", "--set", "OnMouseDown=CancelDown"},
         {"object Cancel: TZAQButton", "OnMouseDown = CancelDown"},
         {}},
        {{"edit", Package, dfm, "--name", "Ok", "--set", "Name=Accept", "--set", "OnDblClick=OkClick"},
         {"object Accept: TZAQButton", "OnClick = OkClick\n    OnDblClick = OkClick\n"},
         {"object Ok:"}},
        {{"edit", Package, dfm, "--name", "Accept", "--set", "OnDblClick=nil", "--name", "MainForm", "--set",
          "OnCreate=FormCreate"},
         {"  OnCreate = FormCreate\n", "OnClick = OkClick"},
         {"OnDblClick"}},
        {{"edit", Package, dfm, "--form-class", "TOtherForm"}, {"object MainForm: TOtherForm\n"}, {}},
        {{"delete", Package, dfm, "Cancel"}, {"OnClick = OkClick"}, {"Cancel"}},
    };
    for (const auto& step : steps) {
        const TRunResult run = RunDesigner(step.Args);
        // A failed command ends the test here, because the later steps need the file it should
        // have left.
        ASSERT_EQ(run.ExitCode, 0) << step.Args[0] << ": " << run.Err;
        text = ReadText(dfm);
        for (const std::string& part : step.Holds) EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
        for (const std::string& part : step.Lacks) EXPECT_FALSE(Holds(text, part)) << part << "\n" << text;
    }
    std::remove(dfm.c_str());
}

// A refused value must leave the file's text unchanged, even when another value in the same
// command was acceptable.
TEST(DesignerEvents, RefuseWhatIsNoPlainIdentifierOrNoEventAndLeaveTheFileAsItWas) {
    const std::string dfm = PlaceMainForm("refused-events.dfm");
    const std::string before = ReadText(dfm);
    const struct {
        // The refused setting stands last, as the failure messages print the last entry. In the
        // fifth case a valid Caption comes before the bad handler, which shows that the command
        // applies nothing unless it can apply everything.
        std::vector<std::string> Sets;
        int ExitCode;
        const char* Err;
    } cases[] = {
        {{"OnClick=Ok(); system(\"x\")"}, 1, "Error setting MainForm.Ok.OnClick: the handler \"Ok(); system(\"x\")\" is no plain identifier"},
        {{"OnClick=delete"}, 1, "no C++ keyword"},
        {{"OnClick=1st"}, 1, "is no plain identifier"},
        {{"OnClick=Ok.Click"}, 1, "is no plain identifier"},
        {{"Caption=x", "OnClick=a b"}, 1, "\"a b\" is no plain identifier"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"edit", Package, dfm, "--name", "Ok"};
        // Two settings become two --set pairs behind the same --name, so both reach the component
        // Ok in a single run.
        for (const std::string& set : c.Sets) args.insert(args.end(), {"--set", set});
        const TRunResult run = RunDesigner(args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Sets.back();
        EXPECT_TRUE(Holds(run.Err, c.Err)) << run.Err;
        EXPECT_EQ(ReadText(dfm), before) << c.Sets.back();
    }
    // A bad class name is refused with exit code 2, where the bad property values above give 1.
    const TRunResult run = RunDesigner({"edit", Package, dfm, "--form-class", "TMain{Form"});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(Holds(run.Err, "--form-class: \"TMain{Form\" is no plain identifier")) << run.Err;
    EXPECT_EQ(ReadText(dfm), before);
    std::remove(dfm.c_str());
}

// Runs the unit command three times over the same stem: with no unit there, with a complete one,
// and with one that has fallen behind the form.
TEST(DesignerUnit, WritesTheFormsClassThenNeverOverwritesItAndListsWhatItLacks) {
    const std::string dfm = PlaceMainForm("MainForm.dfm");
    // Without a stem argument the unit goes beside the form file under the same base name, so
    // MainForm.dfm gives MainForm.h and MainForm.cpp.
    const std::string stem = TempPath("MainForm");
    TRunResult run = RunDesigner({"unit", Package, dfm});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string header = ReadText(stem + ".h");
    const std::string source = ReadText(stem + ".cpp");
    for (const char* part : {"class TMainForm : public Forms::TForm {\n    ZAQ_DECLARE_CLASS(TMainForm)\npublic:\n",
                             "    Zaqbutton::TZAQButton* Ok = nullptr;\n", "    void OkClick(System::TObject* Sender);\n",
                             "extern TMainForm* MainForm;\n", "#include \"ZAQButton.h\"\n"})
        EXPECT_TRUE(Holds(header, part)) << part << "\n" << header;
    // The unit name is the part of the stem behind the last slash, so "/tmp/MainForm" would give
    // "MainForm". Without a slash, npos + 1 wraps to 0 and the whole stem is taken.
    const std::string unitName = stem.substr(stem.rfind('/') + 1);
    for (const std::string& part : {std::string("p.Field(\"Ok\", &TMainForm::Ok);\n"),
                                    std::string("p.Handler(\"OkClick\", &TMainForm::OkClick);\n"),
                                    "ZAQ_IMPLEMENT_CREATABLE(TMainForm, Forms::TForm, \"" + unitName + "\", PublishMainForm)",
                                    std::string("resource DFM TMAINFORM"),
                                    std::string("void TMainForm::OkClick([[maybe_unused]] System::TObject* Sender) {}\n")})
        EXPECT_TRUE(Holds(source, part)) << part << "\n" << source;

    // Run again on the unit as it is: nothing to add, nothing written.
    run = RunDesigner({"unit", Package, dfm, stem});
    // A complete unit counts as success, so the command can be repeated without harm to a build
    // script that checks the exit code.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(Holds(run.Out, "hold every field and handler of the form; nothing written")) << run.Out;

    // The form grows: the unit is the program's now, so it is only told what it lacks.
    run = RunDesigner({"add", Package, dfm, "--class", "TZAQButton", "--name", "Help", "--set", "OnClick=HelpClick"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // next statement reads the file back.
    std::ofstream(stem + ".cpp", std::ios::app) << "// the program's own line\n";
    const std::string filledIn = ReadText(stem + ".cpp");
    run = RunDesigner({"unit", Package, dfm});
    // Missing members give exit code 1, although the files themselves are left alone.
    EXPECT_EQ(run.ExitCode, 1);
    for (const char* part : {"exist already and the unit is not overwritten; it lacks:",
                             ".h: no field Zaqbutton::TZAQButton* Help", ".cpp: field Help not published",
                             ".h: no handler void HelpClick(System::TObject* Sender)",
                             ".cpp: handler HelpClick not published", ".cpp: no body of TMainForm::HelpClick"})
        EXPECT_TRUE(Holds(run.Err, part)) << part << "\n" << run.Err;
    // Ok was in the unit from the start, so a report naming it would mean that present fields are
    // listed as well.
    EXPECT_FALSE(Holds(run.Err, "field Ok")) << run.Err;
    EXPECT_EQ(ReadText(stem + ".h"), header);
    // Compared with the text that includes the appended line, which shows that the program's own
    // additions survive.
    EXPECT_EQ(ReadText(stem + ".cpp"), filledIn);
    RemoveAll({dfm, stem + ".h", stem + ".cpp"});
}

// Checks the demo's unit from two sides: the designer finds it complete, and a unit freshly
// written from the same form shares its key lines.
TEST(DesignerUnit, TheDemosHandWrittenUnitIsTheShapeItWrites) {
    const std::string demo = std::string(ZAQ_SOURCE_DIR) + "/demo/Unit1";
    // The stem points into the source tree, where the unit exists, so this run must write nothing
    // there.
    TRunResult run = RunDesigner({"unit", Package, demo + ".dfm", demo});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(Holds(run.Out, "nothing written")) << run.Out;

    const std::string stem = TempPath("Unit1");
    // The same form with a stem in the temporary directory has no unit yet, so this time one is
    // written.
    run = RunDesigner({"unit", Package, demo + ".dfm", stem});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string written = ReadText(stem + ".h");
    const std::string handWritten = ReadText(demo + ".h");
    for (const char* line : {"class TForm1 : public Forms::TForm {\n", "    Zaqbutton::TZAQButton* ZAQButton1 = nullptr;\n",
                             "    Extctrls::TImage* Image1 = nullptr;\n", "    Extctrls::TShape* Shape1 = nullptr;\n",
                             "    explicit TForm1(Classes::TComponent* owner);\n", "extern TForm1* Form1;\n"}) {
        EXPECT_TRUE(Holds(written, line)) << line << written;
        // Looking for the same line in the demo's header keeps the expected text and the demo from
        // drifting apart.
        EXPECT_TRUE(Holds(handWritten, line)) << line;
    }
    EXPECT_TRUE(Holds(written, "    void FormCreate(System::TObject* Sender);\n")) << written;
    RemoveAll({stem + ".h", stem + ".cpp"});
}

// Feeds the unit command forms whose names or classes contain C++ text, and requires a refusal
// before a header or source file exists.
TEST(DesignerUnit, ACraftedFormFileCannotPutCodeIntoAUnit) {
    // Binary form files carry names as counted bytes, so any text can stand where a name should.
    const auto crafted = [](std::string rootClass, std::string name, std::string childClass, std::string handler) {
        // Builds the form in memory and writes it as binary directly, so no text parser gets a
        // chance to reject the names first.
        Classes::TFormObject root;
        root.ClassName = std::move(rootClass);
        root.Name = "MainForm";
        Classes::TFormObject child;
        child.ClassName = std::move(childClass);
        child.Name = std::move(name);
        child.Properties.emplace_back("OnClick", Classes::TFormValue::MakeIdent(std::move(handler)));
        root.Children.push_back(std::move(child));
        return Classes::WriteBinaryForm(root);
    };
    // The first five cases hold text that is no usable identifier. The last two are well-formed
    // names refused for other reasons: TForm is not a class of the form's own, and TNoSuchButton
    // is unknown.
    const struct {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        const char* Err;
    } cases[] = {
        {"a component name", crafted("TMainForm", "Ok; }; void Evil() { std::system(\"x\"); } //", "TZAQButton", "OkClick"),
         "MainForm.Ok; }; void Evil()"},
        {"a handler", crafted("TMainForm", "Ok", "TZAQButton", "OkClick(System::TObject*) {} void Evil"),
         "MainForm.Ok.OnClick: the handler"},
        {"the root class", crafted("TMainForm {}; int x; class T", "Ok", "TZAQButton", "OkClick"), "The form's class"},
        {"a class", crafted("TMainForm", "Ok", "TZAQButton*/", "OkClick"), "MainForm.Ok: the component's class"},
        {"a keyword", crafted("TMainForm", "Ok", "TZAQButton", "operator"), "no C++ keyword"},
        {"the plain form class", crafted("TForm", "Ok", "TZAQButton", "OkClick"), "give it a class of its own first"},
        {"an unknown class", crafted("TMainForm", "Ok", "TNoSuchButton", "OkClick"), "class TNoSuchButton not found"},
    };
    const std::string dfm = TempPath("Crafted.dfm");
    const std::string stem = TempPath("Crafted");
    for (const auto& c : cases) {
        // Truncation replaces the previous case's bytes, and binary mode keeps them from being
        // altered as line ends. The temporary stream is closed before the designer starts.
        std::ofstream(dfm, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.Bytes.data()), static_cast<std::streamsize>(c.Bytes.size()));
        const TRunResult run = RunDesigner({"unit", Package, dfm});
        EXPECT_EQ(run.ExitCode, 1) << c.What;
        EXPECT_TRUE(Holds(run.Err, c.Err)) << c.What << ": " << run.Err;
        // One file without the other would also be a failure, since the refusal has to come before
        // either is opened.
        EXPECT_FALSE(Exists(stem + ".h") || Exists(stem + ".cpp")) << c.What << ": nothing is written";
        // If a case did fail and leave files behind, the next one would find a unit already there
        // and test something else.
        RemoveAll({stem + ".h", stem + ".cpp"});
    }
    std::remove(dfm.c_str());
}
