// The HarfBuzz font of each face that shapes text.
#include "vcl/graphics/HarfBuzzFonts.h"

#include "vcl/graphics/FontFace.h"

namespace Graphics {

// Makes HarfBuzz objects on first use and keeps them until this destructor. FontFor keeps one font
// per TFontFace and builds it on FaceFor, which keeps one face per file and index, so several
// sizes of a file share its tables.
THarfBuzzFonts::~THarfBuzzFonts() {
    for (auto& [face, font] : FFonts) FLibrary.FontDestroy(font);
    for (auto& [key, face] : FFaces) FLibrary.FaceDestroy(face);
    if (FBuffer) FLibrary.BufferDestroy(FBuffer);
}

hb_face_t* THarfBuzzFonts::FaceFor(const std::string& file, int index) {
    const std::pair<std::string, int> key{file, index};
    auto found = FFaces.find(key);
    if (found != FFaces.end()) return found->second;
    hb_blob_t* blob = FLibrary.BlobCreateFromFile(file.c_str());
    hb_face_t* face = FLibrary.FaceCreate(blob, static_cast<unsigned>(index));
    FLibrary.BlobDestroy(blob);  // the face keeps its own reference
    return FFaces.emplace(key, face).first->second;
}

hb_font_t* THarfBuzzFonts::FontFor(const TFontFace& face) {
    // The key is the address, so another face later made at the same address would get the old
    // font.
    auto found = FFonts.find(&face);
    if (found != FFonts.end()) return found->second;
    hb_font_t* font = FLibrary.FontCreate(FaceFor(face.File(), face.FaceIndex()));
    FLibrary.FontSetScale(font, face.EmSize(), face.EmSize());
    return FFonts.emplace(&face, font).first->second;
}

hb_buffer_t* THarfBuzzFonts::Buffer() {
    if (!FBuffer) FBuffer = FLibrary.BufferCreate();
    // Wipes the previous text and glyphs, so a caller must finish reading one result before asking
    // again.
    FLibrary.BufferClearContents(FBuffer);
    return FBuffer;
}

}  // namespace Graphics
