// Composing a window's client area: the plain path (background, then every child bottom first,
// each clipped to its bounds) and the shortcuts the header promises, each skipped when fresh.
#include "vcl/controls/Compositor.h"

#include <pixman.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

#include "rtl/CountedScope.h"
#include "rtl/WideRect.h"
#include "rtl/Wrapping.h"
#include "vcl/controls/ChildIndex.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/PixelBlit.h"

namespace Controls {

using Types::TPoint;
using Types::TRect;
using Types::TWideRect;

namespace {
constexpr TRect Everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
// Up to this many children with kept looks, an invalidation checks each of them, not the index.
constexpr std::size_t FewLooks = 16;

bool Holds(const TWideRect& outer, const TWideRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}


// Where a control's (0, 0) lies in the target; it fits an int whenever any of it is painted.
TPoint OriginOf(const TRect& bounds, TPoint origin) {
    return {Types::WrapAdd(bounds.Left, origin.X), Types::WrapAdd(bounds.Top, origin.Y)};
}

// A rectangle of a control's own coordinates in its parent's client coordinates.
TRect OffsetBy(const TRect& r, const TRect& bounds) {
    return TWideRect::Moved(r, bounds.Left, bounds.Top).Clipped(Everywhere);
}

void CopyLook(Graphics::TPixelImage& target, const Graphics::TPixelImage& look, const TRect& at, const TRect& area) {
    Graphics::StretchBlit(Graphics::BlitTargetOf(target, area), at, look, {0, 0, at.Width(), at.Height()},
                          Graphics::TBlitMode::Copy, 0);
}
}  // namespace

struct TCompositor::TScene {
    struct TPart {
        TControl* Control;
        TRect Area;                  // its bounds within the area
        TRect Shown;                 // its bounds within the client area, in client coordinates
        Graphics::TCover Cover;      // what it surely paints, within Area; none when Cover.Area is empty
        Graphics::TPixelImage Look;  // a kept look standing in for all it shows; empty: none
        TRect LookArea;              // where that look goes
    };

    Graphics::TPixelImage* Target = nullptr;
    TPoint Origin;
    Graphics::TDeviceScale Scale;
    TRect Area;   // target coordinates
    TRect Query;  // the same in client coordinates
    std::vector<TPart> Parts;  // bottom first
    std::unordered_map<const TControl*, std::size_t> PartOf;  // made when first asked
    std::vector<TControl*> Found;  // scratch of index questions
    std::size_t First = 0;    // the lowest part to paint
    bool Background = true;   // whether the window's colour is painted first
    bool Looks = false;       // whether any part has a kept look
    unsigned Departures = 0;  // the window's count of children that left, when the scene was made

    // A rectangle of client coordinates in the target's device pixels: the sum is taken wide, since
    // controls may stand anywhere an int reaches, and cut to the target's space before it is an int
    // rectangle again.
    TWideRect InTarget(const TRect& r) const { return Scale.ToDevice(TWideRect::Moved(r, Origin.X, Origin.Y)); }
};

TCompositor::TCompositor(TWinControl& window, const TChildIndex& children) : FWindow(window), FChildren(children) {}

TCompositor::~TCompositor() = default;

void TCompositor::Compose(Graphics::TPixelImage& target, TPoint origin, const TRect& clip,
                          Graphics::TDeviceScale scale) {
    const TRect area = clip.Intersect({0, 0, target.Width(), target.Height()});
    if (area.IsEmpty()) return;
    if (scale != FLooksScale) {
        FLooks.clear();
        FNotes.clear();
        FLooksScale = scale;
    }
    // A child's paint may compose again (a window inside it does with its own compositor, but a
    // handler may also update this one): each depth has its own scene, kept for the next time.
    if (FScenes.size() <= FDepth) FScenes.push_back(std::make_unique<TScene>());
    TScene& scene = *FScenes[FDepth];
    const System::TCountedScope<std::size_t> depth(FDepth);
    scene.Target = &target;
    scene.Origin = origin;
    scene.Scale = scale;
    scene.Area = area;
    scene.Parts.clear();
    // Clearing a map clears all its buckets, even when it holds nothing.
    if (!scene.PartOf.empty()) scene.PartOf.clear();
    scene.First = 0;
    scene.Background = true;
    scene.Looks = false;
    scene.Departures = FDepartures;
    try {
        ComposeScene(scene);
    } catch (...) {
        scene.Parts.clear();
        throw;
    }
    // The scene keeps its storage, not the pixels and covers it shared.
    scene.Parts.clear();
}

void TCompositor::ComposeScene(TScene& scene) {
    const TPoint origin = scene.Origin;
    const TWideRect logical = scene.Scale.LogicalCover(TWideRect::Of(scene.Area));
    scene.Query = TWideRect(logical.Left - origin.X, logical.Top - origin.Y, logical.Right - origin.X,
                            logical.Bottom - origin.Y)
                      .Clipped(Everywhere);
    FChildren.InArea(scene.Query, scene.Found);
    if (!Fresh() && ShowKeptLook(scene)) return;
    const TRect client = FWindow.ClientRect();
    for (TControl* control : scene.Found) {
        if (!control->Visible()) continue;
        const TRect bounds = control->BoundsRect();
        scene.Parts.push_back({control, scene.InTarget(bounds).Clipped(scene.Area), bounds.Intersect(client), {}, {}, {}});
    }
    if (!Fresh()) {
        FindLooks(scene);
        // Painting starts at the topmost opaque part that covers the whole area.
        for (std::size_t i = scene.Parts.size(); i-- > 0;) {
            const TControl& control = *scene.Parts[i].Control;
            if (control.IsOpaque() && Holds(scene.InTarget(control.BoundsRect()), scene.Area)) {
                scene.First = i;
                scene.Background = false;
                ++FShortcuts;
                break;
            }
        }
        FindCovers(scene);
    }
    const unsigned invalidations = FInvalidations;
    if (scene.Background) {
        PaintBackground(scene);
        FWindow.PaintFace(*scene.Target, scene.Origin, scene.Area, scene.Scale);
    }
    PaintParts(scene);
    CopyLooksIn(scene);
    // A change while painting waits for the next paint: what was painted is already out of date.
    if (!Fresh() && FInvalidations == invalidations && FDepartures == scene.Departures) OfferLooks(scene);
}

// An area inside what one child shows is copied from its kept look, unless the buffer holds that
// look there already.
bool TCompositor::ShowKeptLook(TScene& scene) {
    if (FLooks.empty()) return false;
    const TRect client = FWindow.ClientRect();
    for (TControl* control : scene.Found) {
        if (!control->Visible()) continue;
        const TRect shownPart = control->BoundsRect().Intersect(client);
        const TWideRect shown = scene.InTarget(shownPart);
        if (!Holds(shown, scene.Area)) continue;
        const TKeptLooks::TLook* look = PresentLook(*control, shownPart);
        if (!look) continue;
        ++FShortcuts;
        // A kept look was composed inside a target, so where it lies fits an int.
        const TRect at = shown.Clipped(Everywhere);
        const TPoint corner{at.Left, at.Top};
        const std::uint64_t stamp = scene.Target->WriteStamp();
        for (const TLookNote& note : FNotes)
            if (note.Stamp == stamp && note.Look == look->Id && note.At == corner &&
                Holds(TWideRect(note.Area), TWideRect(scene.Area)))
                return true;
        CopyLook(*scene.Target, look->Pixels, at, scene.Area);
        if (FNotes.size() == NotesKept) FNotes.erase(FNotes.begin());
        FNotes.push_back({scene.Target->WriteStamp(), look->Id, corner, scene.Area});
        return true;
    }
    return false;
}

// Children whose shown part lies whole in the area and has a kept look are copied in from it
// afterwards; the pixels are shared, so a look dropped meanwhile still goes in whole.
void TCompositor::FindLooks(TScene& scene) {
    if (FLooks.empty()) return;
    for (TScene::TPart& part : scene.Parts) {
        const TWideRect shown = scene.InTarget(part.Shown);
        if (part.Shown.IsEmpty() || !Holds(TWideRect(scene.Area), shown)) continue;
        if (const TKeptLooks::TLook* look = PresentLook(*part.Control, part.Shown)) {
            part.Look = look->Pixels;
            part.LookArea = shown.Clipped(scene.Area);
            scene.Looks = true;
            ++FShortcuts;
        }
    }
}

void TCompositor::FindCovers(TScene& scene) {
    for (std::size_t i = scene.First + 1; i < scene.Parts.size(); ++i) {
        TScene::TPart& part = scene.Parts[i];
        if (part.Area.IsEmpty()) continue;
        Graphics::TCover cover;
        if (part.Control->IsOpaque()) cover = {part.Area, nullptr, {}};
        else if (!part.Control->OpaqueCover(cover)) continue;
        else if (scene.Scale.IsOne()) cover.MoveInto(OriginOf(part.Control->BoundsRect(), scene.Origin), part.Area);
        // Runs are logical pixels: on a scaled target only a whole rectangle is trusted.
        else if (cover.Runs) continue;
        else cover.Area = scene.InTarget(OffsetBy(cover.Area, part.Control->BoundsRect())).Clipped(part.Area);
        part.Cover = std::move(cover);
    }
}

// The window's colour where no part above surely paints over it.
void TCompositor::PaintBackground(const TScene& scene) const {
    std::vector<pixman_box32_t> covered;
    for (std::size_t i = scene.First; i < scene.Parts.size(); ++i) {
        const TScene::TPart& part = scene.Parts[i];
        const TRect& r = !part.Look.Empty() ? part.LookArea : part.Cover.Runs ? TRect{} : part.Cover.Area;
        if (!r.IsEmpty()) covered.push_back({r.Left, r.Top, r.Right, r.Bottom});
    }
    if (covered.empty()) {
        FWindow.FillBackground(*scene.Target, scene.Area);
        return;
    }
    ++FShortcuts;
    pixman_region32_t rest, cut;
    pixman_region32_init_rect(&rest, scene.Area.Left, scene.Area.Top, static_cast<unsigned>(scene.Area.Width()),
                              static_cast<unsigned>(scene.Area.Height()));
    pixman_region32_init_rects(&cut, covered.data(), static_cast<int>(covered.size()));
    pixman_region32_subtract(&rest, &rest, &cut);
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&rest, &count);
    for (int i = 0; i < count; ++i)
        FWindow.FillBackground(*scene.Target, {boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    pixman_region32_fini(&cut);
    pixman_region32_fini(&rest);
}

void TCompositor::PaintParts(TScene& scene) {
    Graphics::TCovers above;
    // One broken control must not keep the others from painting: the first error comes last.
    std::exception_ptr failure;
    for (std::size_t i = scene.First; i < scene.Parts.size(); ++i) {
        TScene::TPart& part = scene.Parts[i];
        // Once a child left the window while another painted, the parts still listed are checked
        // against the window before they are touched, and no cover is trusted.
        const bool changed = FDepartures != scene.Departures;
        if (changed) {
            if (!FChildren.Contains(part.Control) || !part.Control->Visible()) continue;
            part.Area = scene.InTarget(part.Control->BoundsRect()).Clipped(scene.Area);
        }
        if (part.Area.IsEmpty()) continue;
        above.clear();
        if (!Fresh() && !changed && !CoversAbove(scene, i, above)) continue;
        try {
            part.Control->PaintCovered(*scene.Target, OriginOf(part.Control->BoundsRect(), scene.Origin), part.Area,
                                       above, scene.Scale);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

bool TCompositor::CoversAbove(TScene& scene, std::size_t i, Graphics::TCovers& above) const {
    const TScene::TPart& part = scene.Parts[i];
    if (scene.PartOf.empty())
        for (std::size_t j = 0; j < scene.Parts.size(); ++j) scene.PartOf.emplace(scene.Parts[j].Control, j);
    // A neighbour met twice adds its cover twice, which changes nothing.
    bool paints = true;
    FChildren.ForEachInArea(part.Control->BoundsRect().Intersect(scene.Query), [&](const TControl* neighbour) {
        const auto found = scene.PartOf.find(neighbour);
        if (!paints || found == scene.PartOf.end()) return;
        const TScene::TPart& other = scene.Parts[found->second];
        // What a kept look stands for is copied over afterwards, whatever is painted below or above.
        if (!other.Look.Empty() && !other.LookArea.Intersect(part.Area).IsEmpty()) {
            if (Holds(TWideRect(other.LookArea), TWideRect(part.Area))) paints = false;
            else above.push_back({other.LookArea, nullptr, {}});
        } else if (found->second > i && !other.Cover.Area.Intersect(part.Area).IsEmpty()) {
            above.push_back(other.Cover);
        }
    });
    if (!paints) return false;
    if (!above.empty()) ++FShortcuts;
    return true;
}

void TCompositor::CopyLooksIn(const TScene& scene) const {
    if (!scene.Looks) return;
    for (const TScene::TPart& part : scene.Parts)
        if (!part.Look.Empty()) CopyLook(*scene.Target, part.Look, part.LookArea, part.LookArea);
}

// Each child whose shown part the area painted whole may keep that look.
void TCompositor::OfferLooks(const TScene& scene) {
    for (const TScene::TPart& part : scene.Parts) {
        const TWideRect shown = scene.InTarget(part.Shown);
        TLookKey key;
        if (part.Shown.IsEmpty() || !Holds(TWideRect(scene.Area), shown) || !part.Control->LookKey(key)) continue;
        std::unique_ptr<TKeptLooks>& looks = FLooks[part.Control];
        if (!looks) looks = std::make_unique<TKeptLooks>();
        looks->Offer(key, part.Shown, *scene.Target, shown.Clipped(scene.Area));
    }
}

const TKeptLooks::TLook* TCompositor::PresentLook(const TControl& child, const TRect& shown) {
    const auto found = FLooks.find(&child);
    TLookKey key;
    if (found == FLooks.end() || !child.LookKey(key)) return nullptr;
    return found->second->Find(key, shown);
}

void TCompositor::Invalidated(const TRect& rect, const TControl* keeping) {
    ++FInvalidations;
    if (FLooks.empty()) return;
    // Few children keep looks: they are looked at themselves; many: those in the rectangle are.
    if (FLooks.size() <= FewLooks) {
        for (auto it = FLooks.begin(); it != FLooks.end();) {
            if (it->first != keeping && !it->first->BoundsRect().Intersect(rect).IsEmpty()) it = FLooks.erase(it);
            else ++it;
        }
        return;
    }
    FChildren.ForEachInArea(rect, [this, keeping](const TControl* control) {
        if (control != keeping) FLooks.erase(control);
    });
}

void TCompositor::Forget(const TControl* child) { FLooks.erase(child); }

void TCompositor::Removed(const TControl* child) {
    Forget(child);
    ++FDepartures;
}

}  // namespace Controls
