// The demo's window. Everything it shows comes from its stored description.
#include "Unit1.h"

#include "rtl/Module.h"
#include "rtl/TypeInfo.h"

namespace {
// Lists the form's component fields and its FormCreate handler by name, so that the names in the
// stored description can be tied to these members; the macro below attaches the list to the class.
void PublishForm1(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TForm1> p(meta);
    p.Field("ZAQButton1", &TForm1::ZAQButton1);
    p.Field("Image1", &TForm1::Image1);
    p.Field("ZAQButton4", &TForm1::ZAQButton4);
    p.Field("ZAQButton5", &TForm1::ZAQButton5);
    p.Field("ZAQButton6", &TForm1::ZAQButton6);
    p.Field("Shape1", &TForm1::Shape1);
    p.Field("ZAQButton2", &TForm1::ZAQButton2);
    p.Field("ZAQButton3", &TForm1::ZAQButton3);
    p.Field("ZAQButton7", &TForm1::ZAQButton7);
    p.Handler("FormCreate", &TForm1::FormCreate);
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TForm1, Forms::TForm, "Unit1", PublishForm1)

TForm1* Form1 = nullptr;

// Member initialisers run after the base constructor, so the component fields are null when this
// body is entered.
TForm1::TForm1(Classes::TComponent* owner) : Forms::TForm(owner) {}

void TForm1::FormCreate(System::TObject*) { SetDoubleBuffered(true); }
