// The form checks' findings as a list the designer shows beside the form: one row a finding, an
// icon for its kind before its message. A click on a row, or Enter on the selected one, hands its
// component to the designer to select.
#pragma once

#include <functional>
#include <vector>

#include "FormFinding.h"
#include "vcl/stdctrls/ListBox.h"

namespace Designer {

class TFindingsList : public Stdctrls::TListBox {
    ZAQ_DECLARE_CLASS(TFindingsList)
public:
    explicit TFindingsList(Classes::TComponent* owner);

    // The selection stays on the same finding when it is still there.
    void SetFindings(std::vector<TFormFinding> findings);
    const std::vector<TFormFinding>& Findings() const { return FFindings; }
    // The finding of the selected row, or null.
    const TFormFinding* SelectedFinding() const;

    std::function<void(Classes::TComponent*)> OnSelectComponent;

    void Dispatch(Messages::TMessage& message) override;

private:
    void RowClicked(System::TObject* sender);
    void ChooseSelected();
    void DrawFinding(Controls::TWinControl* control, int index, Types::TRect row, Stdctrls::TOwnerDrawState state);
    void DrawIcon(Graphics::TCanvas& canvas, TFindingKind kind, const Types::TRect& box);

    std::vector<TFormFinding> FFindings;
};

}  // namespace Designer
