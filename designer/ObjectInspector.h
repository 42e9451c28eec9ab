// The designer's object inspector: one component's (or the form's) published properties in stored
// order on a "Properties" page and its events on an "Events" page, a row each, values as the form
// file writes them and bold where the file holds them. A value typed is applied on Enter or on
// leaving its row, and refused with the reader's error beside it; Escape takes it back. Every
// change goes to the designer through TInspectorCallbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InspectorCallbacks.h"
#include "InspectorRow.h"
#include "vcl/controls/CustomControl.h"

namespace Comctrls {
class TPageControl;
class TTabSheet;
}  // namespace Comctrls
namespace Extctrls { class TScrollBox; }

namespace Designer {

class TObjectInspector : public Controls::TCustomControl {
public:
    explicit TObjectInspector(Classes::TComponent* owner);
    ~TObjectInspector() override;

    void SetCallbacks(TInspectorCallbacks callbacks) { FCallbacks = std::move(callbacks); }
    // Shows the component's rows (nullptr: none); the component must outlive its showing or be
    // replaced first.
    void Inspect(Classes::TComponent* component);
    Classes::TComponent* Inspected() const { return FComponent; }
    // Reads the values again after the component changed elsewhere (undo, a move, a rename);
    // a value being typed stays.
    void Refresh();

    // The row of a property's (or an event's, or a set element's) dotted path, or nullptr.
    TInspectorRow* Row(const std::string& path) const;
    const std::vector<TInspectorRow*>& Rows() const { return FRows; }
    Comctrls::TPageControl* Pages() const { return FPages; }
    Comctrls::TTabSheet* PropertiesPage() const { return FPropertiesPage; }
    Comctrls::TTabSheet* EventsPage() const { return FEventsPage; }
    // The refusal shown, "Font.Size: ...", empty when none is.
    std::string ErrorText() const;

    // Chooses a picture for the row's property: the text to apply (@FILE, nil), or nothing when
    // cancelled. By default the picture dialog, shown modally at the component's size.
    std::function<bool(Classes::TComponent& component, const std::string& path, std::string& text)> ChoosePicture;

    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(Messages::TMessage& message) override;

private:
    void ClearRows();
    void AddRow(const TInspectorProperty& property, std::vector<TInspectorRow*>& parents);
    std::vector<TInspectorProperty> ReadProperties() const;
    void LayOut();
    void LayOut(Extctrls::TScrollBox& box);
    TInspectorRow* RowHolding(const Controls::TControl* control) const;
    void Apply(TInspectorRow& row, const std::string& text);
    void ApplyPending(TInspectorRow& row);
    void ShowError(TInspectorRow& row, const std::string& error);
    void ChoosePictureFor(TInspectorRow& row);
    void ProposeHandler(TInspectorRow& row);
    bool DialogKey(unsigned key);
    void FocusChanged(Controls::TControl* focused);
    bool DefaultChoosePicture(Classes::TComponent& component, const std::string& path, std::string& text);

    TInspectorCallbacks FCallbacks;
    Classes::TComponent* FComponent = nullptr;
    Comctrls::TPageControl* FPages;
    Comctrls::TTabSheet* FPropertiesPage;
    Comctrls::TTabSheet* FEventsPage;
    Extctrls::TScrollBox* FPropertiesBox;
    Extctrls::TScrollBox* FEventsBox;
    std::vector<TInspectorRow*> FRows;
    TInspectorRow* FEditingRow = nullptr;  // the row whose editor last had the focus
    unsigned FGeneration = 0;              // counts the times the rows were made anew
};

}  // namespace Designer
