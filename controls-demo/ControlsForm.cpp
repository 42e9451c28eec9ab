// The controls demo's window. Everything it shows comes from its stored description, but for the
// list's selection and the tree's expanded nodes, set when it is created.
#include "ControlsForm.h"

#include "rtl/Module.h"
#include "rtl/TypeInfo.h"

namespace {
// Ties the names in the form's stored description to members of the class: each control name to
// the pointer that receives the control, and one handler name to FormCreate. The class
// registration below hands this function to the class's metadata. FormCreate then works through
// the published pointers, which start out null, so it relies on the description having filled
// them.
void PublishControlsForm(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TControlsForm> p(meta);
    p.Field("Footer", &TControlsForm::Footer);
    p.Field("Actions", &TControlsForm::Actions);
    p.Field("Apply", &TControlsForm::Apply);
    p.Field("Help", &TControlsForm::Help);
    p.Field("Dismiss", &TControlsForm::Dismiss);
    p.Field("Ok", &TControlsForm::Ok);
    p.Field("Cancel", &TControlsForm::Cancel);
    p.Field("Sections", &TControlsForm::Sections);
    p.Field("Divider", &TControlsForm::Divider);
    p.Field("Pages", &TControlsForm::Pages);
    p.Field("General", &TControlsForm::General);
    p.Field("NameLabel", &TControlsForm::NameLabel);
    p.Field("NameEdit", &TControlsForm::NameEdit);
    p.Field("ThemeLabel", &TControlsForm::ThemeLabel);
    p.Field("Theme", &TControlsForm::Theme);
    p.Field("Toolbar", &TControlsForm::Toolbar);
    p.Field("Sync", &TControlsForm::Sync);
    p.Field("RecentLabel", &TControlsForm::RecentLabel);
    p.Field("Recent", &TControlsForm::Recent);
    p.Field("FoldersLabel", &TControlsForm::FoldersLabel);
    p.Field("FoldersFrame", &TControlsForm::FoldersFrame);
    p.Field("Folders", &TControlsForm::Folders);
    p.Field("VolumeLabel", &TControlsForm::VolumeLabel);
    p.Field("Volume", &TControlsForm::Volume);
    p.Field("Advanced", &TControlsForm::Advanced);
    p.Handler("FormCreate", &TControlsForm::FormCreate);
}
}  // namespace

// The function passed last supplies the published names, so a control added to the description and
// the class needs its line there too.
ZAQ_IMPLEMENT_CREATABLE(TControlsForm, Forms::TForm, "ControlsForm", PublishControlsForm)

TControlsForm* ControlsForm = nullptr;

TControlsForm::TControlsForm(Classes::TComponent* owner) : Forms::TForm(owner) {}

void TControlsForm::FormCreate(System::TObject*) {
    // Indices count from zero, so this selects the second entry.
    Recent->SetItemIndex(1);
    for (int i = 0; i < Sections->Items()->RootCount(); ++i) Sections->Items()->Root(i)->Expand(true);
    // Needs a first root with at least one child; that child becomes the selected section.
    Sections->SetSelected(Sections->Items()->Root(0)->Item(0));
}
