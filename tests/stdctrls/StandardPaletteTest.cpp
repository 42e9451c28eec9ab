// The class library's controls on a designer's palette: their pages, in order, and the pictures
// they paint of themselves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rtl/Module.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/ScrollBox.h"
#include "vcl/extctrls/Splitter.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/ListBox.h"
#include "vcl/stdctrls/PaletteBitmaps.h"
#include "vcl/stdctrls/ScrollBar.h"
#include "vcl/stdctrls/StandardPalette.h"

namespace {

// Checks what a form designer needs from the control library: which classes go on which palette
// page, whether they can be found by name, and whether they can draw their own palette picture.
// The first test puts a recording callback in place of the designer's, runs the registration and
// compares the order it heard. The second asks for the picture of the same classes and looks at
// its size and colours. The callback is global and has to be removed again before the vector it
// fills goes away.
TEST(StandardPalette, EachControlIsOnItsPageAndFormFilesCanNameIt) {
    std::vector<std::string> listed;
    Classes::SetRegisterComponentsProc([&](const System::String& page, const std::vector<System::TClass>& classes) {
        // Page and class name are joined into one string, so a single comparison covers the page,
        // the class and the order.
        for (System::TClass cls : classes) listed.push_back(page + " " + cls->ClassName());
    });
    Stdctrls::RegisterStandardComponents();
    // The callback refers to a local vector, so leaving it installed would let a later
    // registration write into freed memory.
    Classes::SetRegisterComponentsProc(nullptr);
    const std::vector<std::string> expected{"Standard TLabel",     "Standard TButton",   "Standard TEdit",     "Standard TCheckBox",
                                            "Standard TListBox",   "Standard TComboBox", "Standard TScrollBar",
                                            "Standard TPanel",     "Additional TImage",  "Additional TShape",
                                            "Additional TSplitter", "Additional TScrollBox", "Win32 TPageControl",
                                            "Win32 TTreeView"};
    EXPECT_EQ(listed, expected);
    // TTabSheet is looked up here although it is on no palette page: a form file has to name it
    // even though a designer does not offer it by itself.
    for (const char* name : {"TLabel", "TButton", "TEdit", "TCheckBox", "TListBox", "TComboBox", "TScrollBar", "TPanel", "TSplitter",
                             "TScrollBox", "TPageControl", "TTabSheet", "TTreeView"}) EXPECT_NE(Classes::GetClass(name), nullptr) << name;
}

// A class without a picture gets an empty image and no exception, as the last check shows with the
// base class TControl.
TEST(StandardPalette, EachControlPaintsAPictureOfItselfAndOtherClassesHaveNone) {
    for (System::TClass cls : {&Stdctrls::TLabel::StaticClass(), &Stdctrls::TButton::StaticClass(), &Stdctrls::TEdit::StaticClass(),
                               &Stdctrls::TCheckBox::StaticClass(), &Stdctrls::TListBox::StaticClass(),
                               &Stdctrls::TComboBox::StaticClass(), &Stdctrls::TScrollBar::StaticClass(),
                               &Extctrls::TPanel::StaticClass(),
                               &Extctrls::TImage::StaticClass(), &Extctrls::TShape::StaticClass(),
                               &Extctrls::TSplitter::StaticClass(), &Extctrls::TScrollBox::StaticClass(),
                               &Comctrls::TPageControl::StaticClass(), &Comctrls::TTreeView::StaticClass()}) {
        const Graphics::TPixelImage picture = Stdctrls::PaletteBitmapOf(cls);
        // The size is asserted instead of expected, so a wrong picture ends the test before its
        // pixels are examined.
        ASSERT_EQ(picture.Width(), Stdctrls::PaletteBitmapSize) << cls->ClassName();
        ASSERT_EQ(picture.Height(), Stdctrls::PaletteBitmapSize) << cls->ClassName();
        std::set<Graphics::TPixel> colours;
        // The mask drops the top byte, so pixels that differ only there count as one colour. A
        // blank picture would give one colour, and a plain frame on a background two, so three is
        // the least that passes.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) colours.insert(picture.Pixel(x, y) & 0x00FFFFFF);
        EXPECT_GE(colours.size(), 3u) << cls->ClassName() << " shows something";
    }
    EXPECT_TRUE(Stdctrls::PaletteBitmapOf(&Controls::TControl::StaticClass()).Empty());
}

}  // namespace
