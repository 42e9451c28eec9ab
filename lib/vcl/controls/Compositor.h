// Composes a window's client area from its background and its children, and owns every shortcut
// composing takes: composed looks kept and shown again, covers that let a copy below leave out what
// will be painted over, the note of which kept look a buffer already holds, and starting above an
// opaque child that covers the whole area.
//
// The contract. A child is asked two questions and nothing else is assumed of it:
//  - its look key (TControl::LookKey): while the child is not invalidated, except through a
//    TLookSwitch of its own, equal keys mean equal pixels in its bounds, whatever it was painted over;
//  - what its next paint surely covers (TControl::IsOpaque: its whole bounds; else OpaqueCover):
//    pixels it writes whatever lies below them.
// In return, a look painted twice for one key is kept, composed with everything below and above
// it, and shown again instead of painting; any invalidation drops the looks of the children it
// meets, except the switching child's own; and a child's paint may leave out what the covers of the
// children above it name. A composition with a TFreshComposition alive takes none of these
// shortcuts, and must give the same pixels as one that takes them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "rtl/Rect.h"
#include "vcl/controls/KeptLooks.h"
#include "vcl/graphics/Cover.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/PixelImage.h"

namespace Controls {

class TChildIndex;
class TControl;
class TWinControl;

/// Composes a window's client area from its background and children, and owns every shortcut composing takes
/// (kept looks, covers).
class TCompositor {
public:
    TCompositor(TWinControl& window, const TChildIndex& children);
    ~TCompositor();
    TCompositor(const TCompositor&) = delete;
    TCompositor& operator=(const TCompositor&) = delete;

    // Paints area of target (device pixels), where the window's client top-left lies at origin (the
    // target's logical pixels, each spanning `scale` device pixels). Looks kept at another scale go.
    void Compose(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& area,
                 Graphics::TDeviceScale scale = {});
    // A rectangle of the client area changed: the looks kept for the children there go, except
    // those of `keeping`, whose key tells its change.
    void Invalidated(const Types::TRect& rect, const TControl* keeping);
    // The child changed in a way its key does not tell: its looks go.
    void Forget(const TControl* child);
    // The child left the window; a composition under way paints no more of its children.
    void Removed(const TControl* child);

    /// While one lives, every composition is fresh: no shortcut is taken.
    class TFreshComposition {
    public:
        TFreshComposition() { ++FFresh; }
        ~TFreshComposition() { --FFresh; }
        TFreshComposition(const TFreshComposition&) = delete;
        TFreshComposition& operator=(const TFreshComposition&) = delete;
    };
    static bool Fresh() { return FFresh > 0; }
    // Counts the shortcuts taken by all compositors: a frame that took none needs no checking.
    static std::uint64_t ShortcutsTaken() { return FShortcuts; }

private:
    // The visible children of one area being composed, with what each covers and the kept looks
    // that stand in for some of them. Each composition has its own: a child's paint may compose again.
    struct TScene;

    void ComposeScene(TScene& scene);
    bool ShowKeptLook(TScene& scene);
    void FindLooks(TScene& scene);
    void FindCovers(TScene& scene);
    void PaintBackground(const TScene& scene) const;
    void PaintParts(TScene& scene);
    // The covers of the parts above part i that meet its area, and the looks meeting it; false when
    // a look holds its whole area, so that it need not paint at all.
    bool CoversAbove(TScene& scene, std::size_t i, Graphics::TCovers& above) const;
    void CopyLooksIn(const TScene& scene) const;
    void OfferLooks(const TScene& scene);
    // The look kept for the child's present key where it shows, if any.
    const TKeptLooks::TLook* PresentLook(const TControl& child, const Types::TRect& shown);

    TWinControl& FWindow;
    const TChildIndex& FChildren;
    std::unordered_map<const TControl*, std::unique_ptr<TKeptLooks>> FLooks;
    Graphics::TDeviceScale FLooksScale;  // the scale the looks were composed at
    // Which kept look went last where into which buffer, by the buffer's write stamp.
    struct TLookNote {
        std::uint64_t Stamp = 0;
        std::uint64_t Look = 0;
        Types::TPoint At;
        Types::TRect Area;
    };
    static constexpr std::size_t NotesKept = 4;
    std::vector<TLookNote> FNotes;
    unsigned FInvalidations = 0;
    unsigned FDepartures = 0;
    std::vector<std::unique_ptr<TScene>> FScenes;  // one for each depth of compositions under way
    std::size_t FDepth = 0;

    static inline int FFresh = 0;
    static inline std::uint64_t FShortcuts = 0;
};

}  // namespace Controls
