// The designer's main window: its parts, its commands and their keys, and the form's file.
#include "DesignerWindow.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AlignCommands.h"
#include "ComponentTree.h"
#include "FindingsList.h"
#include "FormChecks.h"
#include "FormPreview.h"
#include "InspectorProperties.h"
#include "ObjectInspector.h"
#include "PictureButtons.h"
#include "TabOrderDialog.h"
#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/dialogs/MessageDialogs.h"
#include "vcl/dialogs/OpenDialog.h"
#include "vcl/dialogs/SaveDialog.h"
#include "vcl/extctrls/Splitter.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/stdctrls/TakeFocus.h"
#include "vcl/windows/Windows.h"

namespace Designer {

ZAQ_IMPLEMENT_CLASS(TDesignerWindow, Forms::TForm, "DesignerWindow", nullptr)

namespace {

using namespace Messages;

// Checks the form once the window is idle, after the changes that came together.
constexpr unsigned CM_CHECKFORM = 0x0400 + 0x31;  // messages of the window's own (WM_USER on)
// 0x0432, the next number after the check's. ShowForm posts it to put off filling the inspector.
constexpr unsigned CM_SHOWSELECTION = CM_CHECKFORM + 1;
constexpr int TreeHeight = 160;
// A toolbar button is 26 high with a margin of 3 above and below, which gives the toolbar's 32. A
// change to one of these needs the others changed with it.
constexpr int ToolbarHeight = 32, PaletteHeight = 64, SideWidth = 280, BottomHeight = 96;
constexpr int ButtonHeight = 26, ButtonGap = 2, Margin = 3;
constexpr int NewFormWidth = 400, NewFormHeight = 300;
// The grid steps the Grid command goes through.
constexpr int GridSteps[] = {8, 4, 16};
// Function key codes are consecutive, so F9 lies 8 past F1 and F11 lies 10 past it.
constexpr unsigned VK_F9 = VK_F1 + 8, VK_F11 = VK_F1 + 10;
// Pairs of a description and its mask, split by bars, as the dialogs' filters expect.
const char* const FormFilter = "Form files (*.dfm)|*.dfm|All files (*)|*";

std::string WithoutAccelerator(const std::string& caption) { return Controls::CaptionWithoutAccelerator(caption); }

// An empty path is a form that has no file yet. "/home/forms/Unit1.dfm" gives "Unit1.dfm".
std::string FileNameOf(const std::string& path) {
    return path.empty() ? "(new form)" : std::filesystem::path(path).filename().string();
}

// GetKeyState sets the top bit of its result while the key is down, so a negative value means
// held. The low bit is the toggle state and doesn't count here.
bool Held(int key) { return Windows::GetKeyState(key) < 0; }

}  // namespace

// Builds only the fixed parts. The toolbar, the palette, the model and the surface come with
// Start, which has to run before any command can work.
TDesignerWindow::TDesignerWindow(Classes::TComponent* owner) : Forms::TForm(owner) {
    SetBounds(40, 40, 1200, 900);
    SetCaption("zaqdesigner");
    OnClose = Forms::TCloseEvent(this, &TDesignerWindow::FormClose);
    FToolbar = new Extctrls::TPanel(this);
    FToolbar->SetParent(this);
    FToolbar->SetAlign(Controls::alTop);
    FToolbar->SetHeight(ToolbarHeight);
    FToolbar->SetHint("Toolbar");
    FBottom = new Extctrls::TPanel(this);
    FBottom->SetParent(this);
    FBottom->SetAlign(Controls::alBottom);
    FBottom->SetHeight(BottomHeight);
    FBottom->SetHint("Findings");
    FSide = new Extctrls::TPanel(this);
    FSide->SetParent(this);
    FSide->SetAlign(Controls::alRight);
    FSide->SetWidth(SideWidth);
    FSide->SetHint("Object inspector");
    auto* splitter = new Extctrls::TSplitter(this);
    splitter->SetParent(this);
    splitter->SetAlign(Controls::alRight);
    FView = new Extctrls::TScrollBox(this);
    FView->SetParent(this);
    FView->SetAlign(Controls::alClient);
    FView->SetColor(Graphics::clAppWorkSpace);
    FView->SetHint("Form");
    BuildSide();
    BuildFindings();
}

// The callbacks set here capture the window and read FModel when they run. They go on working
// after Install puts another model in its place, so they needn't be set again for each form.
void TDesignerWindow::BuildSide() {
    FTree = new TComponentTree(this);
    FTree->SetParent(FSide);
    FTree->SetAlign(Controls::alTop);
    FTree->SetHeight(TreeHeight);
    FTree->SetHint("Components");
    FTree->OnSelectComponent = [this](Classes::TComponent& component) {
        // Picking the form itself in the tree clears the selection. ShowSelection turns an empty
        // selection back into the form, so the form is still what gets inspected.
        FModel->Select(&component == &FModel->Form() ? std::vector<Classes::TComponent*>{}
                                                     : std::vector<Classes::TComponent*>{&component});
    };
    auto* splitter = new Extctrls::TSplitter(this);
    splitter->SetParent(FSide);
    splitter->SetAlign(Controls::alTop);
    // Placed at the tree's lower edge, 160, so that it lies under the tree it resizes; both are
    // aligned to the top.
    splitter->SetBounds(0, TreeHeight, SideWidth, 3);
    FInspector = new TObjectInspector(this);
    FInspector->SetParent(FSide);
    FInspector->SetAlign(Controls::alClient);
    FInspector->SetHint("Object inspector");
    TInspectorCallbacks callbacks;
    // Runs a change to the model and turns its exception into text for the inspector; an empty
    // string means the change was accepted. The callbacks copy it, since this local is gone by the
    // time they run.
    const auto refused = [](const std::function<void()>& change) -> std::string {
        try {
            change();
            return {};
        } catch (const Sysutils::Exception& error) {
            return error.Message();
        }
    };
    callbacks.ApplyProperty = [this, refused](Classes::TComponent& component, const std::string& path,
                                              const std::string& text) {
        return refused([&] { FModel->SetProperty(component, path, text); });
    };
    callbacks.HandlerOf = [this](Classes::TComponent& component, const std::string& event) {
        return FModel->EventHandler(component, event);
    };
    // An event's handler is set by name through the same SetProperty as any other property, so a
    // refused name comes back as a message in the same way.
    callbacks.BindHandler = [this, refused](Classes::TComponent& component, const std::string& event,
                                            const std::string& handler) {
        return refused([&] { FModel->SetProperty(component, event, handler); });
    };
    callbacks.StoredProperties = [this](const Classes::TComponent& component) { return StoredPropertiesOf(component); };
    FInspector->SetCallbacks(std::move(callbacks));
}

void TDesignerWindow::BuildFindings() {
    FFindings = new TFindingsList(this);
    FFindings->SetParent(FBottom);
    FFindings->SetAlign(Controls::alClient);
    FFindings->SetHint("Findings");
    FFindings->OnSelectComponent = [this](Classes::TComponent* component) {
        // A finding may come without a component; choosing it leaves the selection as it was.
        if (component) FModel->Select({component});
    };
}

// The order matters: NewForm ends in Install, which asks the palette for its chosen class, and the
// toolbar's commands use the model and surface without checking that they exist.
void TDesignerWindow::Start(const TPalette& palette, const TPackageHost& host) {
    BuildToolbar();
    FPalette = new TComponentPalette(this, palette, host);
    FPalette->SetParent(this);
    FPalette->SetAlign(Controls::alTop);
    // Top 32 puts the palette right under the toolbar, which is aligned to the top as well.
    FPalette->SetTop(ToolbarHeight);
    FPalette->SetHeight(PaletteHeight);
    FPalette->SetHint("Component palette");
    FPalette->OnChoose = [this](const std::string& className) {
        // The class is handed to whichever surface is there now. Install gives a later surface the
        // palette's choice itself.
        if (FSurface) FSurface->SetPlacingClass(className);
    };
    NewForm();
}

TDesignerWindow::~TDesignerWindow() {
    // The surface and the tried form go while the model and the packages they use are here.
    delete FPreview;
    delete FSurface;
    FSurface = nullptr;
    delete FTried;
    // The observer calls into this window, so it is taken off before the window's members go.
    // Without Start there is no model to leave.
    if (FModel) FModel->StopObserving(FObserverKey);
}

void TDesignerWindow::BuildToolbar() {
    AddCommand("&New", "New form (Ctrl+N)", [this] {
        if (MayDiscard()) NewForm();
    });
    AddCommand("&Open...", "Open a form file (Ctrl+O)", [this] { OpenAsked(); });
    AddCommand("&Save", "Save (Ctrl+S)", [this] { Save(); });
    AddCommand("&Undo", "Undo (Ctrl+Z)", [this] { FModel->Undo(); });
    AddCommand("&Redo", "Redo (Ctrl+Shift+Z)", [this] { FModel->Redo(); });
    AddCommand("Cu&t", "Cut (Ctrl+X)", [this] { FSurface->CutSelection(); });
    AddCommand("&Copy", "Copy (Ctrl+C)", [this] { FSurface->CopySelection(); });
    AddCommand("&Paste", "Paste (Ctrl+V)", [this] { FSurface->PasteClipboard(); });
    AddCommand("&Delete", "Delete the selection (Delete)", [this] { FModel->DeleteSelection(); });
    AddCommand("&Grid 8", "The grid's step", [this] { CycleGrid(); });
    AddCommand("&Lefts", TAlignCommands::Name(TAlignCommand::Lefts), [this] { AlignSelection(TAlignCommand::Lefts); });
    AddCommand("T&ops", TAlignCommands::Name(TAlignCommand::Tops), [this] { AlignSelection(TAlignCommand::Tops); });
    AddCommand("Same &width", TAlignCommands::Name(TAlignCommand::SameWidth),
               [this] { AlignSelection(TAlignCommand::SameWidth); });
    AddCommand("Space &across", TAlignCommands::Name(TAlignCommand::SpaceHorizontally),
               [this] { AlignSelection(TAlignCommand::SpaceHorizontally); });
    AddCommand("Ta&b order...", "The order Tab goes through the controls", [this] { EditTabOrder(); });
    AddCommand("T&ry", "Run the form in a window (F9)", [this] { TryForm(); });
    AddCommand("Pre&view", "The form at scale 2 in the dark scheme", [this] { TogglePreview(); });
}

// Buttons are laid out in the order they are added, each measured from the one before it.
void TDesignerWindow::AddCommand(const std::string& caption, const std::string& hint, std::function<void()> run) {
    int left = Margin;
    // Each pass overwrites the last, so the final button decides. A last button at 3 that is 50
    // wide puts the next at 3 + 50 + 2 = 55; the first button goes at the margin.
    for (const TCommandButton& command : FCommands) left = command.Button->Left() + command.Button->Width() + ButtonGap;
    Graphics::TBitmap measure;
    measure.Canvas().Font().Assign(Font());
    // Measured without the ampersand, which marks the accelerator and isn't drawn as a character.
    // The 18 pixels are room around the text.
    const int width = measure.Canvas().TextWidth(WithoutAccelerator(caption)) + 18;
    Controls::TControl& button =
        TPictureButtons::Make(*FToolbar, Types::Bounds(left, Margin, width, ButtonHeight), caption, hint);
    TPictureButtons::SetOrdinal(button, "Flat", 1);
    button.OnClick = System::TNotifyEvent(this, &TDesignerWindow::CommandClick);
    FCommands.push_back({&button, WithoutAccelerator(caption), std::move(run)});
}

// Finds a command by its whole caption or by its leading words: "Grid" finds "Grid 8", but "Un"
// doesn't find "Undo", as a space must follow. Null when nothing matches. The captions compared
// are those given to AddCommand, not what a button shows now.
Controls::TControl* TDesignerWindow::ToolButton(const std::string& caption) const {
    for (const TCommandButton& command : FCommands)
        if (command.Caption == caption || command.Caption.rfind(caption + " ", 0) == 0) return command.Button;
    return nullptr;
}

// Every toolbar button shares this handler and is told apart by the sender. A command's failure is
// shown as a message here, so commands such as TryForm may simply throw.
void TDesignerWindow::CommandClick(System::TObject* sender) {
    for (const TCommandButton& command : FCommands) {
        if (command.Button != sender) continue;
        try {
            command.Run();
        } catch (const Sysutils::Exception& error) {
            Report(error.Message());
        }
        return;
    }
}

void TDesignerWindow::NewForm() {
    TFormFile file = TFormFile::Create({}, NewFormWidth, NewFormHeight, false);
    Install(std::make_unique<TDesignModel>(std::move(file)));
}

// The file is read before Install is entered. If reading throws, the form now open and its surface
// stay as they are.
void TDesignerWindow::OpenFile(const std::string& path) {
    Install(std::make_unique<TDesignModel>(TFormFile::OpenForDesign(path)));
}

// Swaps in a new model, for a new form as well as an opened one. Whatever refers to the old form
// or model goes first, because assigning FModel frees the old one.
void TDesignerWindow::Install(std::unique_ptr<TDesignModel> model) {
    LetGoOfForm();
    FStoredTree.reset();
    // The surface holds a reference to its model, so it can't outlive it or be pointed at another;
    // each model gets a new surface.
    delete FSurface;
    FSurface = nullptr;
    // The key belongs to the old model, so it is used before FModel and FObserverKey are replaced.
    if (FModel) FModel->StopObserving(FObserverKey);
    FModel = std::move(model);
    FObserverKey = FModel->Observe([this](TDesignChange change) { ModelChanged(change); });
    FView->ScrollTo({0, 0});
    FSurface = new TDesignSurface(this, *FModel);
    FSurface->SetParent(FView);
    FSurface->SetLeft(0);
    FSurface->SetTop(0);
    // A class still chosen on the palette carries over, so the next click on the new form places
    // it.
    FSurface->SetPlacingClass(FPalette ? FPalette->Chosen() : std::string());
    FSurface->OnPlaced = [this] {
        if (FPalette) FPalette->ChooseNone();
    };
    FSurface->OnRefused = [this](const std::string& message) { Report(message); };
    ShowForm();
    UpdateTitle();
}

// The inspector, the tree, the findings and the preview hold components of the form: they let go
// before it is freed.
void TDesignerWindow::LetGoOfForm() {
    FInspector->Inspect(nullptr);
    FTree->ShowForm(nullptr);
    FFindings->SetFindings({});
    FChecks.reset();
}

// Runs both for a newly installed model and when the model reports that its form was replaced.
// LetGoOfForm has dropped the old checks by then, so they start afresh.
void TDesignerWindow::ShowForm() {
    FTree->ShowForm(&FModel->Form());
    FChecks = std::make_unique<TFormChecks>();
    if (FPreview) {
        // The preview is made for one particular form, so it is built again rather than refreshed.
        delete FPreview;
        FPreview = new TFormPreview(nullptr, FModel->Form());
        FPreview->Show();
    }
    // The inspector fills in once the window is idle: a large form shows without waiting for it.
    Forms::Application->PostMessage(this, CM_SHOWSELECTION, 0, 0);
    FormChanged();
}

// One component selected: it is inspected; none: the form; several: nothing.
void TDesignerWindow::ShowSelection() {
    const std::vector<Classes::TComponent*>& selection = FModel->Selection();
    Classes::TComponent* shown = selection.empty() ? &FModel->Form() : selection.size() == 1 ? selection[0] : nullptr;
    // A component already shown isn't inspected again; its changed values come through Refresh in
    // ModelChanged.
    if (FInspector->Inspected() != shown) FInspector->Inspect(shown);
    FTree->SelectComponent(shown);
}

// However many changes arrive before the window is idle, one check is posted: the first sets
// FCheckPosted, the others stop at it, and CheckForm clears it.
void TDesignerWindow::FormChanged() {
    if (FPreview) FPreview->FormChanged();
    if (FCheckPosted) return;
    FCheckPosted = true;
    Forms::Application->PostMessage(this, CM_CHECKFORM, 0, 0);
}

void TDesignerWindow::CheckForm() {
    // Cleared before checking, so a change from here on posts a new check.
    FCheckPosted = false;
    // A check may still be waiting when LetGoOfForm has dropped FChecks; it then does nothing.
    if (FChecks) FFindings->SetFindings(FChecks->Check(FModel->Form()));
}

// The inspector asks for each row it shows again: the form is written once a change.
Classes::TFormProperties TDesignerWindow::StoredPropertiesOf(const Classes::TComponent& component) {
    // Kept until the next change: ModelChanged and Install drop it, and the first row asked for
    // afterwards writes the form again.
    if (!FStoredTree) FStoredTree = FModel->File().Tree();
    return TInspectorProperties::StoredIn(*FStoredTree, FModel->Form(), component);
}

// A replaced form arrives in two steps: Replacing, while the old components can still be let go
// of, then Form, when the new one can be shown.
void TDesignerWindow::ModelChanged(TDesignChange change) {
    // Dropped for every kind of change and ahead of the early return below, so the inspector can't
    // read stored values from before the change.
    FStoredTree.reset();
    // While a drag goes on only the surface follows; the rest follows when it ends.
    const bool dragging = Controls::GetCaptureControl() == FSurface;
    switch (change) {
        case TDesignChange::Replacing: LetGoOfForm(); break;
        case TDesignChange::Form: ShowForm(); break;
        case TDesignChange::Selection: ShowSelection(); break;
        case TDesignChange::Components:
            FTree->ComponentsChanged();
            ShowSelection();
            FormChanged();
            break;
        case TDesignChange::Property:
            FTree->ComponentsChanged();
            FInspector->Refresh();
            FormChanged();
            break;
        case TDesignChange::Bounds:
            // Returns past UpdateTitle too, so the title isn't rewritten at each step of a drag.
            if (dragging) return;
            FInspector->Refresh();
            FormChanged();
            break;
        // Nothing in the form changed; only the title's star and file name need the update below.
        case TDesignChange::Saved: break;
    }
    UpdateTitle();
}

void TDesignerWindow::AlignSelection(TAlignCommand command) {
    const std::vector<Controls::TControl*> controls = FModel->SelectedControls();
    std::vector<Types::TRect> bounds;
    for (const Controls::TControl* control : controls) bounds.push_back(control->BoundsRect());
    const std::vector<Types::TRect> aligned = TAlignCommands::Apply(command, bounds);
    TControlBounds changes;
    // Rectangles are matched to controls by position, so Apply has to return as many as it was
    // given, in the same order.
    for (std::size_t i = 0; i < controls.size(); ++i) changes.emplace_back(controls[i], aligned[i]);
    // All the controls go to the model in one call, as one change.
    if (!changes.empty()) FModel->SetBounds(changes);
}

void TDesignerWindow::EditTabOrder() {
    const std::vector<Controls::TControl*> selected = FModel->SelectedControls();
    // The order edited is that of the controls beside the first selected one, or of the form's own
    // children when nothing is selected.
    const Controls::TWinControl* parent = selected.empty() ? &FModel->Form() : selected.front()->Parent();
    if (!parent) return;
    // An empty result from the dialog leaves the order alone.
    if (const auto order = TTabOrderDialog::Execute(*parent)) FModel->SetTabOrder(*order);
}

void TDesignerWindow::TogglePreview() {
    if (FPreview) {
        delete FPreview;
        FPreview = nullptr;
        return;
    }
    // It has no owner, so it is freed only by this class: here, in ShowForm or in the destructor.
    FPreview = new TFormPreview(nullptr, FModel->Form());
    FPreview->Show();
}

void TDesignerWindow::UpdateTitle() {
    SetCaption("zaqdesigner - " + FileNameOf(FModel->File().Path()) + (FModel->Modified() ? " *" : ""));
}

void TDesignerWindow::Report(const std::string& message) {
    Dialogs::MessageDlg(message, Dialogs::mtError, {Dialogs::mbOK});
}

void TDesignerWindow::OpenAsked() {
    if (!MayDiscard()) return;
    Dialogs::TOpenDialog dialog(this);
    dialog.SetFilter(FormFilter);
    if (dialog.Execute()) OpenFile(dialog.FileName());
}

// True only when the form was written. A cancelled dialog and a failed write both give false, the
// failure after its message, and MayDiscard relies on that to keep the changes.
bool TDesignerWindow::Save() {
    try {
        if (FModel->File().Path().empty()) {
            Dialogs::TSaveDialog dialog(this);
            dialog.SetFilter(FormFilter);
            dialog.SetFileName("Unit1.dfm");
            if (!dialog.Execute()) return false;
            FModel->SaveAs(dialog.FileName());
        } else {
            FModel->Save();
        }
        return true;
    } catch (const Sysutils::Exception& error) {
        Report(error.Message());
        return false;
    }
}

// Asked before anything that drops the form: New, Open and closing the window. True lets the
// caller go on.
bool TDesignerWindow::MayDiscard() {
    if (!FModel || !FModel->Modified()) return true;
    const Controls::TModalResult answer =
        Dialogs::MessageDlg("Save the changes to " + FileNameOf(FModel->File().Path()) + "?", Dialogs::mtConfirmation,
                            {Dialogs::mbYes, Dialogs::mbNo, Dialogs::mbCancel});
    // Yes goes on only if the save worked; cancelling the file dialog also cancels what was asked
    // for. No goes on without saving, and any other answer stays.
    if (answer == Controls::mrYes) return Save();
    return answer == Controls::mrNo;
}

void TDesignerWindow::FormClose(System::TObject*, Forms::TCloseAction& action) {
    // caNone keeps the window open.
    if (!MayDiscard()) action = Forms::TCloseAction::caNone;
}

// The form read in run state from its bytes as they are now, in a window beside the designer's.
void TDesignerWindow::TryForm() {
    const std::string path = std::filesystem::temp_directory_path().string() + "/zaqdesigner-try-" +
                             std::to_string(getpid()) + ".dfm";
    const std::vector<std::uint8_t> bytes = FModel->File().Bytes();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before Open reads them.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    delete FTried;
    FTried = new Forms::TForm(nullptr);
    try {
        TFormFile::Open(path, FTried);
    } catch (...) {
        // The file goes on failure as well; the exception passes on to CommandClick or Dispatch,
        // which show it.
        std::remove(path.c_str());
        throw;
    }
    std::remove(path.c_str());
    FTried->Show();
}

// Goes 8, 4, 16 and back to 8. A step that isn't in the list goes to 8.
void TDesignerWindow::CycleGrid() {
    const int now = FSurface->GridSize();
    int next = GridSteps[0];
    for (std::size_t i = 0; i < std::size(GridSteps); ++i)
        if (GridSteps[i] == now) next = GridSteps[(i + 1) % std::size(GridSteps)];
    FSurface->SetGridSize(next);
    // The button is still found after its caption changes, since ToolButton compares the caption
    // kept from AddCommand.
    if (Controls::TControl* button = ToolButton("Grid")) button->SetCaption("&Grid " + std::to_string(next));
}

// F11 goes between the form and the first control of the inspector's side that takes the focus.
void TDesignerWindow::SwitchFocus() {
    if (!FSurface->Focused()) {
        Stdctrls::TakeFocus(*FSurface);
        return;
    }
    // The count bounds the walk, so it ends even if nothing on the side takes the focus. It also
    // stops when the focus is lost or has come round to the surface.
    for (int step = 0; step < ComponentCount(); ++step) {
        Focus().SelectNext(true);
        const Controls::TControl* focused = Focus().Focused();
        if (!focused || focused == FSurface) return;
        // The focused control may lie several levels deep in the side panel, so its chain of
        // parents is followed.
        for (const Controls::TControl* parent = focused; parent; parent = parent->Parent())
            if (parent == FSide) return;
    }
}

// True means the key was used and goes no further. F9 and F11 count only without Ctrl and Shift;
// the rest need Ctrl, and their codes are the capital letters whatever Shift does.
bool TDesignerWindow::ShortCut(unsigned key, bool ctrl, bool shift) {
    if (key == VK_F9 && !ctrl && !shift) {
        TryForm();
        return true;
    }
    if (key == VK_F11 && !ctrl && !shift) {
        SwitchFocus();
        return true;
    }
    if (!ctrl) return false;
    switch (key) {
        case 'N':
            if (MayDiscard()) NewForm();
            return true;
        case 'O': OpenAsked(); return true;
        case 'S': Save(); return true;
        case 'Z':
            if (shift) FModel->Redo();
            else FModel->Undo();
            return true;
        case 'Y': FModel->Redo(); return true;
        // Ctrl+X, Ctrl+C and Ctrl+V end here too: they aren't taken by the window and go on
        // through the form's own dispatch.
        default: return false;
    }
}

void TDesignerWindow::Dispatch(Messages::TMessage& message) {
    if (message.Msg == CM_CHECKFORM) {
        CheckForm();
        return;
    }
    if (message.Msg == CM_SHOWSELECTION) {
        ShowSelection();
        return;
    }
    // The form gets this message for a key before the focused control handles it, so the window's
    // commands work wherever the focus is.
    if (message.Msg == CM_DIALOGKEY) {
        const unsigned key = static_cast<Messages::TWMKey&>(message).CharCode();
        try {
            if (ShortCut(key, Held(VK_CONTROL), Held(VK_SHIFT))) {
                message.Result = 1;
                return;
            }
        } catch (const Sysutils::Exception& error) {
            Report(error.Message());
            // A command that failed has still used its key; without this the key would be handled
            // a second time as ordinary input.
            message.Result = 1;
            return;
        }
    }
    Forms::TForm::Dispatch(message);
}

}  // namespace Designer
