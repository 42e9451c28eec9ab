// The controls demo's window: a settings window holding one of each standard control and a pair of
// picture buttons, all read from its stored description.
#pragma once

#include "ZAQButton.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/TabSheet.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/ScrollBox.h"
#include "vcl/extctrls/Splitter.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/ListBox.h"
#include "vcl/stdctrls/ScrollBar.h"

class TControlsForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TControlsForm)
public:
    Extctrls::TPanel* Footer = nullptr;
    Extctrls::TPanel* Actions = nullptr;
    Zaqbutton::TZAQButton* Apply = nullptr;
    Zaqbutton::TZAQButton* Help = nullptr;
    Extctrls::TPanel* Dismiss = nullptr;
    Stdctrls::TButton* Ok = nullptr;
    Stdctrls::TButton* Cancel = nullptr;
    Comctrls::TTreeView* Sections = nullptr;
    Extctrls::TSplitter* Divider = nullptr;
    Comctrls::TPageControl* Pages = nullptr;
    Comctrls::TTabSheet* General = nullptr;
    Stdctrls::TLabel* NameLabel = nullptr;
    Stdctrls::TEdit* NameEdit = nullptr;
    Stdctrls::TLabel* ThemeLabel = nullptr;
    Stdctrls::TComboBox* Theme = nullptr;
    Stdctrls::TCheckBox* Toolbar = nullptr;
    Stdctrls::TCheckBox* Sync = nullptr;
    Stdctrls::TLabel* RecentLabel = nullptr;
    Stdctrls::TListBox* Recent = nullptr;
    Stdctrls::TLabel* FoldersLabel = nullptr;
    Extctrls::TPanel* FoldersFrame = nullptr;
    Extctrls::TScrollBox* Folders = nullptr;
    Stdctrls::TLabel* VolumeLabel = nullptr;
    Stdctrls::TScrollBar* Volume = nullptr;
    Comctrls::TTabSheet* Advanced = nullptr;

    explicit TControlsForm(Classes::TComponent* owner);

    // What a form file cannot say: the list's selection and the tree's open branches.
    void FormCreate(System::TObject* sender);
};

extern TControlsForm* ControlsForm;
