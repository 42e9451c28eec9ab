// The application object, its message loop and the program-wide Application pointer.
#include "vcl/forms/Application.h"

#include <cxxabi.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

#include "rtl/Exception.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/EventScriptRunner.h"
#include "vcl/forms/LibraryUnits.h"
#include "vcl/graphics/Color.h"
#include "vcl/screen/EventScript.h"

namespace Forms {

using namespace Messages;

// Starts a program, keeps track of its forms and drives its message loop. Initialize parses the
// options and opens a screen, falling back to the headless one; Run then shows the main form and
// either plays a script, saves a snapshot or enters the loop. Each round of the loop delivers
// posted messages, dispatches waiting input, frees released forms and repaints. Handlers run
// through Guarded, so an exception is reported and the loop goes on. Since handlers can create,
// free or post at any moment, lists are copied or rechecked while they are walked.
ZAQ_IMPLEMENT_CLASS(TApplication, Classes::TComponent, "Forms", nullptr)

namespace {
std::vector<TLoopCompanionStart>& CompanionStarts() {
    static std::vector<TLoopCompanionStart> starts;
    return starts;
}

// "EInvalidGraphic" for the class library's exceptions, "" for others and for the plain
// Exception, whose name says nothing the message does not.
std::string ExceptionClassName(const std::exception& error) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : "";
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return !name.empty() && name[0] == 'E' && name != "Exception" ? name : "";
}

std::terminate_handler PreviousTerminateHandler = nullptr;
}  // namespace

// Still null while the constructor runs, because the pointer is assigned only after it returns.
TApplication* Application = new TApplication(nullptr);

TApplication::TApplication(Classes::TComponent* owner) : Classes::TComponent(owner), FRouter(*this) {
    FTitle = ProgramName();
    InitializeLibraryUnits();
}

TApplication::~TApplication() {
    StopLoopCompanions();
    Destroying();
    DestroyComponents();
    if (Application == this) Application = nullptr;
}

// Start-up.

void TApplication::Initialize() { Initialize(ReadProcessArguments()); }

void TApplication::Initialize(int argc, char** argv) {
    std::vector<std::string> args;
    // Skips argv[0], the program name: with argc 3, args receives argv[1] and argv[2].
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    Initialize(args);
}

void TApplication::Initialize(const std::vector<std::string>& args) {
    try {
        FOptions = ParseProgramOptions(args, FDeclaredOptions);
    } catch (const std::exception& error) {
        ExitWithUsage(error);
    }
    if (FOptions.Help) {
        std::cout << ProgramUsage(ProgramName(), FDeclaredOptions) << std::endl;
        std::exit(0);
    }
    FExitCode = 0;
    InstallUncaughtExceptionReport();
    OpenScreen(ChosenScreen());
}

void TApplication::DeclareOption(const std::string& name, const std::string& valueHint) {
    FDeclaredOptions.push_back({name, valueHint});
}

void TApplication::ExitWithUsage(const std::exception& error) const {
    // Before any window: a command line that is wrong is the user's to mend, not the program's failure.
    PrintReport(error.what());
    std::cerr << ProgramUsage(ProgramName(), FDeclaredOptions) << std::endl;
    std::exit(2);
}

void TApplication::InstallUncaughtExceptionReport() {
    static const bool installed = [] {
        PreviousTerminateHandler = std::set_terminate(&TApplication::ReportUncaughtException);
        return true;
    }();
    (void)installed;
}

void TApplication::ReportUncaughtException() {
    // An exception that left main: reported as any other, and the program fails as it would on
    // an error it caught. Anything else (a broken noexcept promise) still aborts.
    try {
        if (std::current_exception()) std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        if (Application) Application->ReportOnStderr(error);
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(1);
    } catch (...) {
    }
    if (PreviousTerminateHandler) PreviousTerminateHandler();
    std::abort();
}

std::string TApplication::ChosenScreen() const {
    if (!FOptions.Screen.empty()) return FOptions.Screen;
    const std::string name = Screens::DefaultScreenBackendName();
    // A run that asks for no window is headless on purpose; one that wanted a window is told why it has none.
    if (name == "headless" && !FOptions.Unattended())
        PrintReport("no display is reachable (neither DISPLAY nor WAYLAND_DISPLAY is set): the window runs headless");
    return name;
}

void TApplication::OpenScreen(const std::string& name) {
    try {
        SetScreenBackend(Screens::CreateScreenBackend(name));
    } catch (const std::exception& error) {
        if (name == "headless") throw;
        FallBackToHeadless(error);
    }
}

void TApplication::FallBackToHeadless(const std::exception& error) {
    // No display after all: the program still runs, on the headless screen, and says so once.
    HandleException(Sysutils::Exception(std::string(error.what()) + "; the window runs headless"));
    SetScreenBackend(Screens::CreateScreenBackend("headless"));
}

Screens::TScreenBackend& TApplication::Screen() {
    if (!FScreen) SetScreenBackend(Screens::CreateScreenBackend("headless"));
    FinishOpeningScreen();
    return *FScreen;
}

void TApplication::FinishOpeningScreen() {
    if (!FScreenOpening) return;
    FScreenOpening = false;
    try {
        FScreen->WaitUntilOpen();
    } catch (const std::exception& error) {
        if (FScreen->Name() == "headless") throw;
        FallBackToHeadless(error);
        FScreenOpening = false;
    }
}

void TApplication::SetScreenBackend(std::unique_ptr<Screens::TScreenBackend> screen) {
    // Windows of the old screen are gone with it.
    for (TCustomForm* form : std::vector<TCustomForm*>(FForms))
        if (form->HandleAllocated()) form->Hide();
    FWakeScreen = nullptr;
    FScreen = std::move(screen);
    FWakeScreen = FScreen.get();
    FScreenOpening = FScreen != nullptr;
    InstallHooks();
}

void TApplication::InstallHooks() {
    Graphics::SetSysColorChangeHook(&TApplication::OnSysColorChange);
}

// The hook carries no object, so the application is found through the global pointer, which is
// null once the application is gone.
void TApplication::OnSysColorChange() {
    if (!Application) return;
    for (TCustomForm* form : std::vector<TCustomForm*>(Application->FForms)) form->Perform(CM_SYSCOLORCHANGE, 0, 0);
}

// Forms.

TCustomForm* TApplication::CreateForm(System::TClass formClass) {
    System::TObject* created = formClass->Create(this);
    auto* form = dynamic_cast<TCustomForm*>(created);
    if (!form) {
        // The application already owns the new object, so without this it would linger until the
        // application is destroyed.
        delete created;
        throw Sysutils::EInvalidOperation("Class " + formClass->ClassName() + " is not a form");
    }
    Construct(form, [] {});
    return form;
}

void TApplication::AddForm(TCustomForm* form) {
    if (std::find(FForms.begin(), FForms.end(), form) != FForms.end()) return;
    FForms.push_back(form);
    Controls::AnnounceAccessibleChange(*form, Controls::TAccessibleChange::Added);
}

void TApplication::RemoveForm(TCustomForm* form) {
    if (std::find(FForms.begin(), FForms.end(), form) != FForms.end())
        Controls::AnnounceAccessibleChange(*form, Controls::TAccessibleChange::Removed);
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), form), FReleased.end());
    if (FMainForm == form) FMainForm = nullptr;
    if (FActiveForm == form) FActiveForm = nullptr;
    EndModal(form);
}

void TApplication::EndModal(TCustomForm* form) {
    FModalForms.erase(std::remove(FModalForms.begin(), FModalForms.end(), form), FModalForms.end());
}

void TApplication::ActivateForm(TCustomForm* form) {
    if (FActiveForm == form) return;
    TCustomForm* old = FActiveForm;
    // Set before either form is told, so a nested call for the same form returns at once and code
    // run by SetActive already sees the new active form.
    FActiveForm = form;
    if (old) old->SetActive(false);
    if (form) form->SetActive(true);
}

void TApplication::DeactivateForm(TCustomForm* form) {
    // A late call for a form that has already been replaced must not deactivate its successor.
    if (FActiveForm != form) return;
    FActiveForm = nullptr;
    form->SetActive(false);
}

// Only queues the form; FreeReleasedForms deletes it later, so a form can ask for its own release
// from one of its handlers. A second request is ignored, since a form queued twice would be
// deleted twice.
void TApplication::ReleaseForm(TCustomForm* form) {
    if (std::find(FReleased.begin(), FReleased.end(), form) == FReleased.end()) FReleased.push_back(form);
}

TCustomForm* TApplication::FindFormOfWindow(Screens::TWindowId window) const {
    if (window == 0) return nullptr;
    for (TCustomForm* form : FForms)
        if (form->WindowId() == window) return form;
    return nullptr;
}

Types::TPoint TApplication::CursorPos() const {
    if (FRouter.CursorKnown() || !FScreen || FScreenOpening) return FRouter.CursorPos();
    // The screen knows device pixels; the main form's scale stands for the display's.
    const Types::TPoint device = FScreen->CursorPos();
    return FMainForm ? FMainForm->DeviceScale().ToLogical(device) : device;
}

Graphics::TDeviceScale TApplication::DeviceScale() { return DeviceScaleFor(Screen().DisplayScale()); }

Graphics::TDeviceScale TApplication::DeviceScaleFor(double displayScale) const {
    if (FOptions.Scale > 0) return Graphics::TDeviceScale::OfFactor(FOptions.Scale);
    return displayScale >= 1 ? Graphics::TDeviceScale::OfFactor(displayScale) : Graphics::TDeviceScale{};
}

// Errors.

void TApplication::HandleException(const std::exception& error) {
    if (OnException) OnException(this, error);
    else ReportOnStderr(error);
    // Nobody watches an unattended run: what it would write after an error could be wrong.
    if (FUnattended) FailRun();
}

void TApplication::ReportOnStderr(const std::exception& error) const {
    const std::string className = ExceptionClassName(error);
    PrintReport((className.empty() ? "" : className + ": ") + error.what());
}

void TApplication::PrintReport(const std::string& text) const {
    std::cerr << (FTitle.empty() ? "Application" : FTitle) << ": " << text << std::endl;
}

void TApplication::FailRun() {
    FRunFailed = true;
    if (FExitCode == 0) FExitCode = 1;
    Terminate();
}

void TApplication::TerminateWithError(const std::exception& error) {
    HandleException(error);
    FExitCode = 1;
    Terminate();
}

void TApplication::ReportUnknownError() { HandleException(Sysutils::Exception("An unknown error was raised")); }

// Runs one handler and reports whatever it throws, so that a failing handler does not end the
// loop.
template <class Action>
void TApplication::Guarded(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        ReportUnknownError();
    }
}

// The loop.

void TApplication::PostMessage(Controls::TWinControl* target, unsigned msg, WPARAM wParam, LPARAM lParam) {
    if (!target) return;
    FPosted.push_back({System::TWatch<Controls::TWinControl>(target), TMessage{msg, wParam, lParam, 0}});
    Wake();
}

void TApplication::Wake() {
    FWake.Signal();
    if (Screens::TScreenBackend* screen = FWakeScreen.load()) screen->Wake();
}

// Messages whose target has been freed are not counted, so this can be less than the queue's
// length.
int TApplication::PostedMessageCount() const {
    return static_cast<int>(
        std::count_if(FPosted.begin(), FPosted.end(), [](const TPostedMessage& m) { return m.Target.Alive(); }));
}

bool TApplication::DeliverPostedMessages() {
    // Only what is queued now: messages posted meanwhile wait for the next round.
    std::size_t count = FPosted.size();
    const bool any = count > 0;
    // With three messages queued, one posted by the first handler stays for the next round. The
    // queue is tested as well, because a handler that calls ProcessMessages may have emptied it
    // already.
    while (count-- > 0 && !FPosted.empty()) {
        // Copied and removed before delivery, since the handler may itself change the queue.
        const TPostedMessage posted = FPosted.front();
        FPosted.pop_front();
        // A window freed since the message was posted is watched and passed over.
        if (!posted.Target) continue;
        Guarded([&] { posted.Target->Perform(posted.Message.Msg, posted.Message.WParam, posted.Message.LParam); });
    }
    return any;
}

bool TApplication::DispatchWaitingInput() {
    if (!FScreen) return false;
    FinishOpeningScreen();
    bool any = false;
    Screens::TInputEvent event;
    while (!FTerminated && FScreen->NextEvent(event, 0)) {
        any = true;
        Guarded([&] { DispatchInput(event); });
    }
    return any;
}

void TApplication::FreeReleasedForms() {
    while (!FReleased.empty()) {
        TCustomForm* form = FReleased.back();
        // Removed before the delete, so that a RemoveForm call during destruction finds nothing
        // left to erase. Forms released by a destructor are picked up by the same loop.
        FReleased.pop_back();
        Guarded([form] { delete form; });
    }
}

bool TApplication::ProcessPending() {
    const bool posted = DeliverPostedMessages();
    const bool input = DispatchWaitingInput();
    const bool companions = DispatchCompanions();
    FreeReleasedForms();
    return posted || input || companions;
}

void RegisterLoopCompanion(TLoopCompanionStart start) { CompanionStarts().push_back(start); }

void TApplication::StartLoopCompanions() {
    for (TLoopCompanionStart start : CompanionStarts())
        Guarded([&] {
            if (std::unique_ptr<TLoopCompanion> companion = start(*this)) FCompanions.push_back(std::move(companion));
        });
}

bool TApplication::DispatchCompanions() {
    bool any = false;
    for (const std::unique_ptr<TLoopCompanion>& companion : FCompanions)
        Guarded([&] { any = companion->DispatchPending() || any; });
    return any;
}

void TApplication::WaitForWork() {
    Screens::TWaitSet set;
    set.AddWake(FWake.Descriptor());
    for (const std::unique_ptr<TLoopCompanion>& companion : FCompanions)
        Guarded([&] { companion->AddWaits(set); });
    FScreen->Wait(set);
    // Cleared before the round that follows looks for work: a wake after this is seen next time.
    FWake.Clear();
}

void TApplication::PaintPendingForms() {
    // Painting one form may destroy another, so the walk uses a copy and looks each pointer up in
    // the live list before using it.
    for (TCustomForm* form : std::vector<TCustomForm*>(FForms))
        if (std::find(FForms.begin(), FForms.end(), form) != FForms.end()) Guarded([form] { form->Update(); });
}

void TApplication::ProcessMessages() {
    ProcessPending();
    PaintPendingForms();
}

int TApplication::Run() {
    Screen();
    FTerminated = false;
    if (FOptions.Unattended()) {
        RunUnattended();
        return FExitCode;
    }
    ShowMainForm();
    // After the first frame: what the companions need to start does not delay the window.
    StartLoopCompanions();
    RunLoop();
    StopLoopCompanions();
    return FExitCode;
}

void TApplication::ShowMainForm() {
    if (!FMainForm) return;
    FMainForm->Show();
    PaintPendingForms();
    SignalReady();
}

void TApplication::RunUnattended() {
    FUnattended = true;
    FRunFailed = false;
    std::vector<Screens::TScriptCommand> commands;
    // Read whole before the form shows: a script that cannot run leaves no window and no picture behind.
    if (!FOptions.Events.empty()) Guarded([&] { commands = Screens::LoadEventScript(FOptions.Events); });
    if (!FRunFailed) Guarded([this] { ShowMainForm(); });
    if (!FRunFailed) TEventScriptRunner(*this).Run(commands, FOptions.Events);
    if (!FRunFailed && !FOptions.Snapshot.empty()) Guarded([this] { SaveSnapshot(FOptions.Snapshot); });
    FUnattended = false;
}

void TApplication::SignalReady() {
    if (FOptions.ReadyFd < 0) return;
    // A reader that has gone away must not end the program: the line is only a courtesy.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    static constexpr char Line[] = "ready\n";
    // sizeof counts the terminating zero, so 7 - 1 = 6 bytes are written.
    [[maybe_unused]] const ssize_t written = write(FOptions.ReadyFd, Line, sizeof Line - 1);
    sigaction(SIGPIPE, &previous, nullptr);
    close(FOptions.ReadyFd);
    // Marks the descriptor as used, so a second Run does not write to a number that may by then
    // belong to another file.
    FOptions.ReadyFd = -1;
}

bool TApplication::RunNestedLoop(const std::function<bool()>& done) {
    Screen();
    return RunLoop(done);
}

bool TApplication::RunLoop(const std::function<bool()>& done) {
    // A headless screen never waits for input: when it has none left, nothing more can happen.
    const bool headless = FScreen->Name() == "headless";
    while (!FTerminated) {
        if (done && done()) return true;
        const bool busy = ProcessPending();
        PaintPendingForms();
        // A message posted while painting is delivered before any sleep.
        if (FTerminated || busy || !FPosted.empty()) continue;
        // A modal form opened by a script goes on with the script's next command, on any screen.
        if (done && FeedScript()) continue;
        if (headless) break;
        WaitForWork();
    }
    return done && !FTerminated && done();
}

bool TApplication::FeedScript() { return FRunningScript && FRunningScript->Step(); }

void TApplication::SaveSnapshot(const std::string& path) {
    if (!FMainForm || !FMainForm->HandleAllocated())
        throw Sysutils::EInvalidOperation("No main form is showing to write to " + path);
    // Brings the back buffer up to date before it is written.
    PaintPendingForms();
    Pngimage::WritePngFile(path, FMainForm->BackBuffer());
}

// Program-wide functions.

void PostMessage(Controls::TWinControl* window, unsigned msg, WPARAM wParam, LPARAM lParam) {
    if (Application) Application->PostMessage(window, msg, wParam, lParam);
}

// Can be called repeatedly, since deleting a null pointer does nothing.
void DoneApplication() {
    delete Application;
    Application = nullptr;
}

}  // namespace Forms
