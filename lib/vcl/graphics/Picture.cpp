// A picture: one graphic of a registered kind, copied on Assign with shared pixels, stored as its
// class name and data, and the registry of picture kinds by class name and file extension.
#include "vcl/graphics/Picture.h"

#include <algorithm>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "rtl/TextCase.h"
#include "vcl/graphics/Bitmap.h"

namespace Graphics {

namespace {

// One registry row: an extension tied to a class. A class may own several rows, as TMetafile does
// for "wmf" and "emf", so neither a row nor its description identifies a class uniquely.
struct TFileFormat {
    std::string Extension;  // lower case, without the dot
    std::string Description;
    TGraphicClass Class;
};

std::string WithoutDot(const std::string& extension) {
    return !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
}

// Bitmaps are known from the start; the other kinds are registered by their own units.
std::vector<TFileFormat>& FileFormats() {
    // Built on the first call, so code that registers a kind during static initialisation still
    // finds the bitmap row in place, and at the front. Nothing locks the list: registering or
    // unregistering must not overlap a lookup on another thread.
    static std::vector<TFileFormat> formats{{"bmp", "Bitmaps", &TBitmap::StaticClass()}};
    return formats;
}

std::string ExtensionOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last separator belongs to a directory: "pics.old/photo" has no extension,
    // while "pics.old/photo.tar.PNG" gives "PNG". The case is kept here; GraphicClassForExtension
    // lowers it.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

// A new, empty graphic of a registered class.
std::unique_ptr<TGraphic> NewGraphic(TGraphicClass cls) {
    std::unique_ptr<System::TObject> object(cls->Create(nullptr));
    // For a moment both pointers refer to one object. If the cast fails, object still owns it and
    // frees it during the throw; if it succeeds, release must follow before either goes out of
    // scope, or the graphic would be deleted twice.
    std::unique_ptr<TGraphic> graphic(dynamic_cast<TGraphic*>(object.get()));
    if (!graphic) throw Sysutils::EInvalidGraphic("Class " + cls->ClassName() + " does not create a graphic");
    object.release();
    return graphic;
}

std::vector<std::uint8_t> FileHead(const std::string& path) {
    constexpr std::int64_t HeadSize = 64;
    Classes::TFileStream file(path, Classes::TFileMode::fmOpenRead);
    // A file shorter than 64 bytes gives a shorter head, an empty one no bytes at all, so each
    // RecognizesFile has to check the size before it looks at a byte.
    return file.ReadBytes(std::min(HeadSize, file.Remaining()));
}

// A new graphic of the source's class holding a copy of it (pixels shared).
std::unique_ptr<TGraphic> CopyOf(const TGraphic& source) {
    std::unique_ptr<System::TObject> object(source.ClassType().Create(nullptr));
    std::unique_ptr<TGraphic> copy(dynamic_cast<TGraphic*>(object.get()));
    if (!copy) throw Sysutils::EInvalidGraphic("Class " + source.ClassName() + " does not create a graphic");
    object.release();
    copy->Assign(&source);
    return copy;
}

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TPicture, Classes::TPersistent, "Graphics", nullptr)

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Assign(const Classes::TPersistent* source) {
    if (!source) return SetGraphic(nullptr);
    if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
        // Assigning a picture to itself keeps the graphic, and pointers to it, and raises no
        // OnChange.
        if (picture == this) return;
        return SetGraphic(picture->Graphic());
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        Adopt(CopyOf(*graphic));
        return Changed(this);
    }
    TPersistent::Assign(source);
}

void TPicture::SetGraphic(TGraphic* graphic) {
    // The copy is complete before Adopt destroys the old graphic, so the argument may be this
    // picture's own graphic, and a copy that throws leaves the picture as it was.
    Adopt(graphic ? CopyOf(*graphic) : nullptr);
    Changed(this);
}

TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
    // A graphic of another kind is destroyed here, so merely asking for the bitmap of such a
    // picture loses its content and invalidates pointers obtained from Graphic().
    Adopt(std::make_unique<TBitmap>());
    Changed(this);
    return static_cast<TBitmap*>(FGraphic.get());
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }

int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::LoadFromFile(const std::string& path) {
    const TGraphicClass cls = GraphicClassForExtension(ExtensionOf(path));
    if (!cls) throw Sysutils::EInvalidGraphic("Unknown picture file extension (." + ExtensionOf(path) + ") of " + path);
    std::unique_ptr<System::TObject> object(cls->Create(nullptr));
    std::unique_ptr<TGraphic> graphic(dynamic_cast<TGraphic*>(object.get()));
    if (!graphic) throw Sysutils::EInvalidGraphic("Class " + cls->ClassName() + " does not create a graphic");
    object.release();
    // Set before loading so that progress made during the load reaches this picture's OnProgress.
    // OnChange is connected only by Adopt, so changes the graphic reports while loading are not
    // passed on.
    graphic->OnProgress = TProgressEvent(this, &TPicture::GraphicProgress);
    graphic->LoadFromFile(path);
    // Reached only when the load succeeded: an exception before this leaves the previous graphic
    // in place.
    Adopt(std::move(graphic));
    Changed(this);
}

void TPicture::LoadFromFileByContent(const std::string& path) {
    const TGraphicClass cls = GraphicClassForContent(FileHead(path));
    if (!cls)
        throw Sysutils::EInvalidGraphic(path + " is not a picture: its content is of none of the known kinds (" +
                                        KnownFormats() + ")");
    std::unique_ptr<TGraphic> graphic = NewGraphic(cls);
    try {
        graphic->LoadFromFile(path);
    } catch (Sysutils::Exception& error) {
        error.SetMessage("Cannot load " + path + " as a " + cls->ClassName() + ": " + error.Message());
        // Rethrows the same exception object, so callers still catch its derived type, now with
        // the path and class in its message.
        throw;
    }
    graphic->OnProgress = TProgressEvent(this, &TPicture::GraphicProgress);
    Adopt(std::move(graphic));
    Changed(this);
}

void TPicture::SaveToFile(const std::string& path) const {
    if (FGraphic) FGraphic->SaveToFile(path);
}

void TPicture::DefineProperties(Classes::TFiler& filer) {
    filer.DefineBinaryProperty(
        "Data", [this](Classes::TStream& stream) { ReadData(stream); },
        [this](Classes::TStream& stream) { WriteData(stream); }, FGraphic != nullptr);
}

void TPicture::ReadData(Classes::TStream& stream) {
    // Taken before the length byte is read, so the error message points at the start of the
    // picture's data.
    const std::int64_t at = stream.Position();
    std::uint8_t length = 0;
    stream.ReadBuffer(&length, 1);
    if (length > stream.Remaining())
        throw Sysutils::EReadError("Picture data at offset " + std::to_string(at) + " names a class of " +
                                   std::to_string(length) + " bytes, but only " + std::to_string(stream.Remaining()) +
                                   " are left");
    const std::vector<std::uint8_t> name = stream.ReadBytes(length);
    // A zero length byte, which WriteData stores for a picture without a graphic, gives an empty
    // name.
    const TGraphicClass cls = FindGraphicClass(std::string(name.begin(), name.end()));
    std::unique_ptr<TGraphic> graphic;
    if (cls) {
        std::unique_ptr<System::TObject> object(cls->Create(nullptr));
        graphic.reset(dynamic_cast<TGraphic*>(object.get()));
        if (graphic) object.release();
    }
    if (graphic)
        graphic->ReadData(stream);
    else
        stream.Seek(0, Classes::TSeekOrigin::soEnd);  // an unknown kind: its data cannot be read
    // With an unknown class, or one that does not create a graphic, this is null and the picture
    // becomes empty without an error.
    Adopt(std::move(graphic));
    Changed(this);
}

void TPicture::WriteData(Classes::TStream& stream) const {
    const std::string name = FGraphic ? FGraphic->ClassName() : std::string();
    // The length must fit in one byte: a name of 256 bytes would be stored as length 0. Checking
    // before the first write leaves the stream untouched on failure.
    if (name.size() > 255) throw Sysutils::EWriteError("Graphic class name " + name + " is longer than 255 bytes");
    const auto length = static_cast<std::uint8_t>(name.size());
    stream.WriteBuffer(&length, 1);
    stream.WriteBuffer(name.data(), length);
    if (FGraphic) FGraphic->WriteData(stream);
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description, TGraphicClass cls) {
    FileFormats().push_back({Sysutils::LowerCase(WithoutDot(extension)), description, cls});
}

void TPicture::UnregisterGraphicClass(TGraphicClass cls) {
    auto& formats = FileFormats();
    // Removes every row of the class, whatever the extension. A kind registered earlier for the
    // same extension is then found again.
    formats.erase(std::remove_if(formats.begin(), formats.end(), [cls](const TFileFormat& f) { return f.Class == cls; }),
                  formats.end());
}

TGraphicClass TPicture::FindGraphicClass(const std::string& className) {
    const auto& formats = FileFormats();
    // Searched from the newest row back, as in the other two lookups, so a later registration
    // takes precedence over an earlier one.
    for (auto it = formats.rbegin(); it != formats.rend(); ++it)
        if (it->Class->ClassName() == className) return it->Class;
    return nullptr;
}

TGraphicClass TPicture::GraphicClassForExtension(const std::string& extension) {
    const std::string wanted = Sysutils::LowerCase(WithoutDot(extension));
    const auto& formats = FileFormats();
    for (auto it = formats.rbegin(); it != formats.rend(); ++it)
        if (it->Extension == wanted) return it->Class;
    return nullptr;
}

TGraphicClass TPicture::GraphicClassForContent(std::span<const std::uint8_t> head) {
    const auto& formats = FileFormats();
    // Recognition is a virtual method, so an empty graphic is created for each row tried and
    // discarded at once. A registered class that does not create a graphic makes NewGraphic throw,
    // which ends the search.
    for (auto it = formats.rbegin(); it != formats.rend(); ++it)
        if (NewGraphic(it->Class)->RecognizesFile(head)) return it->Class;
    return nullptr;
}

std::string TPicture::KnownFormats() {
    std::string list;
    for (const TFileFormat& format : FileFormats())
        if (list.find(format.Description) == std::string::npos) list += (list.empty() ? "" : ", ") + format.Description;
    return list;
}

// Called directly after a graphic is replaced and through the graphic's own OnChange when it is
// edited in place. Either way, listeners receive the picture as sender, not the graphic.
void TPicture::Changed(System::TObject*) {
    if (OnChange) OnChange(this);
}

void TPicture::GraphicProgress(System::TObject* sender, TProgressStage stage, std::uint8_t percent, bool redrawNow,
                               const Types::TRect& rect, const System::AnsiString& message) {
    // Unlike Changed, this passes the original sender on.
    if (OnProgress) OnProgress(sender, stage, percent, redrawNow, rect, message);
}

// Takes ownership and connects the graphic's events to this picture. It does not raise OnChange
// itself; callers do so afterwards, when the new graphic is already in place for the handler to
// see.
void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (!FGraphic) return;
    FGraphic->OnChange = System::TNotifyEvent(this, &TPicture::Changed);
    FGraphic->OnProgress = TProgressEvent(this, &TPicture::GraphicProgress);
}

}  // namespace Graphics
