// Opening a font file's face with its Unicode character map selected.
#include "vcl/graphics/FontFile.h"

#include "rtl/Exception.h"

namespace Graphics {

// Opens one scalable face and owns it until destruction, so everything that uses the pointer from
// Face must finish before this object goes.
TFontFile::TFontFile(FT_Library library, const std::string& file, int index) : FName(file) {
    if (FT_New_Face(library, file.c_str(), index, &FFace) != 0)
        throw Sysutils::EInvalidGraphic("TextEngine: FreeType cannot open font file \"" + file + "\" (face " +
                                        std::to_string(index) + ")");
    if (!FT_IS_SCALABLE(FFace)) {
        // A constructor that throws never reaches its destructor, so the face is released here.
        FT_Done_Face(FFace);
        throw Sysutils::EInvalidGraphic("TextEngine: font file \"" + file + "\" has no scalable outlines");
    }
    FT_Select_Charmap(FFace, FT_ENCODING_UNICODE);
}

TFontFile::~TFontFile() { FT_Done_Face(FFace); }

}  // namespace Graphics
