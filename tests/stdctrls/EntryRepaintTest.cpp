// An entry typed into repaints only what a key changed, from the line it keeps laid out between
// keys: after every step of a table of edits, the window shows what composing it afresh, measuring
// every width again, gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FreshComposition.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/EntryLine.h"

namespace {

using Screens::ModCtrl;
using Screens::ModShift;
using Screens::TInputKind;
using Stdctrls::TEdit;
using namespace Messages;

struct TEntryRepaintFixture : Testing::TControlFixture {
    TEdit* Edit = Place<TEdit>(10, 10, 120, 21);

    TEntryRepaintFixture() { Form->Focus().SetFocused(Edit); }
    // The colour scheme and the switch for the kept line belong to the whole program and not to
    // this form, so they are put back here, where a failed check cannot skip it.
    ~TEntryRepaintFixture() override {
        Graphics::SetColorScheme(Graphics::TColorScheme::Light);
        Stdctrls::TEntryLine::SetKept(true);
    }
    void Press(unsigned key, unsigned modifiers = 0) {
        KeyStroke(TInputKind::KeyDown, key, modifiers);
        KeyStroke(TInputKind::KeyUp, key, modifiers);
    }
    void Type(const std::u32string& text) {
        for (char32_t ch : text) Key(ch, false);
    }
    // The box's width in the window's device pixels that the last frame handed over.
    int PresentedWidth() {
        // Painting first brings out the frame for whatever changed since the last one, so the
        // rectangles read next belong to the key just sent.
        Painted();
        int width = 0;
        // Takes the widest rectangle, not their sum or span: a caret that moved may hand over two
        // narrow strips, and their distance must not count.
        for (const Types::TRect& r : Headless->LastPresented(Form->WindowId())) width = std::max(width, r.Width());
        return width;
    }
};

// A key, typed text or both; Key 0 types only.
struct TStep {
    unsigned Key;
    unsigned Modifiers;
    std::u32string Typed;
};

// Each case states every setting, since all cases run on one entry and would otherwise inherit the
// scale, scheme or font of the case before.
struct TEditCase {
    const char* What;
    const char* PasswordChar;
    Controls::TBiDiMode BiDiMode;
    double Scale;
    Graphics::TColorScheme Scheme;
    bool Italic;
    std::vector<TStep> Steps;
};

TEST_F(TEntryRepaintFixture, EveryEditShowsWhatAFreshPaintOfTheEntryShows) {
    using enum Graphics::TColorScheme;
    const TStep typing{0, 0, U"Hello world"};
    // The first case runs "Hello world", Backspace to "Hello worl", Home and "X" to "XHello worl",
    // then Delete takes the "H" after the caret. So edits at the end, at the start and in the
    // middle each have to find the right part of the kept line.
    const TEditCase cases[] = {
        {"inserting and deleting", "", Controls::bdLeftToRight, 1, Light, false,
         {typing, {VK_BACK, 0, U""}, {VK_HOME, 0, U"X"}, {VK_DELETE, 0, U""}, {VK_END, 0, U"!"},
          {VK_BACK, ModCtrl, U""}, {'A', ModCtrl, U""}, {VK_BACK, 0, U""}}},
        {"selecting, replacing and overwriting", "", Controls::bdLeftToRight, 1, Light, false,
         {typing, {VK_LEFT, ModShift, U""}, {VK_LEFT, ModCtrl | ModShift, U""}, {VK_RIGHT, 0, U""},
          {VK_LEFT, ModShift, U"ab"}, {VK_HOME, 0, U""}, {VK_INSERT, 0, U"WW"}, {VK_RIGHT, ModShift, U""}}},
        {"right-to-left text", "", Controls::bdLeftToRight, 1, Light, false,
         {{0, 0, U"abc \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627"}, {VK_BACK, 0, U""},
          {VK_LEFT, 0, U"x"}, {VK_HOME, ModShift, U""}}},
        {"right-to-left alignment", "", Controls::bdRightToLeft, 1, Light, false,
         {typing, {VK_BACK, 0, U""}, {VK_LEFT, ModShift, U""}}},
        {"a password", "*", Controls::bdLeftToRight, 1, Light, false,
         {typing, {VK_BACK, 0, U""}, {VK_HOME, 0, U"a"}, {VK_END, ModShift, U""}}},
        {"scrolled past the box's width", "", Controls::bdLeftToRight, 1, Light, false,
         {{0, 0, U"The quick brown fox jumps over the lazy dog"}, {VK_BACK, 0, U"g!"}, {VK_HOME, 0, U""},
          {VK_END, 0, U""}, {VK_LEFT, ModCtrl, U"very "}}},
        {"scale 2", "", Controls::bdLeftToRight, 2, Light, false,
         {typing, {VK_BACK, 0, U""}, {VK_LEFT, ModShift, U"p"}, {VK_HOME, 0, U"j"}}},
        {"the dark scheme", "", Controls::bdLeftToRight, 1, Dark, false,
         {typing, {VK_BACK, 0, U""}, {VK_LEFT, ModShift, U""}}},
        // Each key's line is laid out continuing the line before's layout, or afresh where it cannot be.
        {"letters beyond ASCII typed on", "", Controls::bdLeftToRight, 1, Light, false,
         {{0, 0, U"Grüße Δж 中"}, {VK_BACK, 0, U"가"}, {VK_HOME, 0, U"É"}}},
        {"a mark typed after a letter", "", Controls::bdLeftToRight, 2, Light, false,
         {{0, 0, U"café ok"}, {VK_BACK, 0, U""}, {VK_LEFT, 0, U"̈"}}},
        {"italic ink reaching past its pen", "", Controls::bdLeftToRight, 1, Light, true,
         {{0, 0, U"ffff"}, {VK_LEFT, 0, U"j"}, {VK_BACK, 0, U""}, {VK_END, 0, U"j"}, {VK_BACK, 0, U"y"}}},
    };
    for (const TEditCase& c : cases) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(c.Scale));
        Graphics::SetColorScheme(c.Scheme);
        // The scheme is set for the program and not through the form, so the form is marked for a
        // full repaint to show the new colours.
        Form->Invalidate();
        Edit->SetBiDiMode(c.BiDiMode);
        Edit->SetPasswordChar(c.PasswordChar);
        Edit->Font()->SetStyle(c.Italic ? Graphics::TFontStyles{Graphics::fsItalic} : Graphics::TFontStyles{});
        // Large, so that italic ink reaches well past its pen.
        Edit->Font()->SetHeight(c.Italic ? -17 : -11);
        Edit->SetText("");
        // Insert toggles, so it is pressed only when an earlier case left overwrite on.
        if (Edit->Overwrite()) Press(VK_INSERT);
        // Paints the new settings before the first step. Otherwise the first key would share its
        // frame with a full repaint, which would hide a part it failed to repaint.
        Painted();
        int step = 0;
        for (const TStep& s : c.Steps) {
            if (s.Key) Press(s.Key, s.Modifiers);
            // Each character gets a frame and a comparison of its own; typed in one go, a wrong
            // repaint could be covered by the next letter's.
            for (char32_t ch : s.Typed) {
                Key(ch, false);
                EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << c.What << ", step " << step << " typing";
            }
            // Covers the steps that press a key and type nothing, which the loop above does not
            // reach.
            EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << c.What << ", step " << step;
            ++step;
        }
    }
    Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(1));
}

TEST_F(TEntryRepaintFixture, AFontChangedBetweenKeysIsTheOneTheNextKeysMeasureAndPaint) {
    Type(U"Hello");
    // Painted once in the old font, so that there is a laid-out line which the change of font has
    // to make stale.
    Painted();
    for (int height : {-17, -11}) {
        Edit->Font()->SetHeight(height);
        // A click just right of "He" in the new font, past the border and margin, lands after it.
        const int he = Graphics::TTextEngine::Instance().TextExtent(Edit->Font()->Request(), "He").cx;
        // The place is measured by the text engine from the font's request, not by the entry, so
        // widths kept from the old font would put the caret elsewhere than 2. The "w" typed below
        // goes in after "He", which leaves "He" in front for the next height.
        Click(10 + 3 + he + 1, 20);
        EXPECT_EQ(Edit->CaretOffset(), 2) << "height " << height;
        Type(U"w");
        // The click tests the widths, this the picture: letters of the old font left beside the
        // new ones would differ from a fresh paint.
        EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << "height " << height;
    }
}

TEST_F(TEntryRepaintFixture, AKeyHandsOverLessThanTheBoxAndSwitchedOffTheWholeBox) {
    Type(U"Hello");
    // Takes the first word's repaint out of the way, so that the next frame holds the "!" alone.
    Painted();
    Type(U"!");
    // 60 is half of the entry's width of 120.
    EXPECT_LT(PresentedWidth(), 60) << "a letter typed at the end repaints from a little before it";
    Press(VK_LEFT);
    EXPECT_LT(PresentedWidth(), 10) << "a caret moved repaints its old and new places";
    // A switch for all entries; the fixture's destructor turns it on again.
    Stdctrls::TEntryLine::SetKept(false);
    Type(U"?");
    EXPECT_EQ(PresentedWidth(), 120) << "switched off, a key repaints the whole entry";
    // Switched off, the entry takes another way to paint, which must end in the same picture.
    EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
}

}  // namespace
