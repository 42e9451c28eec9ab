// A window of the controls that hold items, for reading with a screen reader's client: a list of
// colours, a tree of a garden, two pages, a combo box of sizes and a list of 100,000 rows, with
// buttons that add a colour, take the first away and add a thousand rows. Every choice a handler
// hears is printed on standard output as "changed NAME VALUE", so that a test sees the handler run.
#pragma once

#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/ListBox.h"

class TItemsForm : public Forms::TForm {
public:
    static constexpr int ManyRows = 100000;

    explicit TItemsForm(Classes::TComponent* owner);

    Stdctrls::TListBox* Colours = nullptr;
    Comctrls::TTreeView* Garden = nullptr;
    Comctrls::TPageControl* Pages = nullptr;
    Stdctrls::TComboBox* Sizes = nullptr;
    Stdctrls::TListBox* Many = nullptr;

private:
    Stdctrls::TListBox* AddList(const char* name, int left, int top, int width, int height);
    void AddButton(const char* caption, int top, void (TItemsForm::*click)(System::TObject*));
    void AddColour(System::TObject*);
    void RemoveColour(System::TObject*);
    void FillMany(System::TObject*);
    void ListClick(System::TObject* sender);
    void GardenChange(System::TObject* sender);
    void PagesChange(System::TObject* sender);
    void SizesChange(System::TObject* sender);
};
