// One row of the object inspector: a property's name, indented under the object or set it belongs
// to, and its value in the editor its kind takes (an entry, a drop-down, a check box, a button
// for the picture dialog); a nested object or a set opens and closes with its +/- box.
#pragma once

#include <functional>
#include <string>

#include "InspectorProperties.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/graphics/Canvas.h"

namespace Stdctrls {
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
}  // namespace Stdctrls

namespace Designer {

class TInspectorRow : public Controls::TCustomControl {
public:
    static constexpr int RowHeight = 22;
    static constexpr int IndentStep = 12;
    static constexpr int SwatchWidth = 18;

    TInspectorRow(Classes::TComponent* owner, const TInspectorProperty& property, TInspectorRow* parentRow);

    const TInspectorProperty& Property() const { return FProperty; }
    // The object or set row this one belongs to, or nullptr at the top.
    TInspectorRow* ParentRow() const { return FParentRow; }
    bool Expandable() const;
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool value);
    // Shown while every row above it is expanded.
    bool Opened() const;

    // The control the value is edited in, or nullptr for a row that is only opened and closed.
    Controls::TControl* Editor() const { return FEditor; }
    // The text typed or chosen that was not applied yet.
    std::string EditedText() const;
    bool Pending() const;
    // The new value and stored-ness; an edit in progress is kept unless `force`.
    void Update(const TInspectorProperty& property, bool force);
    // Back to the value, the error gone.
    void Revert();
    // A refusal is shown under the value, the row growing to hold it.
    const std::string& Error() const { return FError; }
    void SetError(const std::string& text);
    // RowHeight, and the lines of an error shown.
    int NeededHeight();
    // Where the value is drawn and edited: the right part of the row.
    int ValueLeft() const;
    // The +/- box of an expandable row.
    Types::TRect ExpanderRect() const;

    // Asked of the inspector: to apply text to the row's property (the editor's text or a set with
    // an element put in or out), to lay the rows out again, to choose a picture, to propose a handler.
    std::function<void(TInspectorRow& row, const std::string& text)> OnApply;
    std::function<void(TInspectorRow& row)> OnHeightChanged;  // opened, closed, an error shown or gone
    std::function<void(TInspectorRow& row)> OnChoosePicture;
    std::function<void(TInspectorRow& row)> OnProposeHandler;

    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(Messages::TMessage& message) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    void CreateEditor();
    Stdctrls::TComboBox* CreateComboBox(bool dropDownList);
    void ShowValue();
    void PlaceEditor();
    void MarkStored();
    void ChoiceSelected(System::TObject* sender);
    void ElementClicked(System::TObject* sender);
    void PictureClicked(System::TObject* sender);
    void EditorDoubleClicked(System::TObject* sender);
    void FamiliesDropping(System::TObject* sender);
    void KeyDown(unsigned key);
    Types::TRect ErrorRect() const;

    TInspectorProperty FProperty;
    TInspectorRow* FParentRow;
    Controls::TControl* FEditor = nullptr;
    Stdctrls::TEdit* FEdit = nullptr;
    Stdctrls::TComboBox* FCombo = nullptr;
    Stdctrls::TCheckBox* FCheck = nullptr;
    Stdctrls::TButton* FPictureButton = nullptr;
    bool FExpanded = false;
    bool FShowing = false;  // setting the editor's value, which is no user's choice
    std::string FError;
    Graphics::TCanvas FMeasure;
};

}  // namespace Designer
