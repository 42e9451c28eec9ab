// The application: program options, posted messages, error reports, closing, and scripted runs
// that click, type and take snapshots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "controls/RecordingControl.h"
#include "forms/FormFixture.h"
#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/stdctrls/Button.h"

namespace {

using namespace Messages;
using Testing::TRecordingControl;

// Options given here fall into three groups: built-in ones that fill their own fields, declared
// ones read back through Value and Given, and the rest, which land in Others in the order given.
// The "--" itself is dropped, and what follows it is kept even when it looks like an option, such
// as --bogus.
TEST(ProgramOptions, OursAndTheProgramsAreTakenAndTheArgumentsKeptInOrder) {
    const std::vector<Forms::TProgramOption> declared{{"capture", "DIR"}, {"verbose", ""}, {"quiet", ""}};
    const Forms::TProgramOptions options = Forms::ParseProgramOptions(
        {"--screen=headless", "file.txt", "--events=run.txt", "--capture=out", "--snapshot=out.png", "-",
         "--verbose", "--ready-fd=7", "--", "-v", "--bogus"},
        declared);
    EXPECT_EQ(options.Screen, "headless");
    EXPECT_EQ(options.ReadyFd, 7);
    EXPECT_EQ(options.Events, "run.txt");
    EXPECT_EQ(options.Snapshot, "out.png");
    EXPECT_EQ(options.Value("capture", "."), "out");
    // Value returns its second argument when the option was not given. Asking for a name that was
    // never declared is no error.
    EXPECT_EQ(options.Value("other", "."), ".");
    EXPECT_TRUE(options.Given("verbose"));
    EXPECT_FALSE(options.Given("quiet"));
    // "-" names standard input, and after "--" nothing is an option.
    EXPECT_EQ(options.Others, (std::vector<std::string>{"file.txt", "-", "-v", "--bogus"}));
    // The usage line lists the built-in options first, then the declared ones in the order of
    // declaration. The second field of a declaration is printed after the equals sign, so DIR
    // gives [--capture=DIR].
    EXPECT_EQ(Forms::ProgramUsage("gallery", declared),
              "usage: gallery [--help] [--screen=headless|wayland|x11|sdl] [--scale=F] [--events=FILE] [--snapshot=FILE.png] "
              "[--ready-fd=N] [--capture=DIR] [--verbose] [--quiet]");
}

TEST(ProgramOptions, UnknownOptionsAndBadValuesAreRejectedWithTheOptionNamed) {
    const std::vector<Forms::TProgramOption> declared{{"verbose", ""}};
    // The list covers an unsupported choice, missing values, a descriptor that is no number, is
    // negative or does not fit an int, a scale of zero, and a value given to a flag. --capture=out
    // fails here only because this test does not declare it; the test above accepts it.
    for (const char* arg : {"--screen=vnc", "--events", "--events=", "--snapshot", "--ready-fd=x", "--ready-fd=-1",
                            "--ready-fd=99999999999", "--scale=0", "--bogus", "--bogus=1", "-v", "--capture=out",
                            "--verbose=yes"}) {
        SCOPED_TRACE(arg);
        try {
            Forms::ParseProgramOptions({arg}, declared);
            // ADD_FAILURE records the failure without throwing, so the loop still tries the
            // remaining arguments.
            ADD_FAILURE() << "accepted";
        } catch (const Sysutils::EConvertError& e) {
            // The first eight characters are enough to recognise the option: --screen=vnc is
            // looked up as --screen, --ready-fd=x as --ready-. Shorter arguments such as -v are
            // looked up whole.
            EXPECT_NE(std::string(e.what()).find(std::string(arg).substr(0, 8)), std::string::npos) << e.what();
        }
    }
}

TEST(ProgramOptions, TheProcessArgumentsAreReadWithoutTheProgramName) {
    const std::vector<std::string> args = Forms::ReadProcessArguments();
    // A run without arguments passes as well, since nothing is required of the list but that the
    // program's name is absent.
    for (const std::string& arg : args) EXPECT_EQ(arg.find("tests_forms"), std::string::npos);
}

// Collects what the application reports.
struct TReports : System::TObject {
    std::vector<std::string> Messages;
    void Report(System::TObject*, const std::exception& e) { Messages.push_back(e.what()); }
};

// The application outlives each test, so the handler pointing into Reports is set on construction
// and cleared in the destructor body, which runs before the member Reports is destroyed. Leaving
// it set would make a later error call into a dead object.
struct TAppFixture : Testing::TFormFixture {
    TReports Reports;
    TAppFixture() { Forms::Application->OnException = Forms::TExceptionEvent(&Reports, &TReports::Report); }
    ~TAppFixture() override { Forms::Application->OnException = nullptr; }
};

TEST_F(TAppFixture, PostedMessagesArriveInOrderWhenTheLoopRunsAndNotBefore) {
    std::vector<WPARAM> seen;
    struct TTarget : Controls::TWinControl {
        std::vector<WPARAM>* Seen;
        explicit TTarget(std::vector<WPARAM>* seen) : Controls::TWinControl(nullptr), Seen(seen) {}
        void DefaultHandler(TMessage& m) override {
            // Window messages of other kinds are swallowed, so the recorded list holds just what
            // the test posted.
            if (m.Msg != 0x8001) return;
            Seen->push_back(m.WParam);
            // A message posted while handling waits for the next round.
            if (m.WParam == 1) Forms::PostMessage(this, 0x8001, 3, 0);
        }
    } target(&seen);
    Forms::PostMessage(&target, 0x8001, 1, 0);
    Forms::PostMessage(&target, 0x8001, 2, 0);
    EXPECT_TRUE(seen.empty());
    // The first round delivers 1, whose handler posts 3, and then 2; 3 stays queued for the second
    // call. A handler that posts again each time therefore cannot keep one call from returning.
    Forms::Application->ProcessMessages();
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2}));
    Forms::Application->ProcessMessages();
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(TAppFixture, MessagesForAWindowThatIsGoneAreDropped) {
    auto* target = new Controls::TWinControl(nullptr);
    Forms::PostMessage(target, WM_CLOSE, 0, 0);
    delete target;
    // The count is checked before any processing: destroying the window must itself take its
    // messages out of the queue. The call after it would otherwise deliver to freed memory.
    EXPECT_EQ(Forms::Application->PostedMessageCount(), 0);
    Forms::Application->ProcessMessages();
}

TEST_F(TAppFixture, AnErrorInAHandlerIsReportedAndInputGoesOn) {
    auto* control = new TRecordingControl(Form.get());
    control->SetParent(Form.get());
    control->SetBounds(0, 0, 50, 50);
    // The exception leaves from the middle of dispatching the press, which is where an error in a
    // program's own handler would come from.
    control->BeforeDispatch = [](TMessage& m) {
        if (m.Msg == WM_LBUTTONDOWN) throw Sysutils::EInvalidOperation("press failed");
    };
    // Press and release are both queued before a single ProcessMessages call. The release is
    // counted only if the application catches the error per event instead of letting it end the
    // round.
    Headless->PushEvent({Screens::TInputKind::MouseDown, Form->WindowId(), {5, 5}});
    Headless->PushEvent({Screens::TInputKind::MouseUp, Form->WindowId(), {5, 5}});
    Forms::Application->ProcessMessages();
    EXPECT_EQ(Reports.Messages, std::vector<std::string>{"press failed"});
    EXPECT_EQ(control->Count(WM_LBUTTONUP), 1);
}

// This test does without TAppFixture on purpose of its subject: with no OnException handler set,
// HandleException falls back to printing on standard error.
TEST(ApplicationReport, TheDefaultReportNamesTheProgramAndTheErrorClass) {
    testing::internal::CaptureStderr();
    // The title belongs to the one application that the tests share, so it is saved here and put
    // back before the checks.
    const std::string title = Forms::Application->Title();
    Forms::Application->SetTitle("ZAQButtonDemo");
    // The class name is printed for a derived library error such as EInvalidGraphic. A plain
    // std::runtime_error and the base Exception give the title and the message alone.
    Forms::Application->HandleException(Sysutils::EInvalidGraphic("Bitmap image is not valid"));
    Forms::Application->HandleException(std::runtime_error("plain"));
    Forms::Application->HandleException(Sysutils::Exception("base"));
    Forms::Application->SetTitle(title);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "ZAQButtonDemo: EInvalidGraphic: Bitmap image is not valid\nZAQButtonDemo: plain\nZAQButtonDemo: base\n");
}

// A companion of the loop that counts its turns, started only while a test asks for one.
struct TCountingCompanion : Forms::TLoopCompanion {
    // The registration below lasts for the whole process, so loops run by other tests also call
    // Start. While Wanted is false Start returns null and those loops get no companion.
    static inline bool Wanted = false;
    static inline int Started = 0, Turns = 0, Stopped = 0;
    ~TCountingCompanion() override { ++Stopped; }
    bool DispatchPending() override {
        ++Turns;
        return false;
    }
    void AddWaits(Screens::TWaitSet&) override {}
    static std::unique_ptr<Forms::TLoopCompanion> Start(Forms::TApplication&) {
        if (!Wanted) return nullptr;
        ++Started;
        return std::make_unique<TCountingCompanion>();
    }
};
// The initializer of this constant does the registering during static initialization, before a
// test can run a loop. The value itself is not used, hence maybe_unused.
[[maybe_unused]] const bool CompanionRegistered = [] {
    Forms::RegisterLoopCompanion(&TCountingCompanion::Start);
    return true;
}();

TEST_F(TAppFixture, LoopCompanionsStartWithTheLoopTakeTurnsInItAndStopWithIt) {
    TCountingCompanion::Wanted = true;
    Forms::Application->ProcessMessages();
    EXPECT_EQ(TCountingCompanion::Started, 0) << "handling what waits is no loop";
    Forms::Application->Run();  // headless with nothing to do: the loop ends after its first round
    // Wanted is cleared before the checks so that no later loop starts a companion. The exact
    // counts of 1 rely on no other test setting it.
    TCountingCompanion::Wanted = false;
    EXPECT_EQ(TCountingCompanion::Started, 1);
    EXPECT_GE(TCountingCompanion::Turns, 1);
    // Stopped is raised by the destructor, so this also shows that the loop has released its
    // companion by the time Run returns.
    EXPECT_EQ(TCountingCompanion::Stopped, 1);
}

// A screen that sleeps as a real one does, on the loop's set, and is told to quit after a sleep of
// some length: a wake left from messages posted before the loop ran ends the first one at once.
struct TSleepingScreen : Screens::THeadlessScreen {
    std::vector<std::chrono::milliseconds> Slept;
    std::string Name() const override { return "sleeping"; }
    void Wait(Screens::TWaitSet& set) override {
        // The limit keeps a lost wake from hanging the test: the sleep then ends by itself and the
        // check against 2000 fails.
        set.Limit(5000);
        const auto start = std::chrono::steady_clock::now();
        set.Poll();
        Slept.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
        // A sleep under 20 ms is taken for a leftover wake, and returning without a quit lets the
        // loop go round and sleep again. That is allowed twice; the third sleep posts the quit
        // whatever its length, so the loop is sure to end.
        if (Slept.back().count() < 20 && Slept.size() < 3) return;
        Screens::TInputEvent quit;
        quit.Kind = Screens::TInputKind::Quit;
        PushEvent(quit);
    }
};

TEST(ApplicationLoop, WithNothingToDoItSleepsUntilAnotherThreadWakesIt) {
    auto owned = std::make_unique<TSleepingScreen>();
    // The reference is taken before ownership moves to the application. It stays usable until
    // another backend is set, which is why Slept is checked before the last line.
    TSleepingScreen& screen = *owned;
    Forms::Application->SetScreenBackend(std::move(owned));
    std::thread worker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Forms::Application->Wake();
    });
    Forms::Application->Run();
    // The worker is joined before any ASSERT can leave the test, because destroying a std::thread
    // that is still joinable terminates the process.
    worker.join();
    ASSERT_FALSE(screen.Slept.empty());
    // The worker's 100 ms start running before the loop falls asleep, so the measured sleep can be
    // somewhat shorter; 80 leaves room for that.
    EXPECT_GE(screen.Slept.back().count(), 80);
    EXPECT_LT(screen.Slept.back().count(), 2000) << "the wake, not the limit, ended the sleep";
    Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
}

TEST_F(TAppFixture, ClosingTheMainFormEndsTheLoopAndOtherFormsHide) {
    Forms::TForm* main = nullptr;
    Forms::TForm* other = nullptr;
    // The main form is read before CreateForm, because the first form created that way becomes the
    // main one. If there was one already, closing the form made here would not end the loop.
    Forms::TCustomForm* previousMain = Forms::Application->MainForm();
    Forms::Application->CreateForm(main);
    Forms::Application->CreateForm(other);
    if (previousMain) GTEST_SKIP() << "another main form exists";
    other->Show();
    // Closing a form that is not the main one just hides it. The object stays alive, so the test
    // can still ask it for Visible and must delete it itself.
    other->Perform(WM_CLOSE, 0, 0);
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(Forms::Application->Terminated());
    main->Show();
    // The close arrives as screen input, as it does when a user closes the window, and Run returns
    // once the main form has handled it.
    Headless->PushEvent({Screens::TInputKind::Close, main->WindowId(), {}});
    Forms::Application->Run();
    EXPECT_TRUE(Forms::Application->Terminated());
    delete other;
    delete main;
}

TEST_F(TAppFixture, AFormFreedByItsOwnOnCloseIsNotReleasedAgain) {
    struct TFreeing : System::TObject {
        void Close(System::TObject* sender, Forms::TCloseAction& action) {
            // The handler both asks for caFree and deletes the form. On return the application has
            // to notice that the sender is gone before it acts on the action, or it would release
            // the form twice.
            action = Forms::TCloseAction::caFree;
            delete sender;
        }
    } freeing;
    auto* other = new Forms::TForm(nullptr);
    const System::TWatch<Forms::TForm> watch(other);
    other->OnClose = Forms::TCloseEvent(&freeing, &TFreeing::Close);
    other->Show();
    Forms::Application->DispatchInput({Screens::TInputKind::Close, other->WindowId(), {}});
    // DispatchInput handles the close at once; this round then runs whatever the close may have
    // posted, so that a release put off until later would show up here too.
    Forms::Application->ProcessMessages();
    EXPECT_FALSE(watch.Alive());
    EXPECT_TRUE(Form->HandleAllocated());
}

TEST_F(TAppFixture, TheMainFormIsActiveOnceShownAndPaletteQueriesAreCounted) {
    EXPECT_TRUE(Form->Active());
    Forms::TForm second(nullptr);
    second.Show();
    EXPECT_TRUE(second.Active());
    EXPECT_FALSE(Form->Active());
    // The form answers the query with 0 and still counts it, so the count is the way to see that
    // the message arrived.
    EXPECT_EQ(Form->Perform(WM_QUERYNEWPALETTE, 0, 0), 0);
    EXPECT_EQ(Form->PaletteQueryCount(), 1);
    EXPECT_EQ(Forms::GetParentForm(Form.get()), Form.get());
}

// A scripted run: the main form of the run is one made for the test.
struct TScriptFixture : TAppFixture {
    std::string Dir = ::testing::TempDir();
    Forms::TForm* Main = nullptr;
    TRecordingControl* Target = nullptr;

    void RunScript(const std::string& script, const std::string& snapshot = {}, int readyFd = -1) {
        RunScriptWithTarget(script, [](TRecordingControl&) {}, snapshot, readyFd);
    }
    // Runs one script from start to finish: writes it, builds the main form and target, lets
    // prepare add to them, then runs the loop. There must be no main form on entry, so a test that
    // runs several scripts deletes Main and sets it to null between them. A failing ASSERT here
    // leaves just this helper, not the test.
    void RunScriptWithTarget(const std::string& script, const std::function<void(TRecordingControl&)>& prepare,
                             const std::string& snapshot = {}, int readyFd = -1) {
        const std::string path = Dir + "controls_script.txt";
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before Initialize is given its path.
        std::ofstream(path) << script;
        ASSERT_EQ(Forms::Application->MainForm(), nullptr) << "another main form exists";
        Forms::Application->CreateForm(Main);
        Main->SetBounds(10, 10, 80, 60);
        Target = new TRecordingControl(Main);
        Target->SetParent(Main);
        // The target covers 20 to 49 across and 20 to 39 down in the form, so scripts that point
        // at 25 25 or 30 30 hit it and 5 5 misses.
        Target->SetBounds(20, 20, 30, 20);
        Target->SetCaption("&Run");
        Target->BeforeDispatch = [this](TMessage& m) {
            // The caption "&Run" makes R the accelerator. A result of 1 tells the sender that the
            // character was taken, so it does not go on as ordinary typing.
            if (m.Msg == CM_DIALOGCHAR && Controls::IsAccel(static_cast<unsigned short>(m.WParam), Target->Caption())) {
                m.Result = 1;
                ++Accelerated;
            }
        };
        prepare(*Target);
        std::vector<std::string> args{"--events=" + path};
        if (!snapshot.empty()) args.push_back("--snapshot=" + snapshot);
        if (readyFd >= 0) args.push_back("--ready-fd=" + std::to_string(readyFd));
        Forms::Application->Initialize(args);
        // Each run gets a new headless screen, installed after Initialize and before Run. Headless
        // is pointed at it first, since ownership then passes to the application.
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        ExitCode = Forms::Application->Run();
        // Initializing again without --events, --snapshot or --ready-fd keeps this run's settings
        // out of the next test. It leaves Terminated as the run set it, which QuitStopsTheScript
        // reads afterwards.
        Forms::Application->Initialize(std::vector<std::string>{"--screen=headless"});
    }
    // Main owns the target and any dialog made for it, so this frees them all. It runs before the
    // base destructor, while the error handler is still attached.
    ~TScriptFixture() override { delete Main; }
    int Accelerated = 0;
    // Starts at -1 so that a run that never got as far as Run is not mistaken for status 0 or 1.
    int ExitCode = -1;
};

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

TEST_F(TScriptFixture, ClicksDoubleClicksAndKeysReachTheControls) {
    // The wait separates the single click from the double click, so they are not paired with each
    // other. One click plus the first press of the double click makes 2. Alt+R matches the
    // accelerator and x does not, and going from 25 25 to 30 30 stays inside the target, so it is
    // entered once.
    RunScript("move 25 25\nclick 25 25\nwait 1000\ndblclick 30 30\nkey alt+r\nkey x\n");
    // The second press of a double click makes no click of its own.
    EXPECT_EQ(Target->Clicks, 2);
    EXPECT_EQ(Target->DblClicks, 1);
    EXPECT_EQ(Accelerated, 1);
    EXPECT_EQ(Target->Count(CM_MOUSEENTER), 1);
}

TEST_F(TScriptFixture, TheWheelCommandPointsTurnsAndTurnsAcrossWithShift) {
    struct TCase {
        const char* Script;
        std::vector<std::string> Heard;  // each WM_MOUSEWHEEL at the target: its turn and key flags
    };
    // One wheel step is 120, so -3 is heard as -360. A turn of 0 sends no message at all.
    const TCase cases[] = {
        {"wheel 25 25 -3\n", {"-360 0"}},
        {"wheel 25 25 1 shift\n", {"120 " + std::to_string(MK_SHIFT)}},
        {"wheel 25 25 -2 SHIFT\n", {"-240 " + std::to_string(MK_SHIFT)}},
        // Held modifiers go with the turn; `shift` adds its own.
        {"keydown ctrl\nwheel 25 25 1\nwheel 25 25 1 shift\nkeyup ctrl\nwheel 25 25 1\n",
         {"120 " + std::to_string(MK_CONTROL), "120 " + std::to_string(MK_CONTROL | MK_SHIFT), "120 0"}},
        // The pointer moves to where the wheel turns: outside the target, it hears nothing.
        {"wheel 5 5 1\n", {}},
        {"wheel 25 25 0\n", {}},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> heard;
        RunScriptWithTarget(c.Script, [&](TRecordingControl& target) {
            target.AfterDispatch = [&](TMessage& m) {
                if (m.Msg != WM_MOUSEWHEEL) return;
                const auto& wheel = static_cast<const TWMMouseWheel&>(m);
                heard.push_back(std::to_string(wheel.WheelDelta()) + " " + std::to_string(wheel.Keys()));
            };
        });
        EXPECT_EQ(ExitCode, 0) << c.Script;
        EXPECT_EQ(heard, c.Heard) << c.Script;
        // The form goes before the next RunScriptWithTarget, which insists on having no main form,
        // and before heard, which the target's handler refers to. The null keeps the fixture's
        // destructor from deleting it again.
        delete Main;
        Main = nullptr;
    }
}

TEST_F(TScriptFixture, KeyCommandsPressKeysAsAKeyboardDoesAndTabFocuses) {
    struct TKeyHeard {
        unsigned Msg;
        WPARAM Code;
        bool operator==(const TKeyHeard&) const = default;
    };
    std::vector<TKeyHeard> heard;
    RunScriptWithTarget("tab\nkeydown space\nkeyup space\nkeydown r\nkeyup r\nkeydown enter\ntab shift\n",
                        [&heard](TRecordingControl& target) {
                            // Without a tab stop the script's first tab could not move the focus
                            // to the target.
                            target.SetTabStop(true);
                            target.AfterDispatch = [&heard](TMessage& m) {
                                if (m.Msg == WM_KEYDOWN || m.Msg == WM_KEYUP || m.Msg == WM_CHAR ||
                                    m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS)
                                    heard.push_back({m.Msg, m.WParam});
                            };
                        });
    // The press of the first Tab happens before the target has focus, so only its release is
    // heard. The script never releases Enter, so no WM_KEYUP follows it, and the press of
    // Shift+Tab is used up by the navigation. No WM_KILLFOCUS appears because the focus never
    // leaves.
    const std::vector<TKeyHeard> expected{
        {WM_SETFOCUS, 0},        {WM_KEYUP, VK_TAB},  // Tab's release reaches the control it focused
        {WM_KEYDOWN, VK_SPACE},  {WM_CHAR, U' '},     {WM_KEYUP, VK_SPACE},
        {WM_KEYDOWN, 'R'},       {WM_KEYUP, 'R'},     // 'r' is its accelerator: no character reaches it
        {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_TAB},  // the only control: Shift+Tab keeps it focused
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Accelerated, 1);
}

TEST_F(TScriptFixture, QuitStopsTheScript) {
    RunScript("click 25 25\nquit\nclick 25 25\n");
    EXPECT_EQ(Target->Clicks, 1);
    EXPECT_TRUE(Forms::Application->Terminated());
}

TEST_F(TScriptFixture, TheReadyDescriptorGetsOneLineOnceTheFirstFrameIsUp) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The pipe buffers the line, so it can be read after the run has ended instead of needing a
    // second thread.
    RunScript("quit\n", {}, ends[1]);  // the application closes the writing end
    char line[16] = {};
    // "ready" and the newline are six bytes. The rest of the zeroed buffer ends the string for the
    // comparison below.
    EXPECT_EQ(read(ends[0], line, sizeof line), 6);
    EXPECT_STREQ(line, "ready\n");
    EXPECT_GE(Main->PaintCount(), 1);
    close(ends[0]);
}

TEST_F(TScriptFixture, AReadyDescriptorNobodyReadsDoesNotStopTheProgram) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With the reading end closed, a write to the pipe raises SIGPIPE, which by default kills the
    // process. The click is counted only if the program gets past that.
    close(ends[0]);
    RunScript("click 25 25\nquit\n", {}, ends[1]);
    EXPECT_EQ(Target->Clicks, 1);
}

TEST_F(TScriptFixture, SnapshotsShowThePaintedClientArea) {
    const std::string scripted = Dir + "controls_snap.png";
    const std::string final = Dir + "controls_final.png";
    // The file names are fixed and shared with other tests, so old files are removed first; one
    // left over would make the checks below pass without a snapshot being written.
    std::remove(scripted.c_str());
    std::remove(final.c_str());
    // One picture is written by the snap command in the middle of the script, the other by the
    // --snapshot option at the end of the run.
    RunScript("snap " + scripted + "\n", final);
    EXPECT_EQ(ExitCode, 0);
    EXPECT_TRUE(Reports.Messages.empty());
    for (const std::string& path : {scripted, final}) {
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file.good()) << path;
        char signature[8] = {};
        file.read(signature, 8);
        // A PNG file begins with one byte that is not a letter, followed by the letters PNG, so
        // the comparison starts at the second byte.
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    }
    EXPECT_GE(Target->Paints, 1);
}

TEST_F(TScriptFixture, AFailingCommandEndsTheRunWithStatus1AndNothingIsWrittenAfterIt) {
    const std::string later = Dir + "controls_later.png";
    const std::string final = Dir + "controls_final.png";
    std::remove(later.c_str());
    std::remove(final.c_str());
    RunScript("move 25 25\nsnap /nonexistent/shot.png\nclick 25 25\nsnap " + later + "\n", final);
    EXPECT_EQ(ExitCode, 1);
    ASSERT_EQ(Reports.Messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // report and leaves the rest of the message free.
    EXPECT_EQ(Reports.Messages[0].rfind(Dir + "controls_script.txt: Event script line 2: Cannot create file", 0), 0u)
        << Reports.Messages[0];
    EXPECT_EQ(Target->Clicks, 0);
    EXPECT_FALSE(Exists(later));
    EXPECT_FALSE(Exists(final));
}

TEST_F(TScriptFixture, AnErrorInAHandlerEndsTheRunAtItsLine) {
    RunScriptWithTarget("move 25 25\nclick 25 25\nclick 25 25\n", [](TRecordingControl& target) {
        target.BeforeDispatch = [](TMessage& m) {
            if (m.Msg == WM_LBUTTONDOWN) throw Sysutils::EInvalidOperation("press failed");
        };
    });
    EXPECT_EQ(ExitCode, 1);
    EXPECT_EQ(Reports.Messages, std::vector<std::string>{Dir + "controls_script.txt: Event script line 2: press failed"});
    EXPECT_EQ(Target->Count(WM_LBUTTONDOWN), 1);
}

// A click on the target opens a dialog; the script's lines after it answer the dialog from inside
// its loop, and keep the rules of the run: the first that fails ends the run with status 1, the
// lines after it are not run, and no picture is written.
TEST_F(TScriptFixture, TheLinesThatAnswerADialogKeepTheRulesOfTheRun) {
    struct TCase {
        const char* What;
        std::string Script;
        int Status;
        std::vector<Controls::TModalResult> Answers;
        std::string Report;  // the start of the one report, after the script's name; "" for none
        bool Written;        // the final snapshot
    };
    // While the dialog is up, the script's positions count from the dialog and not from the main
    // form: 105 15 lies in the failing control at 100 10. A quit or the end of the script cancels
    // the dialog but is no failure, so the status stays 0 and the final picture is still written.
    const TCase cases[] = {
        {"Enter answers each dialog and the run goes on", "click 25 25\nkeydown enter\nclick 25 25\nkeydown enter\n", 0,
         {Controls::mrOk, Controls::mrOk}, "", true},
        {"a failing snap in the dialog ends the run there",
         "click 25 25\nsnap /nonexistent/shot.png\nkeydown enter\nclick 25 25\n", 1, {Controls::mrCancel},
         ": Event script line 2: Cannot create file", false},
        {"an error in a handler of the dialog ends the run at its line",
         "click 25 25\nmove 105 15\nclick 105 15\nkeydown enter\nclick 25 25\n", 1, {Controls::mrCancel},
         ": Event script line 3: press failed", false},
        {"quit in the dialog ends it cancelled, and the run", "click 25 25\nquit\nclick 25 25\n", 0,
         {Controls::mrCancel}, "", true},
        {"the script running out in the dialog cancels it", "click 25 25\n", 0, {Controls::mrCancel}, "", true},
    };
    const std::string final = Dir + "controls_final.png";
    for (const TCase& c : cases) {
        std::remove(final.c_str());
        Reports.Messages.clear();
        std::vector<Controls::TModalResult> answers;
        RunScriptWithTarget(
            c.Script,
            [&](TRecordingControl& target) {
                auto* dialog = new Forms::TForm(Main);
                dialog->SetBounds(30, 30, 200, 60);
                auto* ok = new Stdctrls::TButton(dialog);
                ok->SetParent(dialog);
                ok->SetBounds(10, 10, 75, 25);
                ok->SetModalResult(Controls::mrOk);
                // Enter presses the default button, and its modal result then ends ShowModal with
                // mrOk.
                ok->SetDefault(true);
                auto* failing = new TRecordingControl(dialog);
                failing->SetParent(dialog);
                failing->SetBounds(100, 10, 30, 20);
                failing->BeforeDispatch = [](TMessage& m) {
                    if (m.Msg == WM_LBUTTONDOWN) throw Sysutils::EInvalidOperation("press failed");
                };
                target.AfterDispatch = [dialog, &answers](TMessage& m) {
                    // ShowModal runs its loop inside the handling of the release, so the script's
                    // click line is still in progress while the lines after it are played to the
                    // dialog. The answer is recorded once that inner loop has ended.
                    if (m.Msg == WM_LBUTTONUP) answers.push_back(dialog->ShowModal());
                };
            },
            final);
        EXPECT_EQ(ExitCode, c.Status) << c.What;
        EXPECT_EQ(answers, c.Answers) << c.What;
        if (c.Report.empty()) {
            EXPECT_TRUE(Reports.Messages.empty()) << c.What;
        } else {
            ASSERT_EQ(Reports.Messages.size(), 1u) << c.What;
            EXPECT_EQ(Reports.Messages[0].rfind(Dir + "controls_script.txt" + c.Report, 0), 0u)
                << c.What << ": " << Reports.Messages[0];
        }
        EXPECT_EQ(Exists(final), c.Written) << c.What;
        // However the dialog ended, by an answer, a cancel or an error, the application must no
        // longer regard it as modal.
        EXPECT_EQ(Forms::Application->ModalForm(), nullptr) << c.What;
        delete Main;
        Main = nullptr;
    }
}

TEST_F(TScriptFixture, AScriptThatCannotBeReadEndsTheRunBeforeTheFormShows) {
    const std::string final = Dir + "controls_final.png";
    std::remove(final.c_str());
    RunScript("move 25 25\nclik 25 25\n", final);
    EXPECT_EQ(ExitCode, 1);
    ASSERT_EQ(Reports.Messages.size(), 1u);
    EXPECT_NE(Reports.Messages[0].find("Event script line 2: unknown command 'clik'"), std::string::npos);
    EXPECT_EQ(Target->Paints, 0);
    EXPECT_FALSE(Exists(final));
}

}  // namespace
