// The designer's picture dialog: a picture file, a folder of one picture's variants for several
// scales (NAME.png, NAME@2x.png) or a list of them, typed or chosen with the open dialog, loaded
// into a preview at the button's size as the button would show it; Clear empties the picture.
// A file that does not load shows the reader's error and changes nothing.
#pragma once

#include <string>

#include "vcl/forms/Form.h"
#include "vcl/graphics/Picture.h"

namespace Extctrls {
class TImage;
class TPanel;
}  // namespace Extctrls
namespace Stdctrls {
class TButton;
class TEdit;
class TLabel;
}  // namespace Stdctrls

namespace Designer {

class TPictureDialog : public Forms::TForm {
public:
    explicit TPictureDialog(Classes::TComponent* owner);
    ~TPictureDialog() override;

    // The preview's size: the button's, within the dialog's room for it.
    void SetPreviewSize(int width, int height);
    // The picture the property holds now, shown until another is loaded.
    void ShowPicture(const Graphics::TGraphic* graphic);
    // The picture property at the dotted path (PictureNormal, Glyph), on a face of the component's size.
    void ShowPropertyOf(Classes::TComponent& component, const std::string& path);

    // Loads what the text names: a file, a folder of variants, or files separated by commas. False,
    // with the reader's error shown and the picture as it was, when it does not load.
    bool Load(const std::string& files);
    void Clear();

    // Whether Load or Clear changed the picture, and the text that sets a property to it: "@FILES"
    // or "nil", as the command line's --set takes it.
    bool Changed() const { return FChanged; }
    const std::string& PropertyText() const { return FPropertyText; }
    const Graphics::TPicture& Picture() const { return FPicture; }
    const std::string& Error() const { return FError; }
    // The picture on a button's face of the preview's size.
    Extctrls::TImage* Preview() const { return FPreview; }
    Extctrls::TPanel* PreviewFace() const { return FPreviewFace; }
    Stdctrls::TEdit* PathEdit() const { return FPath; }

    void Dispatch(Messages::TMessage& message) override;

private:
    void Build();
    void ShowPreview();
    void ShowError(const std::string& error);
    void LoadClick(System::TObject* sender);
    void ClearClick(System::TObject* sender);
    void BrowseClick(System::TObject* sender);

    Graphics::TPicture FPicture;
    bool FChanged = false;
    std::string FPropertyText;
    std::string FError;
    std::string FLoaded;  // the text last loaded, so that Enter on it again means OK
    Stdctrls::TEdit* FPath = nullptr;
    Stdctrls::TLabel* FErrorLabel = nullptr;
    Stdctrls::TLabel* FDescription = nullptr;
    Extctrls::TPanel* FPreviewPanel = nullptr;
    Extctrls::TPanel* FPreviewFace = nullptr;
    Extctrls::TImage* FPreview = nullptr;
};

}  // namespace Designer
