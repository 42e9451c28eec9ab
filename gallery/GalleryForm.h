// The gallery's window: the photograph and picture buttons showing 9-slice frames, alpha pictures,
// shaped buttons and derived states, all read from its stored description; one button switches
// between the light and the dark colour scheme.
#pragma once

#include <vector>

#include "ZAQButton.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Image.h"

class TGalleryForm : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TGalleryForm)
public:
    Extctrls::TImage* Photo = nullptr;
    Zaqbutton::TZAQButton* FrameSmall = nullptr;
    Zaqbutton::TZAQButton* FrameWide = nullptr;
    Zaqbutton::TZAQButton* FrameTiled = nullptr;
    Zaqbutton::TZAQButton* Glass = nullptr;
    Zaqbutton::TZAQButton* GlassSmooth = nullptr;
    Zaqbutton::TZAQButton* Emblem = nullptr;
    Zaqbutton::TZAQButton* EmblemSmooth = nullptr;
    Zaqbutton::TZAQButton* DiscStretched = nullptr;
    Zaqbutton::TZAQButton* DiscNatural = nullptr;
    Zaqbutton::TZAQButton* DiscFitted = nullptr;
    Zaqbutton::TZAQButton* Leaf = nullptr;
    Zaqbutton::TZAQButton* EmblemOnFace = nullptr;
    Zaqbutton::TZAQButton* FrameOnFace = nullptr;
    Zaqbutton::TZAQButton* SchemeToggle = nullptr;

    explicit TGalleryForm(Classes::TComponent* owner);

    // Every picture button of the window, in the order the contact sheet shows them.
    std::vector<Zaqbutton::TZAQButton*> Buttons() const;
    // The toggle held down means the dark scheme.
    void SchemeToggleClick(System::TObject* sender);
};

extern TGalleryForm* GalleryForm;
