// Opening a font file's face with its Unicode character map selected.
#include "vcl/graphics/FontFile.h"

#include "rtl/Exception.h"

namespace Graphics {

bool IsColourBitmapFace(FT_Face face) { return FT_HAS_COLOR(face) && FT_HAS_FIXED_SIZES(face); }

TFontFile::TFontFile(FT_Library library, const std::string& file, int index) : FName(file) {
    if (FT_New_Face(library, file.c_str(), index, &FFace) != 0)
        throw Sysutils::EInvalidGraphic("TextEngine: FreeType cannot open font file \"" + file + "\" (face " +
                                        std::to_string(index) + ")");
    // Colour emoji faces hold bitmaps at fixed sizes only; they are scaled to the size asked.
    if (!FT_IS_SCALABLE(FFace) && !IsColourBitmapFace(FFace)) {
        FT_Done_Face(FFace);
        throw Sysutils::EInvalidGraphic("TextEngine: font file \"" + file + "\" has no scalable outlines");
    }
    FT_Select_Charmap(FFace, FT_ENCODING_UNICODE);
}

TFontFile::~TFontFile() { FT_Done_Face(FFace); }

}  // namespace Graphics
