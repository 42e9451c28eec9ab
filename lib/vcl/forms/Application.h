// The application: its forms and main form, the screen back end, the message loop (input,
// posted messages, painting when idle), scripted runs and snapshots, and error reports.
#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Closure.h"
#include "rtl/Component.h"
#include "vcl/controls/Messages.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/forms/InputRouter.h"
#include "vcl/forms/LoopCompanion.h"
#include "vcl/forms/ProgramOptions.h"
#include "vcl/screen/ScreenBackend.h"

namespace Forms {

using TExceptionEvent = System::TClosure<System::TObject*, const std::exception&>;

class TApplication : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TApplication)
public:
    explicit TApplication(Classes::TComponent* owner);
    ~TApplication() override;

    // Reads the options (from /proc/self/cmdline, or the given arguments) and opens the screen:
    // the one --screen names, else sdl when a display is reachable, else headless.
    void Initialize();
    void Initialize(int argc, char** argv);
    void Initialize(const std::vector<std::string>& args);
    const TProgramOptions& Options() const { return FOptions; }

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
    // its companions beside it (see LoopCompanion.h); with --events runs the script, with
    // --snapshot writes the main form's picture.
    void Run();
    // Handles the posted messages and input waiting now, then paints what is invalid.
    void ProcessMessages();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }

    // Reports an error (OnException, else a line on stderr) and carries on.
    void HandleException(const std::exception& error);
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

    // Routes one input event at once (capture, enter and leave, double clicks, accelerators).
    void DispatchInput(const Screens::TInputEvent& event) { FRouter.Route(event); }
    // The control under the pointer as the last event left it.
    Controls::TControl* MouseControl() const { return FRouter.MouseControl(); }
    // Screens::Mod* held at the last input event.
    unsigned KeyModifiers() const { return FRouter.Modifiers(); }
    // The last known pointer position in screen coordinates.
    Types::TPoint CursorPos() const;

    // Queues a message for delivery by the loop (through Perform).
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
    void OpenScreen(const std::string& name);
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
    void RunLoop();
    // Starts the registered companions of the loop, and stops them.
    void StartLoopCompanions();
    void StopLoopCompanions() { FCompanions.clear(); }
    bool DispatchCompanions();
    int IdleWait() const;
    // Writes the line --ready-fd asked for, once.
    void SignalReady();
    void RunScript();
    static void OnSysColorChange();

    TProgramOptions FOptions;
    std::unique_ptr<Screens::TScreenBackend> FScreen;
    bool FScreenOpening = false;
    std::vector<TCustomForm*> FForms;
    std::vector<TCustomForm*> FReleased;
    TCustomForm* FMainForm = nullptr;
    TCustomForm* FActiveForm = nullptr;
    std::deque<TPostedMessage> FPosted;
    TInputRouter FRouter;
    std::vector<std::unique_ptr<TLoopCompanion>> FCompanions;
    System::String FTitle;
    bool FTerminated = false;
};

// The program's application, made at start-up and never freed implicitly.
extern TApplication* Application;

// Queues a message for a window, delivered by the application's loop.
void PostMessage(Controls::TWinControl* window, unsigned msg, Messages::WPARAM wParam, Messages::LPARAM lParam);
// Frees the application's forms and the application itself (what a program's end does).
void DoneApplication();

}  // namespace Forms
