// The object inspector: its pages of rows, applying what is typed, and the keys Enter and Escape.
#include "ObjectInspector.h"

#include <algorithm>

#include "PictureDialog.h"
#include "PlainIdentifier.h"
#include "rtl/Exception.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/TabSheet.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/extctrls/ScrollBox.h"
#include "vcl/forms/CustomForm.h"

namespace Designer {

namespace {

// Shows one component as rows on two pages and passes edits on to the designer. Inspect reads the
// properties, makes a row for each and lays them out; a row's OnApply comes back to Apply, which
// calls the matching callback and then reads the values anew. FRows keeps the order in which the
// properties were listed, and updates match rows to properties by that index. FGeneration rises
// whenever the rows are deleted, which tells code returning from a callback whether its row still
// exists. Callbacks should be set before Inspect, since stored marks and handler names come from
// them.
Comctrls::TTabSheet* AddPage(Comctrls::TPageControl* pages, const std::string& caption) {
    auto* page = new Comctrls::TTabSheet(pages->Owner());
    page->SetPageControl(pages);
    page->SetCaption(caption);
    return page;
}

// The box sits in the page but belongs to the page's owner, the inspector, as the page itself
// does.
Extctrls::TScrollBox* AddBox(Comctrls::TTabSheet* page) {
    auto* box = new Extctrls::TScrollBox(page->Owner());
    box->SetParent(page);
    box->SetAlign(Controls::alClient);
    box->SetColor(Graphics::clWindow);
    return box;
}

}  // namespace

TObjectInspector::TObjectInspector(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    FPages = new Comctrls::TPageControl(this);
    FPages->SetParent(this);
    FPages->SetAlign(Controls::alClient);
    FPropertiesPage = AddPage(FPages, "Properties");
    FEventsPage = AddPage(FPages, "Events");
    FPropertiesBox = AddBox(FPropertiesPage);
    FEventsBox = AddBox(FEventsPage);
    FPages->SetActivePage(FPropertiesPage);
    // A default that can be replaced: callers may assign another function to choose pictures
    // without the modal dialog.
    ChoosePicture = [this](Classes::TComponent& component, const std::string& path, std::string& text) {
        return DefaultChoosePicture(component, path, text);
    };
}

TObjectInspector::~TObjectInspector() = default;

// Starts afresh even for the component already shown: open rows close, pending text is dropped and
// both pages scroll to the top. With nullptr the pages stay empty.
void TObjectInspector::Inspect(Classes::TComponent* component) {
    ClearRows();
    FComponent = component;
    if (!component) return;
    std::vector<TInspectorRow*> parents;
    for (const TInspectorProperty& property : ReadProperties()) AddRow(property, parents);
    LayOut();
}

void TObjectInspector::ClearRows() {
    // Counted up before the rows go, so that an Apply further up the call stack notices.
    // FEditingRow is dropped too, or the next focus change would apply text from a deleted row.
    ++FGeneration;
    FEditingRow = nullptr;
    for (TInspectorRow* row : FRows) delete row;
    FRows.clear();
    FPropertiesBox->ScrollTo({0, 0});
    FEventsBox->ScrollTo({0, 0});
}

// Needs a component; callers check for null first. Handler names for events come from HandlerOf,
// and an event counts as stored exactly when it has one.
std::vector<TInspectorProperty> TObjectInspector::ReadProperties() const {
    const Classes::TFormProperties stored =
        FCallbacks.StoredProperties ? FCallbacks.StoredProperties(*FComponent) : Classes::TFormProperties{};
    std::vector<TInspectorProperty> properties = TInspectorProperties::List(*FComponent, stored);
    for (TInspectorProperty& property : properties) {
        if (property.Kind != TInspectorKind::Event) continue;
        property.Value = FCallbacks.HandlerOf ? FCallbacks.HandlerOf(*FComponent, property.Path) : "";
        property.Stored = !property.Value.empty();
    }
    return properties;
}

void TObjectInspector::AddRow(const TInspectorProperty& property, std::vector<TInspectorRow*>& parents) {
    // `parents` holds the chain of rows above the next one. After Font and Font.Size it has two
    // entries; Font.Style at depth 1 cuts it back to Font, takes that as its parent and is then
    // added itself. This relies on a parent being listed right before its parts, with the depth
    // growing by one at a time.
    parents.resize(static_cast<std::size_t>(property.Depth));
    auto* row = new TInspectorRow(this, property, parents.empty() ? nullptr : parents.back());
    row->SetParent(property.Kind == TInspectorKind::Event ? FEventsBox : FPropertiesBox);
    row->OnApply = [this](TInspectorRow& r, const std::string& text) { Apply(r, text); };
    row->OnHeightChanged = [this](TInspectorRow&) { LayOut(); };
    row->OnChoosePicture = [this](TInspectorRow& r) { ChoosePictureFor(r); };
    row->OnProposeHandler = [this](TInspectorRow& r) { ProposeHandler(r); };
    FRows.push_back(row);
    parents.push_back(row);
}

void TObjectInspector::LayOut() {
    LayOut(*FPropertiesBox);
    LayOut(*FEventsBox);
}

// Rows are stacked by hand: aligned children of a scroll box would not scroll.
void TObjectInspector::LayOut(Extctrls::TScrollBox& box) {
    const Types::TPoint scrolled = box.ScrollPos();
    // Starts above the visible area by the amount scrolled: at 44 the first row of 22 lies at -44
    // and the third at 0.
    int top = -scrolled.Y;
    // Room for the scroll bar is kept whether or not it shows, so its coming and going does not
    // change the width and wrap errors differently.
    const int width = std::max(box.ClientWidth() - Extctrls::TScrollBoxBar::Thickness, 80);
    for (TInspectorRow* row : FRows) {
        if (row->Parent() != &box) continue;
        const bool shown = row->Opened();
        row->SetVisible(shown);
        if (!shown) continue;
        // The new width must be in place before NeededHeight measures the wrapped error; a second
        // call then corrects the height if it differs.
        row->SetBounds(0, top, width, row->Height());
        const int height = row->NeededHeight();
        if (height != row->Height()) row->SetBounds(0, top, width, height);
        top += height;
    }
    box.UpdateScrollBars();
}

void TObjectInspector::SetBounds(int left, int top, int width, int height) {
    Controls::TCustomControl::SetBounds(left, top, width, height);
    LayOut();
}

void TObjectInspector::Refresh() {
    if (!FComponent) return;
    const std::vector<TInspectorProperty> properties = ReadProperties();
    // A different number of rows means the old ones no longer match by index, so they are made
    // anew. Otherwise the values are updated in place, which keeps open rows and text being typed.
    if (properties.size() != FRows.size()) return Inspect(FComponent);
    for (std::size_t i = 0; i < properties.size(); ++i) FRows[i]->Update(properties[i], false);
}

TInspectorRow* TObjectInspector::Row(const std::string& path) const {
    for (TInspectorRow* row : FRows)
        if (row->Property().Path == path) return row;
    return nullptr;
}

std::string TObjectInspector::ErrorText() const {
    // ShowError clears the other rows before setting its own, so the first error found is the one
    // being shown.
    for (const TInspectorRow* row : FRows)
        if (!row->Error().empty()) return row->Property().Path + ": " + row->Error();
    return "";
}

// The focus may be on the row itself or on its editor, a direct child; both count as the row.
TInspectorRow* TObjectInspector::RowHolding(const Controls::TControl* control) const {
    for (TInspectorRow* row : FRows)
        if (control && (control == row || control->Parent() == row)) return row;
    return nullptr;
}

void TObjectInspector::Apply(TInspectorRow& row, const std::string& text) {
    if (!FComponent) return;
    const TInspectorProperty& property = row.Property();
    // The designer may show another component from inside its callback, freeing this row.
    const unsigned generation = FGeneration;
    std::string error;
    if (property.Kind == TInspectorKind::Event)
        error = FCallbacks.BindHandler ? FCallbacks.BindHandler(*FComponent, property.Path, text) : "";
    else if (property.Kind == TInspectorKind::SetElement)
        error = FCallbacks.ApplyProperty ? FCallbacks.ApplyProperty(*FComponent, row.ParentRow()->Property().Path, text)
                                         : "";
    else
        error = FCallbacks.ApplyProperty ? FCallbacks.ApplyProperty(*FComponent, property.Path, text) : "";
    // If the rows were rebuilt during the callback, `row` and `property` refer to freed memory,
    // and the new rows already carry current values.
    if (generation != FGeneration) return;
    if (!error.empty()) return ShowError(row, error);
    row.SetError("");
    // Everything is read again, since one change can show in several rows, such as a set and its
    // elements. The applied row is forced to the value read back, while text pending in other rows
    // is kept.
    const std::vector<TInspectorProperty> properties = ReadProperties();
    for (std::size_t i = 0; i < properties.size() && i < FRows.size(); ++i)
        FRows[i]->Update(properties[i], FRows[i] == &row);
}

void TObjectInspector::ApplyPending(TInspectorRow& row) {
    // Without this test, merely passing through a row would write its unchanged value to the
    // component.
    if (row.Pending()) Apply(row, row.EditedText());
}

void TObjectInspector::ShowError(TInspectorRow& row, const std::string& error) {
    for (TInspectorRow* other : FRows)
        if (other != &row) other->SetError("");
    row.SetError(error);
}

void TObjectInspector::ChoosePictureFor(TInspectorRow& row) {
    std::string text;
    // A false result means cancelled or unchanged, and nothing is applied.
    if (FComponent && ChoosePicture && ChoosePicture(*FComponent, row.Property().Path, text)) Apply(row, text);
}

bool TObjectInspector::DefaultChoosePicture(Classes::TComponent& component, const std::string& path,
                                            std::string& text) {
    TPictureDialog dialog(nullptr);
    dialog.ShowPropertyOf(component, path);
    if (dialog.ShowModal() != Controls::mrOk || !dialog.Changed()) return false;
    text = dialog.PropertyText();
    return true;
}

// The usual name: the component's and the event's without "On", OkButton's OnClick -> OkButtonClick.
void TObjectInspector::ProposeHandler(TInspectorRow& row) {
    if (!FComponent) return;
    const std::string& event = row.Property().Path;
    const std::string name = FComponent->Name() + (event.rfind("On", 0) == 0 ? event.substr(2) : event);
    if (!IsPlainIdentifier(name))
        return ShowError(row, "\"" + name + "\" is no plain identifier; type a handler's name");
    // The name goes into the entry before it is applied, so that if the designer refuses it, it
    // stays there to be corrected.
    if (auto* edit = dynamic_cast<Controls::TControl*>(row.Editor())) edit->SetText(name);
    Apply(row, name);
}

// Returns true when the key was used. With nothing pending and no error shown, Enter and Escape go
// on to the base class, leaving them to the form.
bool TObjectInspector::DialogKey(unsigned key) {
    Forms::TCustomForm* form = Forms::GetParentForm(this);
    TInspectorRow* row = form ? RowHolding(form->Focus().Focused()) : nullptr;
    if (!row) return false;
    if (key == Messages::VK_RETURN && (row->Pending() || !row->Error().empty())) {
        Apply(*row, row->EditedText());
        return true;
    }
    if (key == Messages::VK_ESCAPE && (row->Pending() || !row->Error().empty())) {
        row->Revert();
        return true;
    }
    return false;
}

// Leaving a row applies what was typed into it.
void TObjectInspector::FocusChanged(Controls::TControl* focused) {
    TInspectorRow* row = RowHolding(focused);
    if (FEditingRow && FEditingRow != row) {
        // Cleared before applying, so that a focus change raised by the callback does not apply
        // the same row a second time. Moving between a row and its own editor does not count as
        // leaving.
        TInspectorRow* left = std::exchange(FEditingRow, nullptr);
        ApplyPending(*left);
    }
    FEditingRow = row;
}

void TObjectInspector::Dispatch(Messages::TMessage& message) {
    switch (message.Msg) {
        case Messages::CM_DIALOGKEY:
            if (DialogKey(static_cast<unsigned>(message.WParam))) {
                // A nonzero result marks the dialog key as handled.
                message.Result = 1;
                return;
            }
            Controls::TCustomControl::Dispatch(message);
            break;
        case Messages::CM_FOCUSCHANGED:
            Controls::TCustomControl::Dispatch(message);
            FocusChanged(reinterpret_cast<Controls::TControl*>(message.LParam));
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

}  // namespace Designer
