// The process-wide collection of glyph image lists, one per image size.
#pragma once

#include <memory>

#include "GlyphList.h"
#include "rtl/List.h"

namespace Zaqbutton {

class TGlyphCache : public System::TObject {
    ZAQ_DECLARE_CLASS(TGlyphCache)
public:
    TGlyphCache();
    // Frees only the list of lists: the cache is destroyed only when it holds none.
    ~TGlyphCache() override;

    // The list of that image size, searched from the newest back, created when there is none.
    TGlyphList* AcquireList(int width, int height);
    // Frees the list when it holds no live image.
    void ReleaseList(TGlyphList* list);
    bool IsEmpty() const { return FLists->Count() == 0; }
    int ListCount() const { return FLists->Count(); }

private:
    std::unique_ptr<Classes::TList> FLists;
};

// The one cache of the process; nil until a glyph painter needs it.
extern TGlyphCache* SharedGlyphCache;

}  // namespace Zaqbutton
