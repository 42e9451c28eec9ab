// A metafile picture kind (.wmf, .emf): known to the picture registry but without a player, so it
// holds no records, only a size that may be set; loading a metafile's bytes is refused.
#pragma once

#include "vcl/graphics/SharedGraphic.h"

namespace Graphics {

/// A metafile picture kind (.wmf, .emf), known to the picture registry but without a player: it holds only a
/// size.
class TMetafile : public TSharedGraphic {
    ZAQ_DECLARE_CLASS(TMetafile)
public:
    // Adds the kind to the picture registry; the class library's start-up calls it (once).
    static void RegisterFileFormats();
    TMetafile();
    ~TMetafile() override;

    // There are never any records to play.
    bool Empty() const override { return true; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    // Only stored (negative values become 0); drawing is unaffected.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // Draws nothing.
    void Draw(TCanvas& canvas, const Types::TRect& rect) override;
    // No bytes leave an empty metafile; any metafile data raises EInvalidGraphic saying what it was.
    bool RecognizesFile(std::span<const std::uint8_t> head) const override;
    void LoadFromStream(Classes::TStream& stream) override;
    // Writes nothing.
    void SaveToStream(Classes::TStream& stream) const override;

protected:
    // Another metafile: takes its size.
    bool ShareState(const Classes::TPersistent* source) override;

private:
    int FWidth = 0;
    int FHeight = 0;
};

}  // namespace Graphics
