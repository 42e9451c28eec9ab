// Setting published properties from command-line text through the form reader.
#include "PropertyText.h"

#include <filesystem>

#include "ScaleVariantFiles.h"
#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/TextFormWriter.h"
#include "rtl/TypeInfo.h"
#include "rtl/Writer.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

namespace Designer {

namespace {

using Typinfo::TPropInfo;
using Typinfo::TTypeKind;

// The property a dotted path ends at and the object holding it; both null when the path leads
// nowhere (the reader then says why).
struct TTarget {
    System::TObject* Instance = nullptr;
    const TPropInfo* Property = nullptr;
};

TTarget FindTarget(System::TObject* instance, const std::string& path) {
    std::size_t start = 0;
    for (std::size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
        const TPropInfo* prop = Classes::FindPropertyByName(instance, path.substr(start, dot - start));
        if (!prop || prop->Type->Kind != TTypeKind::tkClass || !prop->GetObj) return {};
        instance = prop->GetObj(instance);
        if (!instance) return {};
    }
    return {instance, Classes::FindPropertyByName(instance, path.substr(start))};
}

bool IsPictureProperty(const TPropInfo& prop) {
    const System::TClass cls = prop.Type->Kind == TTypeKind::tkClass ? prop.Type->ClassType : nullptr;
    return cls && (cls->InheritsFrom(&Graphics::TPicture::StaticClass()) ||
                   cls->InheritsFrom(&Graphics::TGraphic::StaticClass()));
}

std::string WhereOf(const Classes::TComponent* root, const Classes::TComponent* component, const std::string& path) {
    return (component == root ? root->Name() : root->Name() + "." + component->Name()) + "." + path;
}

// `@FILE` for a picture, a bitmap taking the picture drawn into it; `nil` empties it. Runs the
// property's own setter where it has one, as a program assigning it would.
void SetPicture(const TTarget& target, const std::string& text) {
    Graphics::TPicture picture;
    if (text.size() > 1 && text[0] == '@') {
        LoadPictureFiles(text.substr(1), picture);
    } else if (text != "nil") {
        throw Sysutils::EConvertError("a picture is given as @FILE (a file of one of " +
                                      Graphics::TPicture::KnownFormats() +
                                      "), @FOLDER or @FILE,FILE... (variants for several scales), or nil for none");
    }
    const System::TClass cls = target.Property->Type->ClassType;
    Graphics::TBitmap bitmap;
    System::TObject* source = &picture;
    if (cls->InheritsFrom(&Graphics::TBitmap::StaticClass())) {
        // Drawn into a bitmap, all variants but one would be lost without a word.
        if (dynamic_cast<const Graphics::TMultiScaleImage*>(picture.Graphic()))
            throw Sysutils::EConvertError("a bitmap holds one picture at one size; variants for several scales "
                                          "are for picture properties");
        bitmap.Assign(picture.Graphic());
        source = &bitmap;
    }
    if (target.Property->AssignObj)
        target.Property->AssignObj(target.Instance, source);
    else if (auto* owned = dynamic_cast<Classes::TPersistent*>(target.Property->GetObj(target.Instance)))
        owned->Assign(dynamic_cast<Classes::TPersistent*>(source));
}

// Plain text is the string itself; text in the form's quotes ('It''s', #9) is read as a form reads it.
Classes::TFormValue ValueOf(const TTarget& target, const std::string& path, const std::string& text) {
    const bool quoted = !text.empty() && (text[0] == '\'' || text[0] == '#');
    if (target.Property && target.Property->Type->Kind == TTypeKind::tkString && !quoted)
        return Classes::TFormValue::MakeString(text);
    Classes::TFormValue value = Classes::ParseTextValue(text, path);
    value.Position = {};  // a line of the command line means nothing to the developer
    return value;
}

std::string ShownAs(const TPropInfo& prop, const Classes::TFormValue& applied) {
    if (applied.Kind == Classes::TFormValueKind::Integer)
        return Classes::WriteTextValue(Classes::OrdinalFormValue(*prop.Type, applied.Int));
    return Classes::WriteTextValue(applied);
}

// A setter may ignore a value or change it; the developer hears of it.
void CheckKept(const TTarget& target, const std::string& where, const Classes::TFormValue& applied,
               std::vector<std::string>& warnings) {
    if (!target.Property) return;
    const TPropInfo& prop = *target.Property;
    Classes::TFormValue now;
    if (applied.Kind == Classes::TFormValueKind::Integer && prop.GetOrd)
        now = Classes::TFormValue::MakeInteger(prop.GetOrd(target.Instance));
    else if (applied.Kind == Classes::TFormValueKind::String && prop.GetStr)
        now = Classes::TFormValue::MakeString(prop.GetStr(target.Instance));
    else if (applied.Kind == Classes::TFormValueKind::Float && prop.GetFloat)
        now = Classes::TFormValue::MakeFloat(prop.GetFloat(target.Instance));
    else
        return;
    if (now.Int == applied.Int && now.Text == applied.Text && now.Float == applied.Float) return;
    warnings.push_back(where + ": " + prop.Type->Name + " value " + ShownAs(prop, applied) +
                       " was not kept; the component holds " + ShownAs(prop, now));
}

}  // namespace

void LoadPictureFiles(const std::string& files, Graphics::TPicture& picture) {
    std::error_code unknown;
    if (std::filesystem::is_directory(files, unknown))
        picture.SetGraphic(TScaleVariantFiles::InFolder(files).Load().get());
    else if (files.find(',') != std::string::npos && !std::filesystem::exists(files, unknown))
        picture.SetGraphic(TScaleVariantFiles::Listed(files).Load().get());
    else
        picture.LoadFromFileByContent(files);
}

void SetPropertyText(Classes::TComponent* root, Classes::TComponent* component, const std::string& path,
                     const std::string& text, std::vector<std::string>& warnings) {
    const TTarget target = FindTarget(component, path);
    const std::string where = WhereOf(root, component, path);
    if (target.Property && IsPictureProperty(*target.Property)) {
        try {
            return SetPicture(target, text);
        } catch (Sysutils::Exception& error) {
            error.SetMessage("Error setting " + where + ": " + error.Message());
            throw;
        }
    }
    const Classes::TFormValue applied = Classes::TReader().SetProperty(root, component, path, ValueOf(target, path, text));
    CheckKept(target, where, applied, warnings);
}

}  // namespace Designer
