// HarfBuzz, opened when the first caption that needs shaping is laid out.
#include "vcl/graphics/HarfBuzz.h"

#include <dlfcn.h>

namespace Graphics {

namespace {

// Binds HarfBuzz's C functions at run time, so the program can start without the library. Get
// makes one table on its first call, Load opens the shared object, and Resolve fills the members
// one after another. The table is handed out only if every symbol was found, so a caller checks
// Get's result once and not each member.
template <class TSymbol>
bool Resolve(void* library, const char* name, TSymbol& symbol) {
    // The type comes from the member passed in and dlsym knows only the name, so a string paired
    // with the wrong member would still compile.
    symbol = reinterpret_cast<TSymbol>(dlsym(library, name));
    return symbol != nullptr;
}

}  // namespace

const THarfBuzz* THarfBuzz::Get() {
    // Runs once, even with several threads calling; a failure is kept as nullptr too, so the
    // library is not looked for again.
    static THarfBuzz* library = [] {
        auto* loaded = new THarfBuzz;
        if (loaded->Load()) return loaded;
        delete loaded;
        return static_cast<THarfBuzz*>(nullptr);
    }();
    return library;
}

bool THarfBuzz::Load() {
    void* library = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // Stops at the first name not found, leaving later members null; Get then deletes the table.
    return Resolve(library, "hb_blob_create_from_file", BlobCreateFromFile) &&
           Resolve(library, "hb_blob_destroy", BlobDestroy) && Resolve(library, "hb_face_create", FaceCreate) &&
           Resolve(library, "hb_face_destroy", FaceDestroy) && Resolve(library, "hb_font_create", FontCreate) &&
           Resolve(library, "hb_font_destroy", FontDestroy) && Resolve(library, "hb_font_set_scale", FontSetScale) &&
           Resolve(library, "hb_buffer_create", BufferCreate) && Resolve(library, "hb_buffer_destroy", BufferDestroy) &&
           Resolve(library, "hb_buffer_clear_contents", BufferClearContents) &&
           Resolve(library, "hb_buffer_add_utf32", BufferAddUtf32) &&
           Resolve(library, "hb_buffer_set_direction", BufferSetDirection) &&
           Resolve(library, "hb_buffer_set_script", BufferSetScript) &&
           Resolve(library, "hb_buffer_guess_segment_properties", BufferGuessSegmentProperties) &&
           Resolve(library, "hb_buffer_get_glyph_infos", BufferGetGlyphInfos) &&
           Resolve(library, "hb_buffer_get_glyph_positions", BufferGetGlyphPositions) &&
           Resolve(library, "hb_shape", Shape) && Resolve(library, "hb_unicode_funcs_get_default", UnicodeFuncsGetDefault) &&
           Resolve(library, "hb_unicode_script", UnicodeScript) &&
           Resolve(library, "hb_unicode_general_category", UnicodeGeneralCategory);
}

}  // namespace Graphics
