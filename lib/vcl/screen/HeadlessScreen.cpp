// A screen kept in memory, with queued input and a virtual clock.
#include "vcl/screen/HeadlessScreen.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "vcl/screen/PresentedFrame.h"

namespace Screens {

// Plays the part of a display without one: callers create and change windows held in a map, and
// queued input is handed back one event at a time. Calls that change a window go through Existing,
// which throws for an unknown id, while the const queries go through Find and answer null, zero,
// false or empty. Presenting keeps the frame and its clipped rectangles for later inspection. Time
// stands still until AdvanceClock is called, so events pushed in between share one time stamp.
TWindowId THeadlessScreen::CreateWindow(const TWindowSettings& settings) {
    const TWindowId id = FNextId++;
    TWindow& window = FWindows[id];
    window.Settings = settings;
    if (settings.Icon) window.Icon = *settings.Icon;
    // The copied settings still hold the caller's pointer, so it is turned to the window's own
    // copy, which lives as long as the window.
    window.Settings.Icon = settings.Icon ? &window.Icon : nullptr;
    return id;
}

void THeadlessScreen::DestroyWindow(TWindowId window) {
    // An unknown id is ignored here, and events already queued for the window stay in the queue.
    FWindows.erase(window);
}

void THeadlessScreen::ShowWindow(TWindowId window) {
    Existing(window, "show").Visible = true;
}

void THeadlessScreen::ResizeWindow(TWindowId window, int width, int height) {
    Types::TRect& bounds = Existing(window, "resize").Settings.Bounds;
    bounds = Types::Bounds(bounds.Left, bounds.Top, width, height);
}

void THeadlessScreen::SetTitle(TWindowId window, const std::string& title) {
    Existing(window, "set the title of").Settings.Title = title;
}

void THeadlessScreen::Present(TWindowId window, const Graphics::TPixelImage& backBuffer,
                              const std::vector<Types::TRect>& rects) {
    TWindow& target = Existing(window, "present to");
    // An empty back buffer leaves the image alone and clears LastPresented, yet the call is still
    // counted.
    target.LastPresented = KeepPresentedFrame(backBuffer, target.Image, rects);
    ++target.PresentCount;
}

bool THeadlessScreen::NextEvent(TInputEvent& event, int) {
    if (FEvents.empty()) return false;
    event = FEvents.front();
    FEvents.pop_front();
    // The cursor moves on delivery, not when the event is pushed, so CursorPos agrees with the
    // events read so far.
    FollowPointer(event);
    return true;
}

void THeadlessScreen::Wait(TWaitSet& set) {
    if (FEvents.empty()) set.Poll();
}

void THeadlessScreen::PushEvent(const TInputEvent& event) {
    FEvents.push_back(event);
    // While the clock still reads 0 the stamp stays 0.
    if (FEvents.back().TimeMs == 0) FEvents.back().TimeMs = FClock;
}

void THeadlessScreen::AdvanceClock(int ms) {
    if (ms < 0) throw Sysutils::EInvalidOperation("The headless clock cannot go back " + std::to_string(-ms) + " ms");
    FClock += static_cast<std::uint32_t>(ms);
}

const Graphics::TPixelImage& THeadlessScreen::ShownImage(const TWindow& window) {
    const int width = std::max(0, window.Settings.Bounds.Width());
    const int height = std::max(0, window.Settings.Bounds.Height());
    // Only an empty image is filled in: after a resize, a frame already presented keeps its old
    // size until the next present.
    if (window.Image.Empty() && width > 0 && height > 0)
        window.Image = Graphics::TPixelImage(width, height, Graphics::OpaqueAlpha);
    return window.Image;
}

const Graphics::TPixelImage* THeadlessScreen::WindowImage(TWindowId window) const {
    const TWindow* found = Find(window);
    return found ? &ShownImage(*found) : nullptr;
}

const TWindowSettings* THeadlessScreen::Settings(TWindowId window) const {
    const TWindow* found = Find(window);
    return found ? &found->Settings : nullptr;
}

bool THeadlessScreen::IsVisible(TWindowId window) const {
    const TWindow* found = Find(window);
    return found && found->Visible;
}

int THeadlessScreen::PresentCount(TWindowId window) const {
    const TWindow* found = Find(window);
    return found ? found->PresentCount : 0;
}

std::vector<Types::TRect> THeadlessScreen::LastPresented(TWindowId window) const {
    const TWindow* found = Find(window);
    return found ? found->LastPresented : std::vector<Types::TRect>{};
}

std::vector<TWindowId> THeadlessScreen::Windows() const {
    std::vector<TWindowId> ids;
    // The map is ordered by id and ids only count up, so windows come out in order of creation.
    for (const auto& entry : FWindows) ids.push_back(entry.first);
    return ids;
}

THeadlessScreen::TWindow& THeadlessScreen::Existing(TWindowId window, const char* operation) {
    auto found = FWindows.find(window);
    if (found == FWindows.end())
        throw Sysutils::EInvalidOperation(std::string("Cannot ") + operation + " headless window " +
                                          std::to_string(window) + ": it does not exist");
    return found->second;
}

const THeadlessScreen::TWindow* THeadlessScreen::Find(TWindowId window) const {
    auto found = FWindows.find(window);
    return found == FWindows.end() ? nullptr : &found->second;
}

// A delivered pointer event moves the screen cursor too, as a real pointer would have.
void THeadlessScreen::FollowPointer(const TInputEvent& event) {
    const bool pointer = event.Kind == TInputKind::MouseMove || event.Kind == TInputKind::MouseDown ||
                         event.Kind == TInputKind::MouseUp;
    const TWindow* window = Find(event.Window);
    if (!pointer || !window) return;
    // Client to screen coordinates: with the window's left edge at 100, an event at X 20 puts the
    // cursor at 120.
    FCursor = {Types::WrapAdd(window->Settings.Bounds.Left, event.Pos.X),
               Types::WrapAdd(window->Settings.Bounds.Top, event.Pos.Y)};
}

}  // namespace Screens
