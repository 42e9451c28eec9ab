// TMainForm's unit. The form file is linked in by zaq_add_form(designed-form MainForm.dfm), as the
// resource DFM TMAINFORM that the form's construction reads; the publishing table names each field
// and handler that the file refers to, so "OnClick = HelloButtonClick" binds.
#include "MainForm.h"

#include <cstdio>

#include "rtl/Module.h"
#include "rtl/TypeInfo.h"

namespace {
void PublishMainForm(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TMainForm> p(meta);
    p.Field("HelloButton", &TMainForm::HelloButton);
    p.Field("QuitButton", &TMainForm::QuitButton);
    p.Handler("HelloButtonClick", &TMainForm::HelloButtonClick);
    p.Handler("QuitButtonClick", &TMainForm::QuitButtonClick);
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TMainForm, Forms::TForm, "MainForm", PublishMainForm)

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(Classes::TComponent* owner) : Forms::TForm(owner) {}

void TMainForm::HelloButtonClick(System::TObject*) {
    std::printf("Hello from %s\n", HelloButton->Name().c_str());
    std::fflush(stdout);
}

void TMainForm::QuitButtonClick(System::TObject*) {
    std::printf("Quit\n");
    std::fflush(stdout);
    Close();
}
