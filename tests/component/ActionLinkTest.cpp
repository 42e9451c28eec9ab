// A picture button linked to an action: the glyph taken from the action's image list, the group
// index and Down coupled through the speed-button link, the control values and the click.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonFixture.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/ImageList.h"

namespace {

using namespace Zaqbutton;
using Graphics::TPixel;
using Testing::TButtonSetup;
using Testing::TCountingButton;

constexpr int ImagesWidth = 24, ImagesHeight = 16, ImageCount = 3;
// The image colours; the last image also has a transparent left band.
constexpr TPixel ImageColors[ImageCount] = {Graphics::MakePixel(0, 128, 0), Graphics::MakePixel(0, 0, 160),
                                            Graphics::MakePixel(200, 160, 0)};
// The band covers x 0 to 7, so pixel (0, 0) lies inside it and the bottom right pixel outside; the
// image checks read just these two.
constexpr int TransparentBand = 8;
// This has to be the same colour as the clRed mask given to AddMasked, and none of ImageColors may
// equal it, or a whole image would turn transparent.
constexpr TPixel Red = Graphics::MakePixel(255, 0, 0);
constexpr TPixel Fuchsia = Graphics::MakePixel(255, 0, 255);

// Clears the top byte, so comparisons look at the three colour channels alone.
TPixel Rgb(TPixel p) { return p & 0x00FFFFFFu; }

// Gives each test an action already attached to a list of three images, but not yet linked to a
// button, so a test can change the action or the list before linking.
class TActionFixture : public Testing::TButtonFixture {
protected:
    TActionFixture() {
        for (int i = 0; i < ImageCount; ++i) {
            Graphics::TBitmap image;
            image.SetSize(ImagesWidth, ImagesHeight);
            image.MutableImage().Fill(ImageColors[i]);
            if (i == ImageCount - 1)
                for (int y = 0; y < ImagesHeight; ++y)
                    for (int x = 0; x < TransparentBand; ++x) image.MutableImage().SetPixel(x, y, Red);
            image.Modified();
            Images.AddMasked(&image, Graphics::clRed);
        }
        List.SetImages(&Images);
        Action.SetActionList(&List);
    }

    // Members are destroyed in reverse order, so the action goes first, then the list it points
    // to, then the images. Keep this order of declaration.
    Imglist::TImageList Images{ImagesWidth, ImagesHeight};
    Actnlist::TActionList List{nullptr};
    Actnlist::TAction Action{nullptr};
};

// When the action's image becomes the glyph: only into an empty glyph, only for an index inside the
// list, and then at the list's size on a fuchsia ground, whatever the glyph held before.
enum class TImageSource { ListWithImages, NoActionList, ListWithoutImages };

struct TImageCase {
    // The name becomes part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* Name;
    int ImageIndex;
    TImageSource Source;
    int GlyphWidth, GlyphHeight;  // before linking; 0 x 0 is an empty glyph
    // Whether linking is expected to replace the glyph with the action's image.
    bool Copied;
};

class ImageTable : public TActionFixture, public ::testing::WithParamInterface<TImageCase> {};

TEST_P(ImageTable, AnEmptyGlyphTakesTheActionsImage) {
    const TImageCase& c = GetParam();
    TCountingButton* b = MakeButton({});
    // Either dimension is enough to set a glyph: the 0 x 40 case must reach SetGlyph to give the
    // button an empty glyph that still has a height.
    if (c.GlyphWidth > 0 || c.GlyphHeight > 0) {
        Graphics::TBitmap glyph;
        glyph.SetSize(c.GlyphWidth, c.GlyphHeight);
        glyph.MutableImage().Fill(Red);
        b->SetGlyph(&glyph);
    }
    // Set after the glyph and before linking, so the later check shows that taking an image leaves
    // the number of glyphs alone.
    b->SetNumGlyphs(2);
    // The list or its images are removed before SetAction, because linking is the step that may
    // copy the image.
    if (c.Source == TImageSource::NoActionList) Action.SetActionList(nullptr);
    if (c.Source == TImageSource::ListWithoutImages) List.SetImages(nullptr);
    Action.SetImageIndex(c.ImageIndex);

    b->SetAction(&Action);

    const Graphics::TBitmap& glyph = *b->GetGlyph();
    EXPECT_EQ(b->GetNumGlyphs(), 2);
    // Without a copy the earlier size must remain, and the 8 x 8 glyph must still be red. An empty
    // glyph has no pixel to read, hence the inner check.
    if (!c.Copied) {
        EXPECT_EQ(glyph.Width(), c.GlyphWidth);
        EXPECT_EQ(glyph.Height(), c.GlyphHeight);
        if (!glyph.Empty()) {
            EXPECT_EQ(Rgb(glyph.Image().Pixel(0, 0)), Rgb(Red));
        }
        return;
    }
    // These stop the test on a wrong size, since the pixel reads below rely on 24 x 16.
    ASSERT_EQ(glyph.Width(), ImagesWidth);
    ASSERT_EQ(glyph.Height(), ImagesHeight);
    const bool banded = c.ImageIndex == ImageCount - 1;
    EXPECT_EQ(Rgb(glyph.Image().Pixel(ImagesWidth - 1, ImagesHeight - 1)), Rgb(ImageColors[c.ImageIndex]));
    // In the last image this corner is in the transparent band, so the fuchsia ground shows
    // through; in the others it has the image's own colour.
    EXPECT_EQ(Rgb(glyph.Image().Pixel(0, 0)), Rgb(banded ? Fuchsia : ImageColors[c.ImageIndex]));
    // A glyph taken once stays when the action's image changes.
    Action.SetImageIndex(c.ImageIndex == 0 ? 1 : 0);
    EXPECT_EQ(Rgb(glyph.Image().Pixel(ImagesWidth - 1, ImagesHeight - 1)), Rgb(ImageColors[c.ImageIndex]));
}

// The list holds indexes 0 to 2, so 3 and -1 test both sides of the range. The 0 x 40 glyph counts
// as empty and must end up 24 x 16, with nothing left of its old height.
INSTANTIATE_TEST_SUITE_P(
    Images, ImageTable,
    ::testing::Values(TImageCase{"FirstImage", 0, TImageSource::ListWithImages, 0, 0, true},
                      TImageCase{"LastImageWithItsTransparentBand", ImageCount - 1, TImageSource::ListWithImages, 0, 0, true},
                      TImageCase{"IndexEqualToTheCount", ImageCount, TImageSource::ListWithImages, 0, 0, false},
                      TImageCase{"NegativeIndex", -1, TImageSource::ListWithImages, 0, 0, false},
                      TImageCase{"AGlyphAlreadyThere", 1, TImageSource::ListWithImages, 8, 8, false},
                      TImageCase{"AnEmptyGlyphOfAnotherSize", 1, TImageSource::ListWithImages, 0, 40, true},
                      TImageCase{"NoActionList", 1, TImageSource::NoActionList, 0, 0, false},
                      TImageCase{"AListWithoutImages", 1, TImageSource::ListWithoutImages, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The action's group index: taken on first link while the action is still loading whatever the
// button had, otherwise only into a button without a group; later followed while they are equal.
struct TGroupIndexCase {
    const char* Name;
    bool ActionLoading;
    // Linked is the button's group expected right after linking, Later the one expected after the
    // action changes to ActionGroupLater.
    int ButtonGroup, ActionGroup, Linked;
    int ActionGroupLater, Later;
};

class GroupIndexTable : public TActionFixture, public ::testing::WithParamInterface<TGroupIndexCase> {};

TEST_P(GroupIndexTable, TheButtonTakesTheActionsGroupIndex) {
    const TGroupIndexCase& c = GetParam();
    TCountingButton* b = MakeButton({.Group = c.ButtonGroup});
    Action.SetGroupIndex(c.ActionGroup);
    // Loading must be on while SetAction runs, as it decides what the first link does. It is
    // turned off again before the later change, so that change is tested as an ordinary one.
    Action.SetLoading(c.ActionLoading);
    b->SetAction(&Action);
    Action.SetLoading(false);
    EXPECT_EQ(b->GroupIndex(), c.Linked);
    Action.SetGroupIndex(c.ActionGroupLater);
    EXPECT_EQ(b->GroupIndex(), c.Later);
}

// In the first case the button goes from 5 to the action's 0 and, now equal, follows it to 4. In
// the third it keeps 5 against the action's 3, so the two differ and the change to 4 passes it by.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupIndexTable,
    ::testing::Values(TGroupIndexCase{"LoadingTakesAZeroIndex", true, 5, 0, 0, 4, 4},
                      TGroupIndexCase{"LoadingIntoAButtonWithoutGroup", true, 0, 3, 3, 7, 7},
                      TGroupIndexCase{"AButtonWithAGroupKeepsIt", false, 5, 3, 5, 4, 5},
                      TGroupIndexCase{"AButtonWithoutGroupTakesIt", false, 0, 3, 3, 4, 4}),
    [](const auto& info) { return std::string(info.param.Name); });

// Checked drives Down only while the button has a group, allows all up and shows the old Checked.
struct TCheckedCase {
    const char* Name;
    TButtonSetup Setup;
    // Takes the button out of its group after linking, so the coupling is lost while the action
    // stays attached.
    bool LeaveGroup;
    bool CheckedBefore, CheckedAfter;
    bool DownAfter;
};

class CheckedTable : public TActionFixture, public ::testing::WithParamInterface<TCheckedCase> {};

TEST_P(CheckedTable, CheckedCouplesToDownOnlyUnderItsConditions) {
    const TCheckedCase& c = GetParam();
    TCountingButton* b = MakeButton(c.Setup);
    // The starting state is set before linking, so it matches the button's Down and only the later
    // change is under test.
    Action.SetChecked(c.CheckedBefore);
    b->SetAction(&Action);
    if (c.LeaveGroup) b->SetGroupIndex(0);
    Action.SetChecked(c.CheckedAfter);
    EXPECT_EQ(b->Down(), c.DownAfter);
    // The action takes its new state even where the button does not follow.
    EXPECT_EQ(Action.Checked(), c.CheckedAfter);
}

// Each of the last two cases drops one condition. Without AllowAllUp, checking leaves the button
// up; after the group is set to 0, unchecking leaves it down.
INSTANTIATE_TEST_SUITE_P(
    Couplings, CheckedTable,
    ::testing::Values(TCheckedCase{"CheckingPutsItDown", {.Group = 1, .AllowAllUp = true}, false, false, true, true},
                      TCheckedCase{"UncheckingReleasesIt", {.Group = 1, .Down = true, .AllowAllUp = true}, false, true, false, false},
                      TCheckedCase{"NotWithoutAllowAllUp", {.Group = 1}, false, false, true, false},
                      TCheckedCase{"NotWithoutAGroup", {.Group = 1, .Down = true, .AllowAllUp = true}, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The first caption and hint are set before linking and show that the link copies them; the second
// pair, with Enabled and Visible, is set afterwards and shows that later changes are passed on.
TEST_F(TActionFixture, CaptionEnabledHintAndVisibleFollowTheAction) {
    TCountingButton* b = MakeButton({});
    Action.SetCaption("&Go");
    Action.SetHint("Goes");
    b->SetAction(&Action);
    EXPECT_EQ(b->Caption(), "&Go");
    EXPECT_EQ(b->Hint(), "Goes");
    Action.SetCaption("&Stop");
    Action.SetHint("Stops");
    Action.SetEnabled(false);
    Action.SetVisible(false);
    EXPECT_EQ(b->Caption(), "&Stop");
    EXPECT_EQ(b->Hint(), "Stops");
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(b->Visible());
}

// A click executes the action while OnClick is the action's OnExecute; a handler of its own runs instead.
struct TClickCase {
    const char* Name;
    bool OwnHandler;
    // How often each handler is expected to run for one click.
    int Executes, OwnClicks;
};

class ClickTable : public TActionFixture, public ::testing::WithParamInterface<TClickCase> {};

struct TClickCounter : System::TObject {
    int Executes = 0, OwnClicks = 0;
    void Execute(System::TObject*) { ++Executes; }
    void Own(System::TObject*) { ++OwnClicks; }
};

TEST_P(ClickTable, AClickRunsTheActionOrTheButtonsOwnHandler) {
    const TClickCase& c = GetParam();
    TClickCounter counter;
    // The handler is set before linking, so that the link can hand it to the button's OnClick.
    Action.SetOnExecute(System::TNotifyEvent(&counter, &TClickCounter::Execute));
    TCountingButton* b = MakeButton({});
    b->SetAction(&Action);
    EXPECT_TRUE(b->OnClick == Action.GetOnExecute());
    // Replacing OnClick after the link breaks its equality with OnExecute, which is what sends the
    // click to the button's own handler.
    if (c.OwnHandler) b->OnClick = System::TNotifyEvent(&counter, &TClickCounter::Own);
    ClickAt(Inside);
    // The button counts one click in both cases, whichever handler ran.
    EXPECT_EQ(b->Clicks, 1);
    EXPECT_EQ(counter.Executes, c.Executes);
    EXPECT_EQ(counter.OwnClicks, c.OwnClicks);
}

// Exactly one of the two counters rises in each case, so a click that ran both handlers would
// fail.
INSTANTIATE_TEST_SUITE_P(Handlers, ClickTable,
                         ::testing::Values(TClickCase{"TheActionsExecute", false, 1, 0},
                                           TClickCase{"AHandlerOfItsOwn", true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
