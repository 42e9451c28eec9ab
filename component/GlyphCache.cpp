// The process-wide collection of glyph image lists.
#include "GlyphCache.h"

namespace Zaqbutton {

// Hands out one shared image list per width and height, and frees it once its last live image is
// gone.
ZAQ_IMPLEMENT_PLAIN(TGlyphCache, System::TObject, "ZAQButton", nullptr)

TGlyphCache* SharedGlyphCache = nullptr;

TGlyphCache::TGlyphCache() : FLists(std::make_unique<Classes::TList>()) {}

TGlyphCache::~TGlyphCache() = default;

TGlyphList* TGlyphCache::AcquireList(int width, int height) {
    for (int i = FLists->Count() - 1; i >= 0; --i) {
        auto* list = static_cast<TGlyphList*>(FLists->Items(i));
        if (list->Width() == width && list->Height() == height) return list;
    }
    auto* list = new TGlyphList(width, height);
    FLists->Add(list);
    return list;
}

void TGlyphCache::ReleaseList(TGlyphList* list) {
    if (list && list->LiveCount() == 0) {
        // Taken out of the collection before deletion, so a later AcquireList cannot read a
        // dangling pointer.
        FLists->Remove(list);
        delete list;
    }
}

}  // namespace Zaqbutton
