// HarfBuzz, opened when the first caption that needs shaping is laid out: Debian ships it only as a
// shared library, and a program whose captions are all in simple scripts never loads it.
#pragma once

#include <hb.h>

namespace Graphics {

/// HarfBuzz's shaping calls, opened at run time when a caption first needs shaping.
class THarfBuzz {
public:
    // The library's calls, or nullptr when it is not installed (text is then drawn unshaped).
    static const THarfBuzz* Get();

    decltype(&hb_blob_create_from_file) BlobCreateFromFile = nullptr;
    decltype(&hb_blob_destroy) BlobDestroy = nullptr;
    decltype(&hb_face_create) FaceCreate = nullptr;
    decltype(&hb_face_destroy) FaceDestroy = nullptr;
    decltype(&hb_font_create) FontCreate = nullptr;
    decltype(&hb_font_destroy) FontDestroy = nullptr;
    decltype(&hb_font_set_scale) FontSetScale = nullptr;
    decltype(&hb_buffer_create) BufferCreate = nullptr;
    decltype(&hb_buffer_destroy) BufferDestroy = nullptr;
    decltype(&hb_buffer_clear_contents) BufferClearContents = nullptr;
    decltype(&hb_buffer_add_utf32) BufferAddUtf32 = nullptr;
    decltype(&hb_buffer_set_direction) BufferSetDirection = nullptr;
    decltype(&hb_buffer_set_script) BufferSetScript = nullptr;
    decltype(&hb_buffer_guess_segment_properties) BufferGuessSegmentProperties = nullptr;
    decltype(&hb_buffer_get_glyph_infos) BufferGetGlyphInfos = nullptr;
    decltype(&hb_buffer_get_glyph_positions) BufferGetGlyphPositions = nullptr;
    decltype(&hb_shape) Shape = nullptr;
    decltype(&hb_unicode_funcs_get_default) UnicodeFuncsGetDefault = nullptr;
    decltype(&hb_unicode_script) UnicodeScript = nullptr;
    decltype(&hb_unicode_general_category) UnicodeGeneralCategory = nullptr;

private:
    THarfBuzz() = default;
    bool Load();
};

}  // namespace Graphics
