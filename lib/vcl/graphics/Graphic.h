// The base of every picture kind (bitmap, JPEG, GIF, PNG, icon, metafile): size, transparency,
// palette, change and progress notifications, drawing into a rectangle and the stored data.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "rtl/Closure.h"
#include "rtl/Persistent.h"
#include "rtl/Rect.h"
#include "vcl/graphics/Cover.h"

namespace Graphics {

class TCanvas;
struct TGraphicState;

using HPALETTE = std::uintptr_t;

enum class TProgressStage { psStarting, psRunning, psEnding };

using TProgressEvent = System::TClosure<System::TObject*, TProgressStage, std::uint8_t, bool, const Types::TRect&,
                                        const System::AnsiString&>;

/// The base of every picture kind (bitmap, JPEG, GIF, PNG, icon, metafile): size, transparency,
/// notifications, drawing and stored data.
class TGraphic : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TGraphic)
public:
    TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;

    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool value) { FPaletteModified = value; }
    virtual HPALETTE Palette() const { return 0; }
    // Whether Draw may let what lies below show through its own alpha, whatever Transparent says.
    virtual bool Translucent() const { return false; }

    // Draws the graphic scaled (nearest neighbour) into rect on the canvas; a transparent graphic
    // leaves its transparent parts undrawn.
    virtual void Draw(TCanvas& canvas, const Types::TRect& rect) = 0;
    // The pixels that Draw into rect paints over whatever lies below (in rect's coordinates);
    // false when the graphic cannot tell cheaply.
    virtual bool OpaqueCover([[maybe_unused]] const Types::TRect& rect, [[maybe_unused]] TCover& cover) const {
        return false;
    }

    // Whether a file that begins with these bytes (up to its first 64) is
    // of this kind; the picture registry finds a file's kind by its content through it.
    virtual bool RecognizesFile([[maybe_unused]] std::span<const std::uint8_t> head) const { return false; }
    // A whole file of this kind.
    virtual void LoadFromStream(Classes::TStream& stream) = 0;
    virtual void SaveToStream(Classes::TStream& stream) const = 0;
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    // The stored form inside a picture's data: a 32-bit byte count, then the file.
    virtual void ReadData(Classes::TStream& stream);
    virtual void WriteData(Classes::TStream& stream) const;
    // A graphic stored on its own (a glyph) keeps its data under "Data".
    void DefineProperties(Classes::TFiler& filer) override;

    // For the registry of decoded pictures: the state that copies of this graphic share, just
    // loaded from `payload` (linked: bytes that last as long as the program); nil when the kind
    // has nothing to share.
    virtual std::shared_ptr<const TGraphicState> LoadedState(std::span<const std::uint8_t> payload, bool linked);
    // Takes a state that LoadedState gave for a graphic of this class, as loading its payload
    // again would (with one OnChange).
    virtual void TakeLoadedState(const std::shared_ptr<const TGraphicState>& state);

    System::TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    virtual void Changed();
    void Progress(TProgressStage stage, std::uint8_t percent, bool redrawNow, const Types::TRect& rect,
                  const System::AnsiString& message);

private:
    bool FTransparent = false;
    bool FPaletteModified = false;
};

using TGraphicClass = const System::TMetaClass*;

}  // namespace Graphics
