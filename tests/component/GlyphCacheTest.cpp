// The shared glyph image cache: slot reuse, list sharing by size and list lifetime.
#include <gtest/gtest.h>

#include "ButtonGlyph.h"
#include "GlyphCache.h"

using namespace Zaqbutton;

namespace {
// The pixels are left unset, because these tests look at slot numbers and counts and not at what
// the images show.
std::unique_ptr<Graphics::TBitmap> SolidBitmap(int w, int h) {
    auto b = std::make_unique<Graphics::TBitmap>();
    b->SetSize(w, h);
    return b;
}
}  // namespace

// No slot is released in between, so each call has to append, giving 0 to 3.
TEST(GlyphList, ReserveAppendsOnlyWhenEverySlotIsInUse) {
    TGlyphList list(16, 16);
    EXPECT_EQ(list.ReserveSlot(), 0);
    EXPECT_EQ(list.ReserveSlot(), 1);
    EXPECT_EQ(list.ReserveSlot(), 2);
    EXPECT_EQ(list.ReserveSlot(), 3);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.SlotsInUse().Size(), 4);
}

TEST(GlyphList, ReleasedSlotIsReusedWithoutGrowing) {
    TGlyphList list(16, 16);
    auto image = SolidBitmap(16, 16);
    for (int i = 0; i < 3; ++i) list.AddMaskedImage(image.get(), Graphics::clDefault);
    list.ReleaseSlot(1);
    EXPECT_EQ(list.LiveCount(), 2);
    // Slot 1 is the only free one among three, so it is handed out again and Count stays 3.
    EXPECT_EQ(list.ReserveSlot(), 1);
    EXPECT_EQ(list.Count(), 3);
}

TEST(GlyphList, ReleasingAFreeSlotTwiceCountsDownOnce) {
    TGlyphList list(8, 8);
    auto image = SolidBitmap(8, 8);
    list.AddMaskedImage(image.get(), Graphics::clDefault);
    list.AddMaskedImage(image.get(), Graphics::clDefault);
    list.ReleaseSlot(0);
    // The second release of slot 0 and the release of slot 7, beyond the two that exist, must
    // leave the count at 2 - 1 = 1.
    list.ReleaseSlot(0);
    list.ReleaseSlot(7);  // never reserved
    EXPECT_EQ(list.LiveCount(), 1);
    EXPECT_FALSE(list.SlotsInUse().Bits(0));
    EXPECT_TRUE(list.SlotsInUse().Bits(1));
}

TEST(GlyphCache, ListsAreSharedBySizeAndFreedWithTheirLastImage) {
    TGlyphCache cache;
    TGlyphList* a = cache.AcquireList(16, 16);
    EXPECT_EQ(cache.AcquireList(16, 16), a);
    // One pixel less in height is enough for a list of its own.
    TGlyphList* b = cache.AcquireList(16, 15);
    EXPECT_NE(b, a);
    EXPECT_EQ(cache.ListCount(), 2);

    auto image = SolidBitmap(16, 16);
    const int slot = a->AddMaskedImage(image.get(), Graphics::clDefault);
    // Null is accepted and leaves both lists in place.
    cache.ReleaseList(nullptr);
    cache.ReleaseList(a);
    EXPECT_EQ(cache.ListCount(), 2) << "a list with a live image stays";
    a->ReleaseSlot(slot);
    cache.ReleaseList(a);
    cache.ReleaseList(b);
    EXPECT_TRUE(cache.IsEmpty());
}

TEST(GlyphCache, LastPainterFreesTheCacheAndANewOneCreatesItAgain) {
    // The cache is a global, so this test needs every earlier one to have left none behind.
    ASSERT_EQ(SharedGlyphCache, nullptr);
    {
        TButtonGlyph first;
        EXPECT_NE(SharedGlyphCache, nullptr);
        {
            TButtonGlyph second;
        }
        // The first painter is still alive here but has built no image, so it does not keep the
        // cache.
        EXPECT_EQ(SharedGlyphCache, nullptr) << "a painter's destructor frees the empty cache";
        auto glyph = SolidBitmap(16, 16);
        first.SetSource(glyph.get());
        EXPECT_NE(first.BuildStateImage(bsUp), -1);
        ASSERT_NE(SharedGlyphCache, nullptr) << "building an image creates the cache again";
        EXPECT_EQ(SharedGlyphCache->ListCount(), 1);
    }
    // The first painter's destructor gives back its image, and with it the list and the cache go.
    EXPECT_EQ(SharedGlyphCache, nullptr);
}
