// The visual designer's main window: a toolbar of commands with their keys, the component palette,
// the form on its design surface in a scroll box, the inspector and the findings beside it. It
// owns the model of the form being edited and asks before changes are lost.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComponentPalette.h"
#include "DesignModel.h"
#include "DesignSurface.h"
#include "PackageHost.h"
#include "Palette.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/ScrollBox.h"
#include "vcl/forms/Form.h"

namespace Designer {

class TComponentTree;
class TFindingsList;
class TFormChecks;
class TFormPreview;
class TObjectInspector;
enum class TAlignCommand;

class TDesignerWindow : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TDesignerWindow)
public:
    // Made as the application makes its forms; Start then fills it in.
    explicit TDesignerWindow(Classes::TComponent* owner);
    ~TDesignerWindow() override;

    // The palette of the packages, and a new form. Raises EClassNotFound when no loaded package
    // brings TZAQButton, which the window is made of.
    void Start(const TPalette& palette, const TPackageHost& host);

    // A new empty form, or the form file; raises the reader's errors with the old form kept.
    void NewForm();
    void OpenFile(const std::string& path);

    TDesignModel& Model() const { return *FModel; }
    TDesignSurface& Surface() const { return *FSurface; }
    TComponentPalette& PaletteBar() const { return *FPalette; }
    Extctrls::TScrollBox& FormView() const { return *FView; }
    TObjectInspector& Inspector() const { return *FInspector; }
    TComponentTree& Tree() const { return *FTree; }
    TFindingsList& Findings() const { return *FFindings; }
    // The preview at another scale and scheme, while it is open; null otherwise.
    TFormPreview* Preview() const { return FPreview; }
    // The toolbar's button of a command, by its caption without "&" ("Save"); null when none.
    Controls::TControl* ToolButton(const std::string& caption) const;

    // Saves where the form came from, asking for a name when it has none; false when the user
    // cancelled or the file could not be written (the user was told).
    bool Save();
    // Runs the form as it now is in a window of its own, as `zaqdesigner try` does.
    void TryForm();
    // With unsaved changes: asks whether to save them; false when the user cancelled.
    bool MayDiscard();
    // The selection's bounds aligned or sized as one step; the first chosen is the reference.
    void AlignSelection(TAlignCommand command);
    // The tab order dialog over the selection's parent (the form when nothing is selected).
    void EditTabOrder();
    // Opens the preview at scale 2 in the dark scheme, or closes it.
    void TogglePreview();
    // The form checked again now, as it is after every change once the window is idle.
    void CheckForm();

    void Dispatch(Messages::TMessage& message) override;

private:
    struct TCommandButton {
        Controls::TControl* Button;
        std::string Caption;
        std::function<void()> Run;
    };

    void BuildToolbar();
    void BuildSide();
    void BuildFindings();
    void LetGoOfForm();
    void ShowForm();
    void ShowSelection();
    void FormChanged();
    Classes::TFormProperties StoredPropertiesOf(const Classes::TComponent& component);
    void AddCommand(const std::string& caption, const std::string& hint, std::function<void()> run);
    void CommandClick(System::TObject* sender);
    void Install(std::unique_ptr<TDesignModel> model);
    void ModelChanged(TDesignChange change);
    void UpdateTitle();
    void Report(const std::string& message);
    void OpenAsked();
    void CycleGrid();
    void SwitchFocus();
    bool ShortCut(unsigned key, bool ctrl, bool shift);
    void FormClose(System::TObject* sender, Forms::TCloseAction& action);

    std::unique_ptr<TDesignModel> FModel;
    int FObserverKey = 0;
    Extctrls::TPanel* FToolbar = nullptr;
    TComponentPalette* FPalette = nullptr;
    Extctrls::TPanel* FSide = nullptr;
    Extctrls::TPanel* FBottom = nullptr;
    Extctrls::TScrollBox* FView = nullptr;
    TDesignSurface* FSurface = nullptr;
    Forms::TForm* FTried = nullptr;
    TObjectInspector* FInspector = nullptr;
    TComponentTree* FTree = nullptr;
    TFindingsList* FFindings = nullptr;
    std::unique_ptr<TFormChecks> FChecks;
    TFormPreview* FPreview = nullptr;
    bool FCheckPosted = false;
    // The form as its file would now hold it, written when first asked after a change.
    std::optional<Classes::TFormObject> FStoredTree;
    std::vector<TCommandButton> FCommands;
};

}  // namespace Designer
