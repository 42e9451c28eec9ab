// The picture dialog's controls, loading and preview.
#include "PictureDialog.h"

#include <algorithm>

#include "PropertyText.h"
#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/dialogs/OpenDialog.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Image.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/Label.h"

namespace Designer {

namespace {

// Builds a modal dialog around one picture, FPicture, which ShowPicture, Load and Clear replace
// and ShowPreview copies to the screen. Load and Clear also record the change in FChanged and
// FPropertyText, which the caller reads afterwards; ShowPicture leaves both alone, as it shows the
// present value. Browsing, the Load button and Enter in the path field all end in Load. These two
// constants are the largest face the preview can show, in pixels.
constexpr int PreviewRoomWidth = 420, PreviewRoomHeight = 156;

template <class T>
T* Add(Controls::TWinControl* parent, int left, int top, int width, int height) {
    auto* control = new T(parent->Owner() ? parent->Owner() : parent);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// Buttons start at 75 x 25; Browse is widened afterwards.
Stdctrls::TButton* AddButton(Controls::TWinControl* parent, int left, int top, const std::string& caption) {
    auto* button = Add<Stdctrls::TButton>(parent, left, top, 75, 25);
    button->SetCaption(caption);
    return button;
}

// The picture kinds the class library reads, as the open dialog's filter.
std::string PictureFilter() {
    std::string patterns;
    for (const char* extension : {"png", "bmp", "jpg", "jpeg", "gif", "ico"})
        if (Graphics::TPicture::GraphicClassForExtension(extension))
            patterns += (patterns.empty() ? "*." : ";*.") + std::string(extension);
    return (patterns.empty() ? "" : "Pictures|" + patterns + "|") + "All files|*";
}

// The picture or bitmap at the dotted path, or null.
const Graphics::TGraphic* GraphicAt(Classes::TComponent& component, const std::string& path) {
    System::TObject* instance = &component;
    std::size_t start = 0;
    // Each part before a dot must lead to an object, which becomes the instance for the next part.
    // "Glyph" has no dot and skips the loop; "A.Glyph" steps into A first. A missing property or a
    // null object on the way gives null.
    for (std::size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
        const Typinfo::TPropInfo* prop = Classes::FindPropertyByName(instance, path.substr(start, dot - start));
        if (!prop || !prop->GetObj || !(instance = prop->GetObj(instance))) return nullptr;
    }
    const Typinfo::TPropInfo* prop = Classes::FindPropertyByName(instance, path.substr(start));
    const System::TObject* object = prop && prop->GetObj ? prop->GetObj(instance) : nullptr;
    // A TPicture is a holder, so its graphic is returned; a bitmap property is a graphic itself. A
    // null object fails both casts and gives null.
    if (const auto* picture = dynamic_cast<const Graphics::TPicture*>(object)) return picture->Graphic();
    return dynamic_cast<const Graphics::TGraphic*>(object);
}

}  // namespace

TPictureDialog::TPictureDialog(Classes::TComponent* owner) : Forms::TForm(owner) {
    SetCaption("Picture");
    SetBorderStyle(Forms::TFormBorderStyle::bsDialog);
    SetBounds(0, 0, 440, 330);
    // Build has to come before SetPreviewSize, which moves the face that Build creates.
    Build();
    SetPreviewSize(75, 25);
    // Centres the dialog on the active form: 440 wide over a form at left 100 and 800 wide, it
    // starts at 100 + 180 = 280. Without an active form it stays at 0, 0.
    if (Forms::TCustomForm* over = Forms::Application ? Forms::Application->ActiveForm() : nullptr)
        SetBounds(over->Left() + (over->Width() - Width()) / 2, over->Top() + (over->Height() - Height()) / 2, Width(),
                  Height());
}

TPictureDialog::~TPictureDialog() = default;

void TPictureDialog::Build() {
    auto* prompt = Add<Stdctrls::TLabel>(this, 8, 8, 424, 17);
    prompt->SetShowAccelChar(false);
    prompt->SetCaption("A file, a folder of its scales (a.png, a@2x.png) or files a.png,a@2x.png:");
    FPath = Add<Stdctrls::TEdit>(this, 8, 28, 336, 23);
    FPath->SetHint("Picture file");
    Stdctrls::TButton* browse = AddButton(this, 350, 27, "Browse...");
    browse->SetWidth(82);
    browse->OnClick = System::TNotifyEvent(this, &TPictureDialog::BrowseClick);
    AddButton(this, 8, 58, "Load")->OnClick = System::TNotifyEvent(this, &TPictureDialog::LoadClick);
    AddButton(this, 88, 58, "Clear")->OnClick = System::TNotifyEvent(this, &TPictureDialog::ClearClick);
    FErrorLabel = Add<Stdctrls::TLabel>(this, 8, 88, 424, 34);
    // A fixed size with word wrap keeps a long error within its 34 pixels, above the preview panel
    // at 124.
    FErrorLabel->SetAutoSize(false);
    FErrorLabel->SetWordWrap(true);
    // Error texts can quote file names, in which an '&' has to appear as it is and not as an
    // underline.
    FErrorLabel->SetShowAccelChar(false);
    FErrorLabel->Font()->SetColor(Graphics::clRed);
    // The 4 extra pixels leave a margin of 2 on each side for the bevel; SetPreviewSize adds the
    // same 2 to its offsets.
    FPreviewPanel = Add<Extctrls::TPanel>(this, 8, 124, PreviewRoomWidth + 4, PreviewRoomHeight + 4);
    FPreviewPanel->SetBevelOuter(Extctrls::bvLowered);
    FPreviewPanel->SetCaption("");
    // The button's face at its size, the picture on it as the button centres it.
    FPreviewFace = Add<Extctrls::TPanel>(FPreviewPanel, 2, 2, 75, 25);
    FPreviewFace->SetCaption("");
    FPreview = Add<Extctrls::TImage>(FPreviewFace, 0, 0, 75, 25);
    // The image fills the face, so SetPreviewSize has just the face to resize.
    FPreview->SetAlign(Controls::alClient);
    FPreview->SetCenter(true);
    FDescription = Add<Stdctrls::TLabel>(this, 8, 300, 250, 17);
    FDescription->SetShowAccelChar(false);
    Stdctrls::TButton* ok = AddButton(this, 276, 296, "OK");
    ok->SetDefault(true);
    ok->SetModalResult(Controls::mrOk);
    Stdctrls::TButton* cancel = AddButton(this, 357, 296, "Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(Controls::mrCancel);
    // Needs both the image and the description label, so it comes last; with no picture yet it
    // shows "(none)".
    ShowPreview();
}

void TPictureDialog::SetPreviewSize(int width, int height) {
    // A size of 0 becomes 1 and an oversized one is cut to the room. A 75 x 25 face then lies at
    // left 2 + 345 / 2 = 174 and top 2 + 131 / 2 = 67, in whole pixels.
    width = std::clamp(width, 1, PreviewRoomWidth);
    height = std::clamp(height, 1, PreviewRoomHeight);
    FPreviewFace->SetBounds(2 + (PreviewRoomWidth - width) / 2, 2 + (PreviewRoomHeight - height) / 2, width, height);
}

void TPictureDialog::ShowPicture(const Graphics::TGraphic* graphic) {
    FPicture.Assign(graphic);
    ShowPreview();
}

void TPictureDialog::ShowPropertyOf(Classes::TComponent& component, const std::string& path) {
    // A component that is no control has no size to copy, so the preview keeps the size it had.
    if (const auto* control = dynamic_cast<const Controls::TControl*>(&component))
        SetPreviewSize(control->Width(), control->Height());
    ShowPicture(GraphicAt(component, path));
}

bool TPictureDialog::Load(const std::string& files) {
    // Read into a local picture first, so that a failure halfway leaves FPicture and the recorded
    // change untouched.
    Graphics::TPicture loaded;
    try {
        // Thrown inside the try so that an empty text is reported in the error label like a failed
        // read.
        if (files.empty()) throw Sysutils::EConvertError("no picture file is named");
        LoadPictureFiles(files, loaded);
    } catch (const Sysutils::Exception& error) {
        ShowError(error.Message());
        return false;
    }
    FPicture.Assign(&loaded);
    FPropertyText = "@" + files;
    FChanged = true;
    FLoaded = files;
    ShowError("");
    ShowPreview();
    return true;
}

void TPictureDialog::Clear() {
    FPicture.SetGraphic(nullptr);
    FPropertyText = "nil";
    FChanged = true;
    // The path field keeps its text, so forgetting the loaded path lets Enter load that same file
    // again.
    FLoaded.clear();
    ShowError("");
    ShowPreview();
}

void TPictureDialog::ShowPreview() {
    FPreview->Picture()->Assign(&FPicture);
    const Graphics::TGraphic* graphic = FPicture.Graphic();
    // A graphic that exists but has no content is described like no graphic at all.
    const bool empty = !graphic || graphic->Empty();
    FDescription->SetCaption(empty ? "(none)"
                                   : graphic->ClassName() + " " + std::to_string(graphic->Width()) + " x " +
                                         std::to_string(graphic->Height()));
}

void TPictureDialog::ShowError(const std::string& error) {
    FError = error;
    FErrorLabel->SetCaption(error);
}

void TPictureDialog::LoadClick(System::TObject*) { Load(FPath->Text()); }

void TPictureDialog::ClearClick(System::TObject*) { Clear(); }

void TPictureDialog::BrowseClick(System::TObject*) {
    Dialogs::TOpenDialog open(nullptr);
    open.SetTitle("Open picture");
    open.SetFilter(PictureFilter());
    open.SetFileName(FPath->Text());
    // Cancelling leaves the path and the picture alone. After a choice the path stays in the field
    // even if the load fails.
    if (!open.Execute()) return;
    FPath->SetText(open.FileName());
    Load(open.FileName());
}

// Enter on a path not loaded yet loads it; on the one loaded it is the OK button's.
void TPictureDialog::Dispatch(Messages::TMessage& message) {
    // A failed load does not update FLoaded, so Enter on a bad path tries again instead of closing
    // the dialog. With both texts empty, Enter goes on to the default button.
    if (message.Msg == Messages::CM_DIALOGKEY && message.WParam == Messages::VK_RETURN && FPath->Focused() &&
        FPath->Text() != FLoaded) {
        Load(FPath->Text());
        // Marks the key as handled; returning here keeps the form from pressing OK with the same
        // Enter.
        message.Result = 1;
        return;
    }
    Forms::TForm::Dispatch(message);
}

}  // namespace Designer
