// Glyph lists store equal images once: the slots read the same as with every image stored on its
// own, equal ones share pixels, and a slot given back and reused leaves the others as they were.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GlyphList.h"
#include "vcl/graphics/Bitmap.h"

using namespace Zaqbutton;

namespace {

// A 6 x 4 image in two colours, the bottom-left pixel (the default mask colour) being `corner`.
std::unique_ptr<Graphics::TBitmap> Glyph(Graphics::TPixel fill, Graphics::TPixel corner) {
    auto b = std::make_unique<Graphics::TBitmap>();
    b->SetSize(6, 4);
    b->MutableImage().Fill(fill);
    b->MutableImage().SetPixel(0, 3, corner);
    b->MutableImage().SetPixel(2, 1, corner);
    b->Modified();
    return b;
}

class TSharingSwitch {
public:
    explicit TSharingSwitch(bool on) { TGlyphList::SetSharesEqualImages(on); }
    ~TSharingSwitch() { TGlyphList::SetSharesEqualImages(true); }
};

constexpr Graphics::TPixel Red = Graphics::MakePixel(200, 0, 0), Olive = Graphics::MakePixel(128, 128, 0),
                           Blue = Graphics::MakePixel(0, 0, 200);

struct TAdd {
    Graphics::TPixel Fill, Corner;
    Graphics::TColor Mask;
};

// The same image twice under different masks, an equal pair from separate bitmaps, and others.
const TAdd Adds[] = {{Red, Olive, Graphics::clDefault}, {Red, Olive, Graphics::clDefault},
                     {Red, Olive, Graphics::clNone},    {Blue, Olive, Graphics::clDefault},
                     {Red, Olive, Graphics::clOlive},   {Blue, Olive, Graphics::clDefault}};

std::vector<int> AddAll(TGlyphList& list) {
    std::vector<int> slots;
    for (const TAdd& add : Adds) slots.push_back(list.AddMaskedImage(Glyph(add.Fill, add.Corner).get(), add.Mask));
    return slots;
}

}  // namespace

TEST(GlyphListSharing, SlotsReadAsWhenEveryImageIsStoredOnItsOwn) {
    TGlyphList plain(6, 4), shared(6, 4);
    std::vector<int> plainSlots;
    {
        TSharingSwitch off(false);
        plainSlots = AddAll(plain);
    }
    const std::vector<int> sharedSlots = AddAll(shared);
    ASSERT_EQ(plainSlots, sharedSlots);
    for (std::size_t i = 0; i < sharedSlots.size(); ++i) {
        const Graphics::TPixelImage& a = plain.Image(plainSlots[i]);
        const Graphics::TPixelImage& b = shared.Image(sharedSlots[i]);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "slot " << i << " at " << x << "," << y;
        for (std::size_t j = 0; j < i; ++j) {
            const bool equal = std::equal(a.Bits(), a.Bits() + 24, plain.Image(plainSlots[j]).Bits());
            EXPECT_EQ(shared.Image(sharedSlots[j]).SharesPixelsWith(b), equal) << i << " and " << j;
            EXPECT_FALSE(plain.Image(plainSlots[j]).SharesPixelsWith(a)) << i << " and " << j;
        }
    }
}

TEST(GlyphListSharing, AReusedSlotLeavesTheSlotsThatSharedItsPixels) {
    TGlyphList list(6, 4);
    const auto red = Glyph(Red, Olive), blue = Glyph(Blue, Olive);
    const int first = list.AddMaskedImage(red.get(), Graphics::clDefault);
    const int second = list.AddMaskedImage(red.get(), Graphics::clDefault);
    ASSERT_TRUE(list.Image(first).SharesPixelsWith(list.Image(second)));
    const Graphics::TPixel before = list.Image(second).Pixel(3, 0);
    list.ReleaseSlot(first);
    EXPECT_EQ(list.AddMaskedImage(blue.get(), Graphics::clDefault), first);
    EXPECT_EQ(list.Image(second).Pixel(3, 0), before);
    // The red pixels are still found through the slot that keeps them.
    const int third = list.AddMaskedImage(red.get(), Graphics::clDefault);
    EXPECT_TRUE(list.Image(third).SharesPixelsWith(list.Image(second)));
}
