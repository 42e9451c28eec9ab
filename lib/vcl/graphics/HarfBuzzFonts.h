// The HarfBuzz font of each face that shapes text: the file's tables read once through HarfBuzz's
// own blob, never through our FreeType objects, at the face's em size in 1/64 pixels.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "vcl/graphics/HarfBuzz.h"

namespace Graphics {

class TFontFace;

/// The HarfBuzz font of each face that shapes text, made once per face.
class THarfBuzzFonts {
public:
    explicit THarfBuzzFonts(const THarfBuzz& library) : FLibrary(library) {}
    ~THarfBuzzFonts();
    THarfBuzzFonts(const THarfBuzzFonts&) = delete;
    THarfBuzzFonts& operator=(const THarfBuzzFonts&) = delete;

    const THarfBuzz& Library() const { return FLibrary; }
    // Kept for the life of this object; faces live as long.
    hb_font_t* FontFor(const TFontFace& face);
    // A buffer reused by every shaping call.
    hb_buffer_t* Buffer();

private:
    hb_face_t* FaceFor(const std::string& file, int index);

    const THarfBuzz& FLibrary;
    std::map<std::pair<std::string, int>, hb_face_t*> FFaces;
    std::map<const TFontFace*, hb_font_t*> FFonts;
    hb_buffer_t* FBuffer = nullptr;
};

}  // namespace Graphics
