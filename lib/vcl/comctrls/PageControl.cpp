// Page controls: the row of tabs, the frame of the page area and the keys and clicks that change
// the page shown.
#include "vcl/comctrls/PageControl.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Comctrls {

using namespace Messages;

namespace {
// Logical pixels: tabs stand this far below the top, the shown one is raised by as much and
// widened by as much on each side, and pages sit this far inside the page area's frame.
constexpr int TabLift = 2, PageInset = 4, TabPadding = 6;

void PublishPageControl(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TPageControl> p(meta);
    // The value is written through SetActivePage, so setting it this way shows the page without
    // calling OnChange, and a page of another control raises EInvalidOperation.
    p.Reference<TTabSheet>("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
    for (const char* name : {"Align", "Anchors", "BiDiMode", "Constraints", "DragMode", "Enabled", "Font",
                             "ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"})
        Controls::PublishStandardProperty(p, name);
    // Its tabs take the focus, as such controls' do.
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    Controls::PublishStandardProperty(p, "Visible");
    p.Method<System::TNotifyEvent>("OnChange", "TNotifyEvent", &TPageControl::GetOnChange, &TPageControl::SetOnChange);
    for (const char* name : {"OnMouseDown", "OnMouseMove", "OnMouseUp"}) Controls::PublishStandardProperty(p, name);
}

// Runs while the namespace's static objects are initialised; the bool exists only to give the
// registration a place to happen.
const bool Registered = [] {
    Classes::RegisterClass(&TPageControl::StaticClass());
    return true;
}();

// A key that is down sets the high bit, which makes the value negative; a toggled key that is up
// sets only the low bit and does not count.
bool KeyHeld(int virtualKey) { return Windows::GetKeyState(virtualKey) < 0; }
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TPageControl, Controls::TCustomControl, "ComCtrls", PublishPageControl)

TPageControl::TPageControl(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    SetControlStyle(ControlStyle() << Controls::csOpaque >> Controls::csAcceptsControls >> Controls::csSetCaption);
    SetColor(Graphics::clBtnFace);
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
}

// FPages holds plain pointers: destroying the vector deletes no page.
TPageControl::~TPageControl() = default;

// FPages never holds nullptr, so nullptr gives -1, and ActivePageIndex relies on this when no page
// is shown.
int TPageControl::IndexOfPage(const TTabSheet* page) const {
    const auto it = std::find(FPages.begin(), FPages.end(), page);
    return it == FPages.end() ? -1 : static_cast<int>(it - FPages.begin());
}

// The way for code to choose a page: OnChange is not called. nullptr is accepted and leaves the
// page area with no page shown.
void TPageControl::SetActivePage(TTabSheet* page) {
    if (page == FActivePage) return;
    if (page && page->PageControl() != this)
        throw Sysutils::EInvalidOperation(page->Name() + " is not a page of " + Name());
    ShowPage(page);
}

// An index out of range shows no page rather than raising: with three pages, both -1 and 3 become
// nullptr.
void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

void TPageControl::SelectNextPage(bool forward) {
    if (FPages.empty()) return;
    const int count = PageCount(), at = ActivePageIndex();
    // Going back adds count - 1 instead of subtracting 1, so the remainder is never taken of a
    // negative number: with three pages, back from 0 gives (0 + 2) % 3 = 2 and forward from 2
    // gives 3 % 3 = 0. With no page shown, forward starts at the first page and back at the last.
    const int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    ChangeTo(Pages(next));
}

// Shared by the user's changes, by code and by pages coming and going, so it leaves OnChange to
// ChangeTo. Where the focus is must be read first, while the old page is still visible and may
// still hold it.
void TPageControl::ShowPage(TTabSheet* page) {
    TTabSheet* old = FActivePage;
    // Focus inside the page going away comes back to the tabs.
    const bool focusWasInside = old && HoldsFocus() && !Focused();
    // Set before either page's visibility changes, so that whatever runs during those calls
    // already finds the new page as ActivePage.
    FActivePage = page;
    PlacePages();
    if (page) page->SetVisible(true);
    if (old && old != page) old->SetVisible(false);
    if (focusWasInside) {
        Forms::TCustomForm* form = Forms::GetParentForm(this);
        if (form && CanFocus()) form->Focus().SetFocused(this);
    }
    Invalidate();
    if (page != old) Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
}

// The path of clicks, keys and SelectNextPage. Choosing the page already shown returns early, so
// OnChange follows real changes only.
void TPageControl::ChangeTo(TTabSheet* page) {
    if (page == FActivePage) return;
    ShowPage(page);
    // The handler may free this control: nothing follows it.
    if (OnChange) OnChange(this);
}

// True when the form's focused control is this one or lies at any depth inside it. ShowPage also
// tests Focused() to tell the focused tabs from a focused control within a page.
bool TPageControl::HoldsFocus() const {
    Forms::TCustomForm* form = Forms::GetParentForm(const_cast<TPageControl*>(this));
    if (!form) return false;
    for (const Controls::TControl* c = form->Focus().Focused(); c; c = c->Parent())
        if (c == this) return true;
    return false;
}

void TPageControl::ControlListChanged(Controls::TControl* control, bool inserted) {
    auto* page = dynamic_cast<TTabSheet*>(control);
    if (!page) return;
    if (inserted) {
        // Pages stand in order of insertion, and their tabs are laid out in the same order.
        FPages.push_back(page);
        PlacePages();
        // The first page shows until another is chosen.
        if (!FActivePage) ShowPage(page);
        else page->SetVisible(false);
        Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Changed);
    } else {
        const int at = IndexOfPage(page);
        if (at < 0) return;
        // Told while the tab is still among them, so that its place can be read.
        Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Gone, KeyOf(page));
        FPages.erase(FPages.begin() + at);
        // The page is already out of the list, so its old index now names the page that followed
        // it. With A, B, C, removing B (1) shows C, now at 1; removing C (2) instead gives min(2,
        // 1) = 1, which is B. FActivePage is cleared first so that ShowPage does not try to hide
        // the departing page. OnChange is not called.
        if (page == FActivePage) {
            FActivePage = nullptr;
            if (!FPages.empty()) ShowPage(Pages(std::min(at, PageCount() - 1)));
        }
    }
    Invalidate();
}

// Geometry.

int TPageControl::TabRowHeight() const {
    Graphics::TCanvas measuring;
    measuring.SetFont(*Font());
    // The sample text has a tall letter and a descender, so the row's height depends on the font
    // and not on the captions. A text height of 13 gives 2 + 13 + 6 = 21.
    return TabLift + measuring.TextHeight("Wg") + TabPadding;
}

// Measured afresh at each call and kept nowhere, so a new caption or font needs no stored widths
// updated. A caption 30 pixels wide makes a tab of 30 + 2 * 6 = 42.
std::vector<int> TPageControl::TabWidths() const {
    Graphics::TCanvas measuring;
    measuring.SetFont(*Font());
    std::vector<int> widths;
    for (const TTabSheet* page : FPages)
        widths.push_back(measuring.TextWidth(Controls::CaptionWithoutAccelerator(page->Caption())) + 2 * TabPadding);
    return widths;
}

Types::TRect TPageControl::TabRect(int index) const {
    if (index < 0 || index >= PageCount()) return {};
    const std::vector<int> widths = TabWidths();
    int left = TabLift;
    for (int i = 0; i < index; ++i) left += widths[static_cast<std::size_t>(i)];
    Types::TRect rect{left, TabLift, left + widths[static_cast<std::size_t>(index)], TabRowHeight()};
    // With widths 42 and 50 and a row height of 21, the second tab is {44, 2, 94, 21}, and {42, 0,
    // 96, 22} when shown. The extra row at the bottom covers the top line of the page area's
    // frame, which starts at 21.
    if (Pages(index) == FActivePage) rect = {rect.Left - TabLift, 0, rect.Right + TabLift, rect.Bottom + 1};
    // Tabs read from the right where the control is right-to-left.
    if (UseRightToLeftAlignment()) rect = {Width() - rect.Right, rect.Top, Width() - rect.Left, rect.Bottom};
    return rect;
}

int TPageControl::IndexOfTabAt(Types::TPoint point) const {
    // The shown tab stands over its neighbours' edges, so it is asked first.
    const int active = ActivePageIndex();
    // With the tabs of widths 42 and 50 and the second one shown, x = 43 lies in both rectangles,
    // and the shown tab must win as it is the one painted there.
    if (active >= 0 && TabRect(active).Contains(point)) return active;
    for (int i = 0; i < PageCount(); ++i)
        if (TabRect(i).Contains(point)) return i;
    return -1;
}

// The area depends on the control's size and on its font through the tab row's height, so this has
// to run after either changes and after a page is added.
void TPageControl::PlacePages() {
    Types::TRect area = ClientRect();
    AdjustClientRect(area);
    for (TTabSheet* page : FPages) page->SetBoundsRect(area);
}

void TPageControl::SetBounds(int left, int top, int width, int height) {
    Controls::TCustomControl::SetBounds(left, top, width, height);
    PlacePages();
}

void TPageControl::Loaded() {
    Controls::TCustomControl::Loaded();
    PlacePages();
}

void TPageControl::AdjustClientRect(Types::TRect& rect) const {
    // A client area of 289 by 193 with a tab row of 21 leaves {4, 25, 285, 189} for the pages.
    rect = {rect.Left + PageInset, rect.Top + TabRowHeight() + PageInset, rect.Right - PageInset,
            rect.Bottom - PageInset};
    // A control smaller than its tabs and insets gives an empty area, never one of negative width
    // or height.
    if (rect.Right < rect.Left) rect.Right = rect.Left;
    if (rect.Bottom < rect.Top) rect.Bottom = rect.Top;
}

// Painting.

void TPageControl::PaintTab(int index, const Types::TRect& rect) {
    Graphics::TCanvas& canvas = *Canvas();
    Graphics::TBrush& brush = canvas.Brush();
    brush.SetStyle(Graphics::TBrushStyle::bsSolid);
    brush.SetColor(Color());
    canvas.FillRect(rect);
    // Rounded top corners: the highlight along the left and the top, the shadows down the right.
    brush.SetColor(Graphics::clBtnHighlight);
    canvas.FillRect({rect.Left, rect.Top + 2, rect.Left + 1, rect.Bottom});
    canvas.FillRect({rect.Left + 2, rect.Top, rect.Right - 2, rect.Top + 1});
    canvas.FillRect({rect.Left + 1, rect.Top + 1, rect.Left + 2, rect.Top + 2});
    brush.SetColor(Graphics::clBtnShadow);
    // Nothing is drawn along the bottom edge, so the shown tab opens into the page area below it.
    canvas.FillRect({rect.Right - 2, rect.Top + 1, rect.Right - 1, rect.Bottom});
    brush.SetColor(Graphics::cl3DDkShadow);
    canvas.FillRect({rect.Right - 1, rect.Top + 2, rect.Right, rect.Bottom});
    const TTabSheet* page = Pages(index);
    const unsigned flags = static_cast<unsigned>(
        DrawTextBiDiModeFlags(static_cast<int>(Windows::DT_CENTER | Windows::DT_VCENTER | Windows::DT_SINGLELINE)));
    Stdctrls::DrawCaption(canvas, page->Caption(), rect, flags, Enabled() && page->Enabled());
    // Only the shown tab carries the focus frame, and only while the tabs themselves have the
    // focus, not a control inside the page.
    if (page == FActivePage && Focused()) {
        Types::TRect focus = rect;
        Types::InflateRect(focus, -3, -3);
        Stdctrls::DrawFocusFrame(canvas, focus);
    }
}

void TPageControl::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect frame{0, TabRowHeight(), Width(), Height()};
    Stdctrls::Frame3D(canvas, frame, Graphics::clBtnHighlight, Graphics::cl3DDkShadow, 1);
    // The second ring goes inside the first, which relies on Frame3D shrinking the rectangle it is
    // given. Both rings fit within PageInset, so pages do not cover them.
    Stdctrls::Frame3D(canvas, frame, Graphics::clBtnFace, Graphics::clBtnShadow, 1);
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i) != FActivePage) PaintTab(i, TabRect(i));
    // The shown tab last: it joins the page area, over its neighbours' edges.
    if (const int active = ActivePageIndex(); active >= 0) PaintTab(active, TabRect(active));
}

// Input.

void TPageControl::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    if (button != Controls::mbLeft) return;
    const int index = IndexOfTabAt({x, y});
    if (index < 0) return;
    // The focus moves to the tabs before the page changes, even when the click is on the shown
    // tab. ChangeTo comes last because its handler may free this control.
    if (Forms::TCustomForm* form = Forms::GetParentForm(this); form && CanFocus()) form->Focus().SetFocused(this);
    ChangeTo(Pages(index));
}

void TPageControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGKEY:
            // Pages inside pages: the innermost control holding the focus takes the key first.
            Controls::TCustomControl::Dispatch(message);
            if (message.Result == 0) CMDialogKey(static_cast<TWMKey&>(message));
            break;
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case CM_FONTCHANGED:
            Controls::TCustomControl::Dispatch(message);
            // The tab row's height follows the font, so the pages' area moves with it.
            PlacePages();
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            // The focus frame on the shown tab has to appear or go.
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

void TPageControl::CMDialogKey(TWMKey& message) {
    // The key can arrive while the focus is elsewhere on the form; it is then left alone.
    if (!KeyHeld(VK_CONTROL) || FPages.empty() || !HoldsFocus()) return;
    switch (message.CharCode()) {
        case VK_TAB: SelectNextPage(!KeyHeld(VK_SHIFT)); break;
        case VK_NEXT: SelectNextPage(true); break;
        case VK_PRIOR: SelectNextPage(false); break;
        default: return;
    }
    // Marks the key as taken, which keeps an outer page control from also changing its page. Only
    // the message is touched here, as OnChange may have freed this control.
    message.Result = 1;
}

void TPageControl::WMKeyDown(TWMKey& message) {
    if (FPages.empty()) return;
    const int at = ActivePageIndex(), last = PageCount() - 1;
    // Right-to-left tabs run the other way, so the left arrow then goes to the next index. Up and
    // down keep to the index order.
    const int step = UseRightToLeftAlignment() ? -1 : 1;
    int next = at;
    switch (message.CharCode()) {
        case VK_LEFT: next = at - step; break;
        case VK_RIGHT: next = at + step; break;
        case VK_UP: next = at - 1; break;
        case VK_DOWN: next = at + 1; break;
        case VK_HOME: next = 0; break;
        case VK_END: next = last; break;
        default: return;
    }
    // Arrows stop at the ends instead of going round: left from the first tab gives -1, clamped to
    // 0, and ChangeTo then does nothing. The early return for an empty list keeps last at 0 or
    // more, as clamp needs.
    ChangeTo(Pages(std::clamp(next, 0, last)));
}

Controls::TAccessibleDescription TPageControl::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::PageTabList;
    return description;
}

}  // namespace Comctrls
