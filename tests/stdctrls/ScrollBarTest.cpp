// Scroll bars on a headless form, driven by pointer, wheel and keys through the input router: each
// part's step, the dragged thumb, OnScroll's say over where a scroll lands, the parts' colours in
// both schemes and at scale 2, the form file and the screen reader's role.
#include <gtest/gtest.h>

#include <vector>

#include "forms/FreshComposition.h"
#include "rtl/Exception.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/ScrollBar.h"

namespace {

using Stdctrls::TScrollBar;
using Stdctrls::TScrollCode;

// Events land here, as a form's handlers would take them.
class TScrollLog : public System::TObject {
public:
    // Counts changes of position; comparing this with the recorded scroll codes shows which
    // scrolls really moved the bar.
    void Changed(System::TObject*) { ++Changes; }
    // The position comes by reference, so lowering it here changes where the bar ends up. The code
    // is recorded first, which means a held-back scroll is logged as well.
    void Scrolled(System::TObject*, TScrollCode code, int& position) {
        Codes.push_back(code);
        if (Limit >= 0 && position > Limit) position = Limit;
    }
    int Changes = 0;
    std::vector<TScrollCode> Codes;
    // A negative value means no limit, the state the fixture starts with.
    int Limit = -1;
};

// A vertical bar 16 wide and 120 high at (10, 10): arrows of 16, a thumb of 16 over a track of 88.
struct TScrollBarFixture : Testing::TControlFixture {
    using Testing::TFormFixture::Click;
    using Testing::TFormFixture::KeyStroke;
    TScrollBar* Bar = Place<TScrollBar>(10, 10, 16, 120);
    TScrollLog Log;

    TScrollBarFixture() {
        // The bounds are set again after the kind, so the bar is 16 wide and 120 high whatever
        // turning it vertical did to them.
        Bar->SetKind(Stdctrls::sbVertical);
        Bar->SetBounds(10, 10, 16, 120);
        // A page of 10 differs from the arrows' step of 1, so the tests can tell the two apart.
        Bar->SetLargeChange(10);
        Bar->SetPosition(50);
        // Both handlers are attached after the position is set, so the setup leaves the log empty.
        Bar->OnChange = System::TNotifyEvent(&Log, &TScrollLog::Changed);
        Bar->OnScroll = Stdctrls::TScrollEvent(&Log, &TScrollLog::Scrolled);
    }
    // Sends one wheel event at a point of the form. A notch is 120, negative towards the user, and
    // the point decides whether the bar gets it.
    void Wheel(int x, int y, int delta) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::Wheel;
        event.Window = Form->WindowId();
        event.Pos = {x, y};
        event.WheelDelta = delta;
        Forms::Application->DispatchInput(event);
    }
};

TEST_F(TScrollBarFixture, EachPartKeyAndWheelNotchScrollsByItsStep) {
    struct Case {
        const char* What;
        void (*Act)(TScrollBarFixture&);
        int Expected;
    };
    using namespace Messages;
    // At position 50 the thumb covers y 62 to 78, the arrows 10 to 26 and 114 to 130. The chosen y
    // values therefore hit the top arrow at 15, the track at 30 and 110, the thumb at 70 and the
    // bottom arrow at 125. A wheel notch moves three steps, so two notches away give 50 - 6 = 44;
    // at x 100 the pointer is off the bar and nothing moves.
    const Case cases[] = {
        {"top arrow", [](TScrollBarFixture& f) { f.Click(18, 15); }, 49},
        {"bottom arrow", [](TScrollBarFixture& f) { f.Click(18, 125); }, 51},
        {"track above the thumb", [](TScrollBarFixture& f) { f.Click(18, 30); }, 40},
        {"track below the thumb", [](TScrollBarFixture& f) { f.Click(18, 110); }, 60},
        {"the thumb itself", [](TScrollBarFixture& f) { f.Click(18, 70); }, 50},
        {"Down", [](TScrollBarFixture& f) { f.KeyStroke(Screens::TInputKind::KeyDown, VK_DOWN); }, 51},
        {"Left", [](TScrollBarFixture& f) { f.KeyStroke(Screens::TInputKind::KeyDown, VK_LEFT); }, 49},
        {"PageDown", [](TScrollBarFixture& f) { f.KeyStroke(Screens::TInputKind::KeyDown, VK_NEXT); }, 60},
        {"PageUp", [](TScrollBarFixture& f) { f.KeyStroke(Screens::TInputKind::KeyDown, VK_PRIOR); }, 40},
        {"Home", [](TScrollBarFixture& f) { f.KeyStroke(Screens::TInputKind::KeyDown, VK_HOME); }, 0},
        {"End", [](TScrollBarFixture& f) { f.KeyStroke(Screens::TInputKind::KeyDown, VK_END); }, 100},
        {"wheel towards the user", [](TScrollBarFixture& f) { f.Wheel(18, 70, -120); }, 53},
        {"wheel away, two notches", [](TScrollBarFixture& f) { f.Wheel(18, 70, 240); }, 44},
        {"wheel beside the bar", [](TScrollBarFixture& f) { f.Wheel(100, 70, -120); }, 50},
    };
    for (const Case& c : cases) {
        // Each case starts from 50 again, so the expected numbers do not depend on the order of
        // the table.
        Bar->SetPosition(50);
        // Needed for the key cases, since keys go to the focused control.
        Form->Focus().SetFocused(Bar);
        c.Act(*this);
        EXPECT_EQ(Bar->Position(), c.Expected) << c.What;
    }
    // The range holds against repeated steps.
    for (int i = 0; i < 20; ++i) KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_NEXT);
    // Twenty pages of 10 would carry 50 to 250; the bar has to stop at its maximum.
    EXPECT_EQ(Bar->Position(), 100);
}

TEST_F(TScrollBarFixture, ADraggedThumbTracksThePointerAndTellsEachStage) {
    // The 16-pixel thumb moves over 72 of the track's 88: its top lies at 16 + 72 * 50 / 100 = 52.
    Move(18, 10 + 65);
    // The press is at y 75, which is 13 pixels below the thumb's top at 62, and the drag is
    // measured from this point.
    Down(18, 10 + 65);
    Move(18, 10 + 65 + 36);
    EXPECT_EQ(Bar->Position(), 100) << "half the thumb's way is half the range";
    // 88 pixels above the press is more than the 36 the thumb has left, so the position stops at
    // 0.
    Move(18, 10 + 65 - 88);
    EXPECT_EQ(Bar->Position(), 0);
    // 18 of the 72 pixels are a quarter of the range, so 50 - 25 = 25. The earlier overshoot does
    // not count, because the distance is taken from the press and not from the last move.
    Move(18, 10 + 65 - 18);
    EXPECT_EQ(Bar->Position(), 25);
    Up(18, 10 + 65 - 18);
    // Stops the test when too few codes came in; otherwise the index size() - 2 below could run
    // out of the vector.
    ASSERT_GE(Log.Codes.size(), 3u);
    EXPECT_EQ(Log.Codes.front(), Stdctrls::scTrack);
    EXPECT_EQ(Log.Codes[Log.Codes.size() - 2], Stdctrls::scPosition);
    EXPECT_EQ(Log.Codes.back(), Stdctrls::scEndScroll);
    // The three moves each changed the position. The release reports its two codes without a
    // further change.
    EXPECT_EQ(Log.Changes, 3);
    // Once let go, moving does not drag.
    Move(18, 125);
    EXPECT_EQ(Bar->Position(), 25);
}

TEST_F(TScrollBarFixture, OnScrollDecidesWhereAScrollLands) {
    Log.Limit = 55;
    // The first click asks for 60 and is held at 55. The next two ask for 65 and are held at 55 as
    // well, so the position stays put and OnChange is heard once in all.
    for (int i = 0; i < 3; ++i) Click(18, 110);
    EXPECT_EQ(Bar->Position(), 55);
    EXPECT_EQ(Log.Changes, 1);
}

TEST_F(TScrollBarFixture, ThePartsTakeTheSchemesColoursInWholeDevicePixels) {
    for (double scale : {1.0, 2.0}) {
        // The points below are logical ones multiplied by the scale, as PixelAt counts device
        // pixels.
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            Bar->Invalidate();
            const std::string what = "scale " + std::to_string(s) + " scheme " + std::to_string(static_cast<int>(scheme));
            EXPECT_EQ(PixelAt(18 * s, 40 * s), SystemPixel(Graphics::clScrollBar)) << what << " track";
            // y 74 is inside the thumb, which covers 62 to 78. The three checks at this height
            // walk in from its left edge.
            EXPECT_EQ(PixelAt(14 * s, 10 * s + 64 * s), SystemPixel(Graphics::clBtnFace)) << what << " thumb";
            EXPECT_EQ(PixelAt(10 * s, 10 * s + 64 * s), SystemPixel(Graphics::cl3DLight)) << what << " thumb edge";
            // One logical pixel in from the edge: x 11 at scale 1 and 22 at scale 2, so the edge
            // line must have grown to two device pixels.
            EXPECT_EQ(PixelAt(10 * s + s, 10 * s + 64 * s), SystemPixel(Graphics::clBtnHighlight)) << what << " thumb light";
            // The arrow's glyph stands in the middle of its button.
            EXPECT_EQ(PixelAt(18 * s, 18 * s), SystemPixel(Graphics::clBtnText)) << what << " arrow";
            EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << what;
        }
    }
    // The colour scheme is global, so it is restored before the checks below and for later tests.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(1));
    // Pressing the track below the thumb darkens it while held.
    Move(18, 110);
    Down(18, 110);
    // The press also pages to 60, which moves the thumb to about y 69 to 85, so y 110 is still
    // track and shows the pressed colour.
    EXPECT_EQ(PixelAt(18, 110), SystemPixel(Graphics::cl3DDkShadow));
    Up(18, 110);
    EXPECT_EQ(PixelAt(18, 125), SystemPixel(Graphics::clScrollBar));
    // With nothing to scroll, the thumb goes and the arrows grey.
    Bar->SetParams(0, 0, 0);
    // The same point, the middle of the top arrow's glyph, had the button text colour while there
    // was something to scroll.
    EXPECT_EQ(PixelAt(18, 18), SystemPixel(Graphics::clGrayText));
    // y 70 lay on the thumb before; now the track shows through there.
    EXPECT_EQ(PixelAt(18, 70), SystemPixel(Graphics::clScrollBar));
}

TEST_F(TScrollBarFixture, AFormFileKeepsWhatDiffersFromTheDefaultsAndReadsTheRangeWhole) {
    // Frees the fixture's bar so that the form holds just what the file describes; Bar must not be
    // used after this.
    delete Bar;
    // Position before Max, Max below the default Min would allow: read whole, it stands.
    const std::string written = ReadAndWriteBack(
        "  object ScrollBar1: TScrollBar\n    Left = 8\n    Top = 8\n    Width = 17\n    Height = 200\n"
        "    Kind = sbVertical\n    LargeChange = 20\n    Position = 150\n    Max = 300\n    Min = 100\n"
        "    TabStop = False\n  end\n"
        "  object ScrollBar2: TScrollBar\n    Left = 8\n    Top = 220\n    Width = 121\n    Height = 16\n  end\n");
    // The lines come back in the writer's order, with Max and Min ahead of Position, and not in
    // the order they were read.
    const std::vector<std::string> expected{"Left = 8",    "Top = 8",    "Width = 17",    "Height = 200",
                                            "Kind = sbVertical", "LargeChange = 20", "Max = 300", "Min = 100",
                                            "Position = 150", "TabStop = False"};
    EXPECT_EQ(Testing::ObjectLines(written, "ScrollBar1"), expected) << written;
    // The second bar left everything but its bounds at the defaults, so the four bounds are all
    // that is stored.
    EXPECT_EQ(Testing::ObjectLines(written, "ScrollBar2").size(), 4u) << written;
    auto* bar = dynamic_cast<TScrollBar*>(Form->FindComponent("ScrollBar1"));
    // The lines below use the pointer, so a missing or wrongly typed component has to end the test
    // here.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Width(), 17) << "a stored kind does not turn stored bounds";

    // The maximum of 5 lies below the minimum of 10, so the whole call is refused, the new
    // position included.
    EXPECT_THROW(bar->SetParams(0, 10, 5), Sysutils::EInvalidOperation);
    EXPECT_EQ(bar->Position(), 150) << "a refused range changes nothing";
}

TEST_F(TScrollBarFixture, AScreenReaderReadsAScrollBarWithItsPosition) {
    const Controls::TAccessibleDescription description = Bar->DescribeAccessible();
    EXPECT_EQ(description.Role, Controls::TAccessibleRole::ScrollBar);
    // Reads as the position followed by the ends of the range, taken from the fixture's 50 in 0 to
    // 100.
    EXPECT_EQ(description.Description, "50 of 0 to 100");
}

}  // namespace
