// Palette pictures of the standard controls, painted by the controls.
#include "vcl/stdctrls/PaletteBitmaps.h"

#include <functional>
#include <memory>

#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/TabSheet.h"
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
#include "vcl/stdctrls/ScrollBar.h"

namespace Stdctrls {

namespace {
// Makes small palette pictures by building a real control off screen, giving it sample content and
// letting it paint itself into an image. PaletteBitmapOf finds the class in a table and runs the
// one function listed for it, and nearly all of these go through Painted with their own bounds and
// setup. The picture for TImage is the exception, coloured pixel by pixel. Nothing is cached, so
// each call paints afresh.
constexpr int S = PaletteBitmapSize;

// A control set up by `setUp`, at `bounds` inside the picture, painted over the button face.
template <class T>
Graphics::TPixelImage Painted(const Types::TRect& bounds, const std::function<void(T&)>& setUp) {
    // The whole square starts as button face, so the margin around the control's bounds already
    // has its colour.
    Graphics::TPixelImage image(S, S, Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace)));
    // The control has no owner, so this pointer alone frees it once the picture is painted.
    const auto control = std::make_unique<T>(nullptr);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    // Setup runs after the bounds are set, so it can work against the control's size, and before
    // PaintTo, so that its content shows.
    setUp(*control);
    control->PaintTo(image, {bounds.Left, bounds.Top}, {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom});
    return image;
}

Graphics::TPixelImage LabelPicture() {
    // Automatic sizing is switched off before the caption is set, so the label keeps its 20 by 20
    // box and the centring has room to act.
    return Painted<TLabel>({2, 2, 22, 22}, [](TLabel& label) {
        label.SetAutoSize(false);
        label.SetColor(Graphics::clBtnFace);
        label.SetAlignment(taCenter);
        label.SetLayout(tlCenter);
        label.Font()->SetSize(13);
        label.Font()->SetStyle(Graphics::TFontStyles{Graphics::TFontStyle::fsBold});
        label.SetCaption("A");
    });
}

Graphics::TPixelImage ButtonPicture() {
    return Painted<TButton>({1, 5, 23, 19}, [](TButton& button) {
        button.Font()->SetSize(7);
        button.SetCaption("OK");
    });
}

Graphics::TPixelImage EditPicture() {
    return Painted<TEdit>({1, 5, 23, 19}, [](TEdit& edit) {
        edit.Font()->SetSize(7);
        edit.SetText("ab");
    });
}

Graphics::TPixelImage CheckBoxPicture() {
    return Painted<TCheckBox>({5, 5, 19, 19}, [](TCheckBox& box) {
        box.SetColor(Graphics::clBtnFace);
        box.SetState(cbChecked);
    });
}

Graphics::TPixelImage ListBoxPicture() {
    return Painted<TListBox>({2, 2, 22, 22}, [](TListBox& list) {
        list.Font()->SetSize(5);
        list.SetItemHeight(6);
        // The rows must exist before index 1 can be selected; the middle one of the three is then
        // shown as selected.
        for (const char* item : {"a", "b", "c"}) list.Items()->Add(item);
        list.SetItemIndex(1);
    });
}

Graphics::TPixelImage ComboBoxPicture() {
    return Painted<TComboBox>({1, 6, 23, 18}, [](TComboBox& combo) {
        combo.Font()->SetSize(6);
        // A drop-down list shows the text of its selected item, so an item is added and then
        // chosen instead of setting the text.
        combo.SetStyle(csDropDownList);
        combo.Items()->Add("ab");
        combo.SetItemIndex(0);
    });
}

Graphics::TPixelImage ScrollBarPicture() {
    return Painted<TScrollBar>({8, 1, 16, 23}, [](TScrollBar& bar) {
        bar.SetKind(sbVertical);
        bar.SetPosition(30);
    });
}

Graphics::TPixelImage PanelPicture() {
    return Painted<Extctrls::TPanel>({2, 4, 22, 20}, [](Extctrls::TPanel& panel) {
        panel.SetBevelInner(Extctrls::bvLowered);
        panel.SetBorderWidth(1);
    });
}

Graphics::TPixelImage SplitterPicture() {
    // A strip 4 wide and 20 high, centred in the 24 pixel square: 10 pixels are left on either
    // side.
    return Painted<Extctrls::TSplitter>({10, 2, 14, 22}, [](Extctrls::TSplitter& splitter) {
        splitter.SetBeveled(true);
    });
}

// A box whose panel reaches past its bottom, so that it shows its vertical bar.
Graphics::TPixelImage ScrollBoxPicture() {
    return Painted<Extctrls::TScrollBox>({1, 1, 23, 23}, [](Extctrls::TScrollBox& box) {
        // The box owns the panel and frees it, so the bare new does not leak.
        auto* panel = new Extctrls::TPanel(&box);
        // The panel ends at 2 + 60 = 62 in a box only 22 high, which calls for the vertical bar.
        // Its right edge at 12 stays within the width, so no horizontal bar is needed.
        panel->SetBounds(2, 2, 10, 60);
        panel->SetParent(&box);
    });
}

Graphics::TPixelImage PageControlPicture() {
    return Painted<Comctrls::TPageControl>({1, 2, 23, 22}, [](Comctrls::TPageControl& pages) {
        pages.Font()->SetSize(5);
        for (const char* caption : {"a", "b"}) {
            // Each sheet is owned by the page control and goes with it when Painted returns.
            auto* sheet = new Comctrls::TTabSheet(&pages);
            sheet->SetPageControl(&pages);
            sheet->SetCaption(caption);
        }
    });
}

Graphics::TPixelImage TreeViewPicture() {
    return Painted<Comctrls::TTreeView>({1, 1, 23, 23}, [](Comctrls::TTreeView& tree) {
        tree.Font()->SetSize(5);
        tree.SetIndent(8);
        Comctrls::TTreeNode* root = tree.Items()->Add("a");
        tree.Items()->AddChild(root, "b");
        // Expanded after the child is added, so that both rows show, the second indented under the
        // first.
        root->SetExpanded(true);
    });
}

Graphics::TPixelImage ShapePicture() {
    // The bounds are 18 by 18, so the ellipse comes out as a circle.
    return Painted<Extctrls::TShape>({3, 3, 21, 21}, [](Extctrls::TShape& shape) {
        shape.SetShape(Extctrls::stEllipse);
        shape.Brush()->SetColor(Graphics::clYellow);
    });
}

// A framed landscape: sky over a green hill.
Graphics::TPixelImage ImagePicture() {
    Graphics::TPixelImage image(S, S, Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace)));
    // Covers columns 2 to 21 and rows 4 to 19, a picture 20 wide and 16 high; the pixels outside
    // keep the button face.
    for (int y = 4; y < 20; ++y)
        for (int x = 2; x < 22; ++x) {
            const bool frame = x == 2 || x == 21 || y == 4 || y == 19;
            // The hill is the top of a circle centred at (12, 24), below the picture. In column
            // 12, row 16 gives 64 and is hill, while row 15 gives 81 and is sky; in row 18 the
            // hill runs from column 6 to 18.
            const bool hill = (x - 12) * (x - 12) + (y - 24) * (y - 24) < 80;
            // The frame is tested first, so the hill cannot break its bottom edge.
            const Graphics::TColor color = frame ? Graphics::clGray : hill ? Graphics::clGreen : Graphics::clAqua;
            image.SetPixel(x, y, Graphics::PixelFromRGB(Graphics::ColorToRGB(color)));
        }
    return image;
}
}  // namespace

Graphics::TPixelImage PaletteBitmapOf(System::TClass cls) {
    struct TEntry {
        System::TClass Class;
        Graphics::TPixelImage (*Paint)();
    };
    // The table holds function pointers, so building it paints nothing. A new palette control
    // needs its picture function and a row here.
    const TEntry entries[] = {
        {&TLabel::StaticClass(), &LabelPicture},           {&TButton::StaticClass(), &ButtonPicture},
        {&TEdit::StaticClass(), &EditPicture},
        {&TCheckBox::StaticClass(), &CheckBoxPicture},     {&TListBox::StaticClass(), &ListBoxPicture},
        {&TComboBox::StaticClass(), &ComboBoxPicture},     {&TScrollBar::StaticClass(), &ScrollBarPicture},
        {&Extctrls::TPanel::StaticClass(), &PanelPicture},
        {&Extctrls::TShape::StaticClass(), &ShapePicture}, {&Extctrls::TImage::StaticClass(), &ImagePicture},
        {&Extctrls::TSplitter::StaticClass(), &SplitterPicture}, {&Extctrls::TScrollBox::StaticClass(), &ScrollBoxPicture},
        {&Comctrls::TPageControl::StaticClass(), &PageControlPicture}, {&Comctrls::TTreeView::StaticClass(), &TreeViewPicture},
    };
    // Classes are matched by identity, not by inheritance: a descendant of TButton does not get
    // the button's picture but the empty image below.
    for (const TEntry& entry : entries)
        if (entry.Class == cls) return entry.Paint();
    return {};
}

}  // namespace Stdctrls
