// The application: its forms and main form, the screen back end, the message loop (input,
// posted messages, painting when idle), scripted runs and snapshots, error reports and the
// program's exit status.
#pragma once

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Closure.h"
#include "rtl/Component.h"
#include "rtl/WakeSignal.h"
#include "vcl/controls/Messages.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/forms/InputRouter.h"
#include "vcl/forms/LoopCompanion.h"
#include "vcl/forms/ProgramOptions.h"
#include "vcl/screen/ScreenBackend.h"

namespace Forms {

class TEventScriptRunner;

using TExceptionEvent = System::TClosure<System::TObject*, const std::exception&>;

/// The application: its forms and main form, the screen, the message loop, scripted runs and snapshots, and
/// error reports.
class TApplication : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TApplication)
public:
    explicit TApplication(Classes::TComponent* owner);
    ~TApplication() override;

    // Reads the options (from /proc/self/cmdline, or the given arguments) and opens the screen:
    // the one --screen names, else the display's, else headless. A real screen that cannot be
    // opened is reported and the headless one taken. An unknown option or a bad value is a usage
    // error: the program ends at once with status 2, the message and the usage line on stderr;
    // --help prints the usage line on stdout and ends it with 0.
    // From here on an exception that leaves main is reported as HandleException reports one and
    // ends the program with status 1.
    void Initialize();
    void Initialize(int argc, char** argv);
    void Initialize(const std::vector<std::string>& args);
    const TProgramOptions& Options() const { return FOptions; }
    // Declares an option the program reads itself, before Initialize: --name=VALUE, its value then
    // Options().Value(name), or with no hint a switch --name, then Options().Given(name). Options
    // neither ours nor declared are usage errors.
    void DeclareOption(const std::string& name, const std::string& valueHint = {});

    // Creates a form owned by the application, stores it in ref before it reads its description,
    // then lets it read and fire OnCreate. The first form becomes the main form.
    template <class F>
    void CreateForm(F*& ref) {
        F* form = new F(this);
        ref = form;
        Construct(form, [&ref] { ref = nullptr; });
    }
    TCustomForm* CreateForm(System::TClass formClass);

    // Shows the main form, paints it, then runs the loop until the main form closes or Terminate,
    // its companions beside it (see LoopCompanion.h). With --events or --snapshot the run is
    // unattended instead: the script is read before the form shows, then run, then the snapshot
    // written; the first error reported ends such a run with exit status 1, and nothing is written
    // after it. Returns ExitCode(), for main to return.
    int Run();
    // Handles the posted messages and input waiting now, then paints what is invalid.
    void ProcessMessages();
    // The loop again, nested (a modal form runs it): until `done` answers true, then true; false when
    // the application terminates first or, on a headless screen, no input is left to come.
    bool RunNestedLoop(const std::function<bool()>& done);
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // Reports a failure that the program cannot go on after (the display was lost), ends the loop
    // and makes ExitCode 1.
    void TerminateWithError(const std::exception& error);
    // Ends the loop's sleep at once; safe from any thread (a worker that left work for the loop).
    void Wake();

    // Reports an error (OnException, else a line on stderr) and carries on; in an unattended run
    // it ends the run, failed.
    void HandleException(const std::exception& error);
    // The status the program exits with when main returns Run()'s result: 0 unless the program
    // sets another or an unattended run failed (1).
    int ExitCode() const { return FExitCode; }
    void SetExitCode(int code) { FExitCode = code; }
    TExceptionEvent OnException;
    const System::String& Title() const { return FTitle; }
    void SetTitle(const System::String& value) { FTitle = value; }

    TCustomForm* MainForm() const { return FMainForm; }
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* FormAt(int index) const { return FForms.at(index); }
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TCustomForm* FindFormOfWindow(Screens::TWindowId window) const;

    // The screen; a headless one is made when nothing chose one before.
    Screens::TScreenBackend& Screen();
    bool HasScreen() const { return FScreen != nullptr; }
    // The scale a window takes: --scale, else the display's, else 1.
    Graphics::TDeviceScale DeviceScale();
    // The same when the display reports a new scale.
    Graphics::TDeviceScale DeviceScaleFor(double displayScale) const;
    void SetScreenBackend(std::unique_ptr<Screens::TScreenBackend> screen);

    // The modal form that input goes to now (the latest of nested ones), or nullptr.
    TCustomForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }
    // Whether input to the form is taken: not while another form is modal.
    bool AcceptsInput(const TCustomForm* form) const { return FModalForms.empty() || form == FModalForms.back(); }
    // An event script being run, which a nested loop on a headless screen takes its input from.
    void SetRunningScript(TEventScriptRunner* script) { FRunningScript = script; }
    TEventScriptRunner* RunningScript() const { return FRunningScript; }

    // Routes one input event at once (capture, enter and leave, double clicks, accelerators).
    void DispatchInput(const Screens::TInputEvent& event) { FRouter.Route(event); }
    // The control under the pointer as the last event left it.
    Controls::TControl* MouseControl() const { return FRouter.MouseControl(); }
    // The Screens::Mod* held at the last input event.
    unsigned KeyModifiers() const { return FRouter.Modifiers(); }
    // The last known pointer position in screen coordinates.
    Types::TPoint CursorPos() const;

    // Queues a message for delivery by the loop (through Perform); on the loop's thread only.
    void PostMessage(Controls::TWinControl* target, unsigned msg, Messages::WPARAM wParam, Messages::LPARAM lParam);
    // Messages waiting for windows that are still alive.
    int PostedMessageCount() const;
    // Paints the invalid regions of every form.
    void PaintPendingForms();
    // Writes the main form's client area (painted first) as a PNG file.
    void SaveSnapshot(const std::string& path);

    // For the forms: joining and leaving the application, activation and deferred freeing.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void ActivateForm(TCustomForm* form);
    void DeactivateForm(TCustomForm* form);
    void ReleaseForm(TCustomForm* form);
    // For ShowModal: the form that input goes to from now on, and its end.
    void BeginModal(TCustomForm* form) { FModalForms.push_back(form); }
    void EndModal(TCustomForm* form);

private:
    struct TPostedMessage {
        System::TWatch<Controls::TWinControl> Target;
        Messages::TMessage Message;
    };

    template <class Undo>
    void Construct(TCustomForm* form, Undo undo) {
        try {
            form->AfterConstruction();
        } catch (...) {
            undo();
            delete form;
            throw;
        }
        if (!FMainForm) FMainForm = form;
    }
    [[noreturn]] void ExitWithUsage(const std::exception& error) const;
    static void InstallUncaughtExceptionReport();
    static void ReportUncaughtException();
    // The screen to open; tells why there is no window when no display is reachable.
    std::string ChosenScreen() const;
    // The line HandleException prints when no OnException takes the error.
    void ReportOnStderr(const std::exception& error) const;
    // A line on stderr after the program's title, as every report of the application is printed.
    void PrintReport(const std::string& text) const;
    void OpenScreen(const std::string& name);
    void FallBackToHeadless(const std::exception& error);
    // Ends an unattended run after its error, with exit status 1 unless the program set another.
    void FailRun();
    // A screen opening in the background is waited for at its first use; one that could not open
    // is reported and replaced by the headless screen.
    void FinishOpeningScreen();
    void InstallHooks();
    // Runs an action; its error is reported and the loop goes on.
    template <class Action>
    void Guarded(Action action);
    void ReportUnknownError();
    bool ProcessPending();
    bool DeliverPostedMessages();
    bool DispatchWaitingInput();
    void FreeReleasedForms();
    // Runs until the application terminates, or `done` (when given) answers true; true then.
    bool RunLoop(const std::function<bool()>& done = {});
    // With a modal form up and nothing else to do: the running script's next command, if any.
    bool FeedScript();
    void ShowMainForm();
    void RunUnattended();
    // Starts the registered companions of the loop, and stops them.
    void StartLoopCompanions();
    void StopLoopCompanions() { FCompanions.clear(); }
    bool DispatchCompanions();
    // Sleeps until input, a posted message, a wake or a companion's descriptor arrives.
    void WaitForWork();
    // Writes the line --ready-fd asked for, once.
    void SignalReady();
    static void OnSysColorChange();

    std::vector<TProgramOption> FDeclaredOptions;
    TProgramOptions FOptions;
    std::unique_ptr<Screens::TScreenBackend> FScreen;
    bool FScreenOpening = false;
    std::vector<TCustomForm*> FForms;
    std::vector<TCustomForm*> FReleased;
    TCustomForm* FMainForm = nullptr;
    TCustomForm* FActiveForm = nullptr;
    std::vector<TCustomForm*> FModalForms;
    TEventScriptRunner* FRunningScript = nullptr;
    std::deque<TPostedMessage> FPosted;
    TInputRouter FRouter;
    std::vector<std::unique_ptr<TLoopCompanion>> FCompanions;
    System::String FTitle;
    bool FTerminated = false;
    int FExitCode = 0;
    System::TWakeSignal FWake;
    // The screen a wake from another thread reaches (see TScreenBackend::Wake).
    std::atomic<Screens::TScreenBackend*> FWakeScreen{nullptr};
    bool FUnattended = false;   // an unattended run is under way
    bool FRunFailed = false;    // and an error has ended it
};

// The program's application, made at start-up and never freed implicitly.
extern TApplication* Application;

// Queues a message for a window, delivered by the application's loop.
void PostMessage(Controls::TWinControl* window, unsigned msg, Messages::WPARAM wParam, Messages::LPARAM lParam);
// Frees the application's forms and the application itself (what a program's end does).
void DoneApplication();

}  // namespace Forms
