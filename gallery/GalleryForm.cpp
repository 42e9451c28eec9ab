// The gallery's window. Everything it shows comes from its stored description.
#include "GalleryForm.h"

#include "rtl/Module.h"
#include "rtl/TypeInfo.h"
#include "vcl/graphics/Color.h"

namespace {
// Ties each published name to a member by pointer. The names are plain strings that the compiler
// does not compare with the members, so a renamed member keeps its old published name until the
// string is changed too.
void PublishGalleryForm(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TGalleryForm> p(meta);
    p.Field("Photo", &TGalleryForm::Photo);
    p.Field("FrameSmall", &TGalleryForm::FrameSmall);
    p.Field("FrameWide", &TGalleryForm::FrameWide);
    p.Field("FrameTiled", &TGalleryForm::FrameTiled);
    p.Field("Glass", &TGalleryForm::Glass);
    p.Field("GlassSmooth", &TGalleryForm::GlassSmooth);
    p.Field("Emblem", &TGalleryForm::Emblem);
    p.Field("EmblemSmooth", &TGalleryForm::EmblemSmooth);
    p.Field("DiscStretched", &TGalleryForm::DiscStretched);
    p.Field("DiscNatural", &TGalleryForm::DiscNatural);
    p.Field("DiscFitted", &TGalleryForm::DiscFitted);
    p.Field("Leaf", &TGalleryForm::Leaf);
    p.Field("EmblemOnFace", &TGalleryForm::EmblemOnFace);
    p.Field("FrameOnFace", &TGalleryForm::FrameOnFace);
    p.Field("SchemeToggle", &TGalleryForm::SchemeToggle);
    p.Handler("SchemeToggleClick", &TGalleryForm::SchemeToggleClick);
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TGalleryForm, Forms::TForm, "GalleryForm", PublishGalleryForm)

TGalleryForm* GalleryForm = nullptr;

TGalleryForm::TGalleryForm(Classes::TComponent* owner) : Forms::TForm(owner) {}

// Builds a new list on each call. The fields start as nullptr, so a call made before they are
// filled in returns null entries. Photo is left out because it is an image, not a picture button.
std::vector<Zaqbutton::TZAQButton*> TGalleryForm::Buttons() const {
    return {FrameSmall,    FrameWide,   FrameTiled, Glass, GlassSmooth,  Emblem,      EmblemSmooth,
            DiscStretched, DiscNatural, DiscFitted, Leaf,  EmblemOnFace, FrameOnFace, SchemeToggle};
}

// Takes the scheme from the toggle's own state and keeps no flag beside it. The caption names the
// scheme the next click leads to: with the toggle down the window is dark and the caption reads
// "Light scheme".
void TGalleryForm::SchemeToggleClick(System::TObject*) {
    const bool dark = SchemeToggle->Down();
    Graphics::SetColorScheme(dark ? Graphics::TColorScheme::Dark : Graphics::TColorScheme::Light);
    SchemeToggle->SetCaption(dark ? "Light scheme" : "Dark scheme");
}
