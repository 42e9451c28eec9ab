// One font file opened through FreeType, once: every size it is used at shares its face object,
// so the file's tables are read a single time however many sizes the captions ask for.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace Graphics {

// A face of colour bitmaps at fixed sizes (as colour emoji fonts are), with no outlines.
bool IsColourBitmapFace(FT_Face face);

/// One font file opened through FreeType once, shared by every size it is used at.
class TFontFile {
public:
    // Raises EInvalidGraphic when FreeType cannot open the face or it has neither scalable outlines nor
    // colour bitmaps.
    TFontFile(FT_Library library, const std::string& file, int index);
    ~TFontFile();
    TFontFile(const TFontFile&) = delete;
    TFontFile& operator=(const TFontFile&) = delete;

    const std::string& Name() const { return FName; }
    FT_Face Face() const { return FFace; }

private:
    FT_Face FFace = nullptr;
    std::string FName;
};

}  // namespace Graphics
