// The demo's window: a photograph, an ellipse and seven differently configured picture buttons, all
// read from the window's stored description.
#pragma once

#include "ZAQButton.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"

class TForm1 : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TForm1)
public:
    Zaqbutton::TZAQButton* ZAQButton1 = nullptr;
    Extctrls::TImage* Image1 = nullptr;
    Zaqbutton::TZAQButton* ZAQButton4 = nullptr;
    Zaqbutton::TZAQButton* ZAQButton5 = nullptr;
    Zaqbutton::TZAQButton* ZAQButton6 = nullptr;
    Extctrls::TShape* Shape1 = nullptr;
    Zaqbutton::TZAQButton* ZAQButton2 = nullptr;
    Zaqbutton::TZAQButton* ZAQButton3 = nullptr;
    Zaqbutton::TZAQButton* ZAQButton7 = nullptr;

    explicit TForm1(Classes::TComponent* owner);

    void FormCreate(System::TObject* sender);
};

extern TForm1* Form1;
