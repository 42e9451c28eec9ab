// The designer's tab order editor: a modal dialog listing a parent's focusable controls in the
// order Tab reaches them, moved up and down by buttons or Ctrl+Up and Ctrl+Down, answered with OK
// or Cancel. It only proposes the order: the designer applies it, so that it can be undone.
#pragma once

#include <optional>
#include <vector>

#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/ListBox.h"

namespace Designer {

class TTabOrderDialog : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TTabOrderDialog)
public:
    TTabOrderDialog(Classes::TComponent* owner, std::vector<Controls::TControl*> order);

    // Shows the dialog over the parent's controls; the order chosen when OK answers it, else null.
    static std::optional<std::vector<Controls::TControl*>> Execute(const Controls::TWinControl& parent);

    const std::vector<Controls::TControl*>& Order() const { return FOrder; }
    Stdctrls::TListBox* List() const { return FList; }
    Stdctrls::TButton* MoveUpButton() const { return FMoveUp; }
    Stdctrls::TButton* MoveDownButton() const { return FMoveDown; }
    Stdctrls::TButton* OkButton() const { return FOk; }
    Stdctrls::TButton* CancelButton() const { return FCancel; }

    // Moves the selected control one place earlier (-1) or later (1), keeping it selected.
    void MoveSelected(int step);
    void Dispatch(Messages::TMessage& message) override;

private:
    Stdctrls::TButton* AddButton(const char* caption, int top, Controls::TModalResult result);
    void ShowOrder();
    void MoveUpClick(System::TObject* sender);
    void MoveDownClick(System::TObject* sender);

    std::vector<Controls::TControl*> FOrder;
    Stdctrls::TListBox* FList = nullptr;
    Stdctrls::TButton* FMoveUp = nullptr;
    Stdctrls::TButton* FMoveDown = nullptr;
    Stdctrls::TButton* FOk = nullptr;
    Stdctrls::TButton* FCancel = nullptr;
};

}  // namespace Designer
