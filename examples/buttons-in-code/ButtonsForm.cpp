// The buttons' window: pictures read from files (BMP, PNG, GIF and an icon), OnClick handlers, a
// group of toggles (at most one down), and the keyboard (Tab moves the focus, Space and Enter click,
// Alt+O is the OK button's accelerator).
#include "ButtonsForm.h"

#include <cstdio>
#include <memory>

namespace {

// A picture read from the example's folder; its kind is told by the file's extension, and a file
// that is not what it says raises EInvalidGraphic.
std::unique_ptr<Graphics::TPicture> Picture(const char* file) {
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->LoadFromFile(std::string(PICTURE_FOLDER) + "/" + file);
    return picture;
}

}  // namespace

TButtonsForm::TButtonsForm(Classes::TComponent* owner) : Forms::TForm(owner) {
    SetCaption("Buttons in code");
    SetBounds(40, 40, 320, 140);

    FOk = AddButton("OkButton", "&OK", 16, 16);
    FOk->OnClick = System::TNotifyEvent(this, &TButtonsForm::OkClick);

    // A group: pressing one puts it down and lets the one that was down up.
    const char* names[] = {"Left", "Centre", "Right"};
    for (int i = 0; i < 3; ++i) {
        Zaqbutton::TZAQButton* toggle = AddButton(names[i], names[i], 16 + 64 * i, 72);
        toggle->SetGroupIndex(1);
        toggle->OnClick = System::TNotifyEvent(this, &TButtonsForm::AlignClick);
    }

    FOff = AddButton("OffButton", "Off", 80, 16);
    FOff->SetEnabled(false);  // shows its PictureDisable

    auto* icon = new Zaqbutton::TZAQButton(this);
    icon->SetName("IconButton");
    icon->SetParent(this);
    icon->SetBounds(272, 16, 32, 32);
    icon->SetPictureNormal(Picture("icon.ico").get());
    icon->SetHint("The application's icon");
    icon->OnClick = System::TNotifyEvent(this, &TButtonsForm::IconClick);
}

Zaqbutton::TZAQButton* TButtonsForm::AddButton(const char* name, const char* caption, int left, int top) {
    auto* button = new Zaqbutton::TZAQButton(this);
    button->SetName(name);
    button->SetParent(this);
    button->SetBounds(left, top, 55, 36);
    button->SetCaption(caption);
    button->SetDefaultBorder(false);
    button->SetTabStop(true);
    LoadPictures(button);
    return button;
}

// The setters copy the pictures (they share the pixels) and show the one of the present state.
void TButtonsForm::LoadPictures(Zaqbutton::TZAQButton* button) {
    button->SetPictureNormal(Picture("normal.bmp").get());
    button->SetPictureOver(Picture("over.bmp").get());
    button->SetPictureClick(Picture("pressed.png").get());
    button->SetPictureDisable(Picture("disabled.gif").get());
}

void TButtonsForm::OkClick(System::TObject*) {
    std::printf("OK clicked\n");
    std::fflush(stdout);
}

void TButtonsForm::AlignClick(System::TObject* sender) {
    auto* toggle = static_cast<Zaqbutton::TZAQButton*>(sender);
    std::printf("%s is %s\n", toggle->Name().c_str(), toggle->Down() ? "down" : "up");
    std::fflush(stdout);
}

void TButtonsForm::IconClick(System::TObject*) {
    std::printf("icon clicked\n");
    std::fflush(stdout);
}
