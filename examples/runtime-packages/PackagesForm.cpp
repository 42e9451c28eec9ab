// The two buttons, their pictures read from files and their clicks printed.
#include "PackagesForm.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The caller owns the returned picture. AddButton passes only a raw pointer to it, and the
// temporary dies at the end of that statement, so each setter must take its own copy.
std::unique_ptr<Graphics::TPicture> Picture(const char* file) {
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->LoadFromFile(std::string(PICTURE_FOLDER) + "/" + file);
    return picture;
}

}  // namespace

TPackagesForm::TPackagesForm(Classes::TComponent* owner) : Forms::TForm(owner) {
    SetCaption("Run-time packages");
    SetBounds(40, 40, 200, 80);
    AddButton("Ping", "&Ping", 24);
    // A group of one that may be let up: it toggles at every click.
    Zaqbutton::TZAQButton* sound = AddButton("Sound", "&Sound", 112);
    sound->SetGroupIndex(1);
    sound->SetAllowAllUp(true);
}

// Both buttons share this setup and one click handler; the constructor then turns the second into
// a toggle through its group.
Zaqbutton::TZAQButton* TPackagesForm::AddButton(const char* name, const char* caption, int left) {
    auto* button = new Zaqbutton::TZAQButton(this);
    button->SetName(name);
    button->SetParent(this);
    button->SetBounds(left, 22, 55, 36);
    button->SetCaption(caption);
    button->SetDefaultBorder(false);
    button->SetTabStop(true);
    button->SetPictureNormal(Picture("normal.bmp").get());
    button->SetPictureOver(Picture("over.bmp").get());
    button->SetPictureClick(Picture("pressed.png").get());
    button->OnClick = System::TNotifyEvent(this, &TPackagesForm::ButtonClick);
    return button;
}

void TPackagesForm::ButtonClick(System::TObject* sender) {
    auto* button = static_cast<Zaqbutton::TZAQButton*>(sender);
    // A group index of 0 marks a plain push button, whose state is left out: "Ping clicked", but
    // "Sound clicked, down" and at the next click "Sound clicked, up".
    std::printf("%s clicked%s\n", button->Name().c_str(), button->GroupIndex() ? (button->Down() ? ", down" : ", up") : "");
    std::fflush(stdout);
}
