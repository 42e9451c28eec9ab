// The window of items, made in code.
#include "ItemsForm.h"

#include <cstdio>
#include <string>

namespace {

// The handlers that report a choice, and FillMany with its count, all print through here, so the
// line's form is kept in one place. The flush lets a reader on a pipe see each line as it happens.
void Print(const std::string& name, const std::string& value) {
    std::printf("changed %s %s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}

}  // namespace

TItemsForm::TItemsForm(Classes::TComponent* owner) : Forms::TForm(owner) {
    SetCaption("Accessible items");
    SetBounds(40, 40, 520, 220);
    Colours = AddList("Colours", 10, 10, 120, 80);
    Colours->Items()->SetText("Red\nGreen\nBlue\nCyan\nMagenta\nYellow\nBlack\nWhite\n");
    Colours->SetItemIndex(0);
    Many = AddList("Many", 10, 100, 120, 100);
    // The update bracket spares the list from reacting to each of the 100,000 additions; EndUpdate
    // must match it.
    Many->Items()->BeginUpdate();
    for (int i = 0; i < ManyRows; ++i) Many->Items()->Add("Row " + std::to_string(i));
    Many->Items()->EndUpdate();

    Garden = new Comctrls::TTreeView(this);
    Garden->SetParent(this);
    Garden->SetBounds(140, 10, 120, 120);
    Garden->SetHint("Garden");
    Garden->SetTabStop(true);
    // A leading tab puts a line one level down, so Apple and Pear are children of Fruits, and Nuts
    // is a second root.
    Garden->Items()->SetText("Fruits\n\tApple\n\tPear\nNuts\n");
    // The handler is attached after the items are in, so filling the tree prints nothing. Pages
    // and Sizes follow the same order.
    Garden->OnChange = System::TNotifyEvent(this, &TItemsForm::GardenChange);

    Pages = new Comctrls::TPageControl(this);
    Pages->SetParent(this);
    Pages->SetBounds(270, 10, 150, 100);
    Pages->SetHint("Pages");
    Pages->SetTabStop(true);
    for (const char* caption : {"General", "Advanced"}) {
        auto* sheet = new Comctrls::TTabSheet(this);
        sheet->SetCaption(caption);
        sheet->SetPageControl(Pages);
    }
    Pages->OnChange = System::TNotifyEvent(this, &TItemsForm::PagesChange);

    Sizes = new Stdctrls::TComboBox(this);
    Sizes->SetParent(this);
    Sizes->SetBounds(270, 120, 150, 22);
    Sizes->SetStyle(Stdctrls::csDropDownList);
    Sizes->SetTabStop(true);
    Sizes->Items()->SetText("Small\nMedium\nLarge\n");
    Sizes->SetItemIndex(0);
    Sizes->OnChange = System::TNotifyEvent(this, &TItemsForm::SizesChange);

    AddButton("Add colour", 10, &TItemsForm::AddColour);
    AddButton("Remove colour", 40, &TItemsForm::RemoveColour);
    AddButton("Fill many", 70, &TItemsForm::FillMany);
}

// Takes the handler as a pointer to member, so one helper serves all three buttons. No pointer is
// kept: the form owns each button.
void TItemsForm::AddButton(const char* caption, int top, void (TItemsForm::*click)(System::TObject*)) {
    auto* button = new Stdctrls::TButton(this);
    button->SetParent(this);
    button->SetBounds(430, top, 80, 24);
    button->SetCaption(caption);
    button->OnClick = System::TNotifyEvent(this, click);
}

void TItemsForm::AddColour(System::TObject*) { Colours->Items()->Add("Orange"); }

// The later rows move up by one, so after the first click Green stands at index 0.
void TItemsForm::RemoveColour(System::TObject*) { Colours->Items()->Delete(0); }

// One by one, as a program that knows nothing of updates adds them.
void TItemsForm::FillMany(System::TObject*) {
    for (int i = 0; i < 1000; ++i) Many->Items()->Add("More " + std::to_string(i));
    // The count is printed after the last addition: 101000 on the first click, 102000 on the
    // second, if nothing else changes the list.
    Print("Many", std::to_string(Many->Count()));
}

// The name given here is what ListClick prints, and it also serves as the hint. The click handler
// is attached before the caller adds rows.
Stdctrls::TListBox* TItemsForm::AddList(const char* name, int left, int top, int width, int height) {
    auto* list = new Stdctrls::TListBox(this);
    list->SetName(name);
    list->SetParent(this);
    list->SetBounds(left, top, width, height);
    list->SetHint(name);
    list->SetTabStop(true);
    list->OnClick = System::TNotifyEvent(this, &TItemsForm::ListClick);
    return list;
}

// Shared by Colours and Many; the sender tells them apart. The cast holds because only AddList
// attaches this handler. The value printed is the row's index, not its text.
void TItemsForm::ListClick(System::TObject* sender) {
    const auto* list = static_cast<Stdctrls::TListBox*>(sender);
    Print(list->Name(), std::to_string(list->ItemIndex()));
}

// With no node selected the value is empty, and the line ends after the space that follows the
// name.
void TItemsForm::GardenChange(System::TObject*) { Print("Garden", Garden->Selected() ? Garden->Selected()->Text() : ""); }

void TItemsForm::PagesChange(System::TObject*) { Print("Pages", Pages->ActivePage()->Caption()); }

void TItemsForm::SizesChange(System::TObject*) { Print("Sizes", Sizes->GetText()); }
