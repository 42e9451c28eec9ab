// Kept looks: a control that switches between looks its key tells apart is shown again from the
// look it was composed in, with everything below and above it, until anything else changes there.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "controls/RecordingControl.h"
#include "forms/FormFixture.h"
#include "forms/FreshComposition.h"
#include "vcl/controls/CompositionCheck.h"
#include "vcl/controls/Compositor.h"
#include "vcl/controls/KeptLooks.h"
#include "vcl/controls/LookSwitch.h"

namespace {

using Graphics::TColor;

// Fills its left half in the colour of its state, so that what lies below shows on the right.
class TLookControl : public Testing::TRecordingControl {
public:
    using TRecordingControl::TRecordingControl;
    // Selects the colour and serves as the look key. It indexes a table through a remainder of 4,
    // so it must not be negative.
    int State = 0;
    // Part of the look the key does not tell: changing it needs an Invalidate.
    TColor Tint = Graphics::clBlack;
    // A state to switch to while painting, once.
    int SwitchWhilePainting = -1;

    // The guard is built before the state changes and lives until after the Invalidate. That marks
    // the invalidation as a change between looks the key tells apart, so the kept looks survive
    // it. A bare Invalidate, as the OwnChangeTheKeyDoesNotTell case makes, drops them.
    void Switch(int state) {
        Controls::TLookSwitch keep(*this);
        State = state;
        Invalidate();
    }
    // The key holds the state and leaves out Tint, so two looks that differ just in Tint have
    // equal keys. Returning true offers the look for keeping.
    bool LookKey(Controls::TLookKey& key) const override {
        key.State = static_cast<std::uint64_t>(State);
        return true;
    }

protected:
    void Paint() override {
        // Paintings made by a composition check are left out of the count. Otherwise a check would
        // raise the numbers that Show and the tests compare.
        if (!Controls::TCompositionCheck::Running()) ++Paints;
        static const TColor Colours[] = {Graphics::clGray, Graphics::clYellow, Graphics::clFuchsia, Graphics::clTeal};
        Canvas()->Brush().SetColor(Colours[State % 4]);
        Canvas()->FillRect({0, 0, Width() / 2, Height()});
        Canvas()->Brush().SetColor(Tint);
        Canvas()->FillRect({0, 0, 2, 2});
        // The switch comes after the fills, so the pixels just painted show the old state while
        // the key already tells the new one. Setting the field back to -1 makes this happen once.
        if (SwitchWhilePainting < 0) return;
        Switch(SwitchWhilePainting);
        SwitchWhilePainting = -1;
    }
};

// Invalidates another control while it paints, once.
class TMeddlingControl : public Testing::TRecordingControl {
public:
    using TRecordingControl::TRecordingControl;
    // Set by the test just before the painting in which the invalidation should happen. Paint
    // clears it, so later paintings leave the other control alone.
    Controls::TControl* Victim = nullptr;

protected:
    void Paint() override {
        TRecordingControl::Paint();
        if (!Victim) return;
        Victim->Invalidate();
        Victim = nullptr;
    }
};

class TKeptLooksFixture : public Testing::TFormFixture {
public:
    using Testing::TFormFixture::Form;

    // The order of adding is the stacking order, with Ground lowest and Neighbour on top. Subject
    // covers 20..60 by 20..50; Lid overlaps it in 50..60 by 40..50 and Neighbour in 50..60 by
    // 20..30. Painting once here keeps the first paint out of what the tests count.
    TKeptLooksFixture() {
        Ground = Add<Testing::TRecordingControl>({0, 0, 100, 100});
        Subject = Add<TLookControl>({20, 20, 60, 50});
        Lid = Add<Testing::TRecordingControl>({50, 40, 80, 70});
        Neighbour = Add<TLookControl>({50, 10, 90, 30});
        Ground->PaintColor = Graphics::clRed;
        Lid->PaintColor = Graphics::clBlue;
        Forms::Application->PaintPendingForms();
    }

    // Takes edges, whereas SetBounds wants a size: {20, 20, 60, 50} becomes a control of 40 x 30
    // at (20, 20). The form is both owner and parent, so the fixture keeps plain pointers.
    template <class TKind>
    TKind* Add(const Types::TRect& r) {
        auto* control = new TKind(Form.get());
        control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        control->SetParent(Form.get());
        return control;
    }

    // Switches and paints as a hover does; true when nothing below or of the control was painted.
    bool Show(TLookControl& control, int state) {
        // The result rests on the paint counts of Ground and Subject alone, even when another
        // control is the one switched. Paintings of Lid or Neighbour do not make it false.
        const int before = PaintsBelowAndOf();
        control.Switch(state);
        Form->Update();
        return PaintsBelowAndOf() == before;
    }
    // Twice to and fro, so that both looks are kept.
    void KeepBothLooks() {
        // A look is kept when it is painted for the second time, hence two rounds. The subject is
        // left in state 0, on which the tests that follow build.
        for (int round = 0; round < 2; ++round) {
            Show(*Subject, 1);
            Show(*Subject, 0);
        }
    }
    int PaintsBelowAndOf() const { return Ground->Paints + Subject->Paints; }

    // The window shows what painting everything afresh gives.
    ::testing::AssertionResult ShowsFreshComposition() const {
        return Testing::IsFreshComposition(Form->BackBuffer(), *Form);
    }

    Testing::TRecordingControl* Ground = nullptr;
    TLookControl* Subject = nullptr;
    Testing::TRecordingControl* Lid = nullptr;
    // Overlaps the subject's top right corner.
    TLookControl* Neighbour = nullptr;
};

TEST_F(TKeptLooksFixture, ALookShownBeforeIsShownAgainWithoutPainting) {
    KeepBothLooks();
    // Starts with 1 because the subject is in state 0 now, so each step is a real switch and both
    // directions are covered.
    for (int state : {1, 0, 1}) {
        const int lidPaints = Lid->Paints;
        EXPECT_TRUE(Show(*Subject, state)) << "state " << state;
        EXPECT_EQ(Lid->Paints, lidPaints) << "the control above is in the kept look too";
        EXPECT_TRUE(ShowsFreshComposition()) << "state " << state;
    }
    const int paints = PaintsBelowAndOf();
    Subject->Repaint();
    EXPECT_EQ(PaintsBelowAndOf(), paints) << "a repaint shows the look of the present state";
    EXPECT_TRUE(ShowsFreshComposition());
}

TEST_F(TKeptLooksFixture, OnlyALookPaintedTwiceIsKept) {
    // The count of bytes is not tied to one control, so the test compares against the value at its
    // start instead of zero.
    const std::size_t before = Controls::TKeptLooks::KeptBytes();
    Show(*Subject, 1);
    EXPECT_EQ(Controls::TKeptLooks::KeptBytes(), before);
    // Switching to the state it already has still invalidates, which gives the second painting of
    // the same key.
    Show(*Subject, 1);
    // The kept look has the size of the subject at four bytes a pixel: 40 * 30 * 4 = 4800 bytes.
    EXPECT_EQ(Controls::TKeptLooks::KeptBytes(), before + 40u * 30u * 4u);
    Subject->DropLooks();
    EXPECT_EQ(Controls::TKeptLooks::KeptBytes(), before);
}

TEST_F(TKeptLooksFixture, TheLeastRecentlyShownOfThreeLooksGoes) {
    // Looks 1 and 0 are kept and 0 was shown last. The first showing of 2 does not keep it;
    // showing 0 again makes 1 the oldest, so the second painting of 2 pushes 1 out. After that 0
    // comes back without painting and 1 has to be painted.
    KeepBothLooks();
    Show(*Subject, 2);
    Show(*Subject, 0);
    Show(*Subject, 2);  // kept now, in place of state 1's look
    EXPECT_TRUE(Show(*Subject, 0));
    EXPECT_FALSE(Show(*Subject, 1));
    EXPECT_TRUE(ShowsFreshComposition());
}

TEST_F(TKeptLooksFixture, ALookPaintedWhileTheControlSwitchedIsNotKept) {
    // States 2 and 3 are each painted once, so the next painting of either would normally be kept.
    // The switch inside that painting is what must prevent it.
    Show(*Subject, 2);
    Show(*Subject, 3);
    Subject->SwitchWhilePainting = 2;
    Show(*Subject, 3);
    // Gives the area invalidated from inside Paint its turn, in case the Update in Show left it
    // pending.
    Form->Update();
    EXPECT_EQ(Subject->State, 2);
    EXPECT_TRUE(ShowsFreshComposition()) << "the new state painted, not the one painted before it";
}

// A back buffer that got a look is not given it again, unless it was written since.
TEST_F(TKeptLooksFixture, ABufferWrittenSinceItGotALookGetsItAgain) {
    KeepBothLooks();
    Show(*Subject, 1);
    Show(*Subject, 0);
    // Overwrites the buffer behind the form's back. It last received the look of state 0, and the
    // repaint asks for that same look, so skipping the copy as already done would leave the fill
    // colour standing.
    const_cast<Graphics::TPixelImage&>(Form->BackBuffer()).Fill(0xFF123456u);
    Subject->Repaint();
    Graphics::TPixelImage fresh(Form->ClientWidth(), Form->ClientHeight());
    Form->PaintTo(fresh, {0, 0}, Form->ClientRect());
    // Compares just the subject's rectangle, since the rest of the back buffer still holds the
    // fill.
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 60; ++x) ASSERT_EQ(Form->BackBuffer().Pixel(x, y), fresh.Pixel(x, y)) << x << ", " << y;
}

TEST_F(TKeptLooksFixture, ALookGivenElsewhereInAnImageIsPlacedAgain) {
    KeepBothLooks();
    // Ten pixels larger than the form on both axes, so that the form still fits when drawn at an
    // offset of (5, 5).
    Graphics::TPixelImage image(Form->ClientWidth() + 10, Form->ClientHeight() + 10);
    Form->PaintTo(image, {0, 0}, {20, 20, 60, 50});
    // The same look goes into the same image, five pixels further on. Pixel (42, 30) was 22 pixels
    // into the subject and showed the ground; now it is 17 pixels in and belongs to the coloured
    // left half. Taking the look as already present would leave the old pixels.
    Form->PaintTo(image, {5, 5}, {25, 25, 60, 50});
    Graphics::TPixelImage fresh(image.Width(), image.Height());
    Form->PaintTo(fresh, {5, 5}, {0, 0, fresh.Width(), fresh.Height()});
    for (int y = 25; y < 50; ++y)
        for (int x = 25; x < 60; ++x) ASSERT_EQ(image.Pixel(x, y), fresh.Pixel(x, y)) << x << ", " << y;
}

TEST_F(TKeptLooksFixture, AnAreaHoldingKeptLooksIsPaintedAroundThemAndTheyAreCopiedIn) {
    KeepBothLooks();
    const int paints = Subject->Paints;
    Graphics::TPixelImage image(Form->ClientWidth(), Form->ClientHeight());
    Form->PaintTo(image, {0, 0}, Form->ClientRect());
    EXPECT_EQ(Subject->Paints, paints);
    Graphics::TPixelImage fresh(image.Width(), image.Height());
    {
        // While this object lives, painting goes without kept looks. The subject's count rising by
        // one afterwards proves that the reference image really was painted and not copied from
        // the same look.
        const Controls::TCompositor::TFreshComposition noShortcuts;
        Form->PaintTo(fresh, {0, 0}, Form->ClientRect());
    }
    EXPECT_EQ(Subject->Paints, paints + 1);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) ASSERT_EQ(image.Pixel(x, y), fresh.Pixel(x, y)) << x << ", " << y;
}

TEST_F(TKeptLooksFixture, ALookDroppedWhileTheAreaAroundItPaintsIsStillCopiedWhole) {
    // Lies apart from the subject, so its own painting has no part in the subject's look.
    auto* meddler = Add<TMeddlingControl>({150, 110, 170, 130});
    KeepBothLooks();
    // Set after the looks are kept, so that the invalidation falls inside the PaintTo below. It
    // drops the subject's looks while the area that counts on them is still being painted.
    meddler->Victim = Subject;
    Graphics::TPixelImage image(Form->ClientWidth(), Form->ClientHeight());
    Form->PaintTo(image, {0, 0}, Form->ClientRect());
    EXPECT_TRUE(Testing::IsFreshComposition(image, *Form));
}

// After each change the looks kept before it must not come back where they are out of date.
struct TChange {
    // One row of the table: a name for the test, the change itself, and whether both looks may
    // still be shown without painting afterwards.
    std::string Name;
    std::function<void(TKeptLooksFixture&, Testing::TRecordingControl&, TLookControl&,
                       Testing::TRecordingControl&)>
        Make;
    bool LooksStay;
};

// Found by GoogleTest through the argument type, so that a failure prints the name of the change
// instead of the raw bytes of the struct.
void PrintTo(const TChange& change, std::ostream* os) { *os << change.Name; }

class TKeptLooksChange : public TKeptLooksFixture, public ::testing::WithParamInterface<TChange> {};

TEST_P(TKeptLooksChange, ShowsTheChangeAndKeepsOnlyLooksItLeavesRight) {
    KeepBothLooks();
    GetParam().Make(*this, *Ground, *Subject, *Lid);
    Form->Update();
    EXPECT_TRUE(ShowsFreshComposition());
    // State 0 must be painted too when looks do not stay: the Update above painted it just once
    // since the change, which is not enough to keep it.
    for (int state : {1, 0}) {
        EXPECT_EQ(Show(*Subject, state), GetParam().LooksStay) << "state " << state;
        EXPECT_TRUE(ShowsFreshComposition()) << "state " << state;
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Changes, TKeptLooksChange,
    ::testing::Values(
        TChange{"OwnChangeTheKeyDoesNotTell",
                [](auto&, auto&, TLookControl& subject, auto&) {
                    subject.Tint = Graphics::clWhite;
                    subject.Invalidate();
                },
                false},
        TChange{"ControlBelow",
                [](auto&, Testing::TRecordingControl& ground, auto&, auto&) {
                    ground.PaintColor = Graphics::clGreen;
                    ground.Invalidate();
                },
                false},
        TChange{"ControlAbove",
                [](auto&, auto&, auto&, Testing::TRecordingControl& lid) {
                    lid.PaintColor = Graphics::clLime;
                    lid.Invalidate();
                },
                false},
        TChange{"ControlAboveMovedAway",
                [](auto&, auto&, auto&, Testing::TRecordingControl& lid) { lid.SetBounds(150, 110, 30, 30); },
                false},
        TChange{"ControlMoved", [](auto&, auto&, TLookControl& subject, auto&) { subject.SetBounds(24, 26, 60, 50); },
                false},
        TChange{"HiddenAndShown",
                [](auto&, auto&, TLookControl& subject, auto&) {
                    // The control ends up looking as before, but what was shown in its place
                    // changed in between, so the looks are expected to go.
                    subject.SetVisible(false);
                    subject.SetVisible(true);
                },
                false},
        TChange{"FormColour", [](TKeptLooksFixture& f, auto&, auto&, auto&) { f.Form->SetColor(Graphics::clAqua); },
                false},
        TChange{"OverlappingControlSwitchesItsLook",
                [](TKeptLooksFixture& f, auto&, auto&, auto&) { f.Show(*f.Neighbour, 3); },
                false},
        TChange{"ControlElsewhere",
                [](TKeptLooksFixture& f, auto&, auto&, auto&) {
                    // Covers 150..170 by 110..130, which does not touch the subject at 20..60 by
                    // 20..50. Hence this is the case where the looks stay.
                    auto* far = f.Add<Testing::TRecordingControl>({150, 110, 170, 130});
                    far->PaintColor = Graphics::clMaroon;
                    far->Invalidate();
                },
                true}),
    [](const ::testing::TestParamInfo<TChange>& info) { return info.param.Name; });

TEST_F(TKeptLooksFixture, AControlReachingPastTheClientAreaKeepsThePartThatShows) {
    // Of the 60 x 50 control a part of 30 x 20 lies inside the client area. The look has to be cut
    // to that part.
    Subject->SetBounds(Form->ClientWidth() - 30, Form->ClientHeight() - 20, 60, 50);
    Form->Update();
    KeepBothLooks();
    EXPECT_TRUE(Show(*Subject, 1));
    EXPECT_TRUE(ShowsFreshComposition());
}

}  // namespace
