// A picture: holds at most one graphic of a registered kind, copies on Assign (sharing pixels),
// passes on change and progress notifications, and stores its graphic as class name plus data.
#pragma once

#include <memory>
#include <string>

#include "vcl/graphics/Graphic.h"

namespace Graphics {

class TBitmap;

/// A picture: holds at most one graphic of a registered kind, copies on Assign (sharing pixels), and stores
/// its graphic as class name plus data.
class TPicture : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TPicture)
public:
    TPicture();
    ~TPicture() override;

    // Afterwards this picture holds a copy of the source's graphic (a TPicture, a TGraphic or nil)
    // and raises OnChange once.
    void Assign(const Classes::TPersistent* source) override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    // Takes a copy of the graphic (nil empties the picture) and raises OnChange.
    void SetGraphic(TGraphic* graphic);
    // The graphic if it is a bitmap; otherwise the picture's graphic becomes a new empty bitmap.
    TBitmap* Bitmap();

    int Width() const;
    int Height() const;

    void LoadFromFile(const std::string& path);  // the kind chosen by the file's extension
    // The kind found from the file's first bytes, whatever its name. Raises EInvalidGraphic naming
    // the file when it is of no registered kind or does not load; the picture is then unchanged.
    void LoadFromFileByContent(const std::string& path);
    void SaveToFile(const std::string& path) const;

    // "Data": one byte N, N bytes of the graphic's class name, then the graphic's own data.
    void DefineProperties(Classes::TFiler& filer) override;
    void ReadData(Classes::TStream& stream);
    void WriteData(Classes::TStream& stream) const;

    // The registry of picture kinds: looked up by exact class name from the most recent back.
    static void RegisterFileFormat(const std::string& extension, const std::string& description, TGraphicClass cls);
    static void UnregisterGraphicClass(TGraphicClass cls);
    static TGraphicClass FindGraphicClass(const std::string& className);
    static TGraphicClass GraphicClassForExtension(const std::string& extension);
    // The registered kind whose files begin as `head` does (the first 64 bytes of a file), or nil.
    static TGraphicClass GraphicClassForContent(std::span<const std::uint8_t> head);
    // The registered kinds' descriptions, "Bitmaps, JPEG Image File, ..." for messages.
    static std::string KnownFormats();

    System::TNotifyEvent OnChange;
    TProgressEvent OnProgress;

private:
    void Changed(System::TObject* sender);
    void GraphicProgress(System::TObject* sender, TProgressStage stage, std::uint8_t percent, bool redrawNow,
                         const Types::TRect& rect, const System::AnsiString& message);
    void Adopt(std::unique_ptr<TGraphic> graphic);

    std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace Graphics
