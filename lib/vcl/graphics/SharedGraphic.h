// The base of the picture kinds whose copies share one state (JPEG, GIF, PNG, icon, metafile): Assign
// shares the source's state and raises OnChange once, whatever else it sets on the way.
#pragma once

#include <memory>

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/GraphicState.h"

namespace Graphics {

/// The base of the picture kinds whose copies share one decoded state (JPEG, GIF, PNG, icon, metafile).
class TSharedGraphic : public TGraphic {
    ZAQ_DECLARE_CLASS(TSharedGraphic)
public:
    // A graphic of the same kind: shares its state and takes its Transparent. Nil empties this one.
    // Other kinds are refused as TGraphic refuses them.
    void Assign(const Classes::TPersistent* source) override;

protected:
    void Changed() override;
    // Takes the state of `source` when it is of this kind (nil: none) and says so; false leaves
    // everything as it was.
    virtual bool ShareState(const Classes::TPersistent* source) = 0;
    // ShareState for a kind whose state is one shared member: `mine` takes the source's `member`.
    template <class Kind, class Data>
    static bool ShareMember(const Classes::TPersistent* source, Data& mine, Data Kind::*member) {
        const auto* same = dynamic_cast<const Kind*>(source);
        if (source && !same) return false;
        mine = same ? same->*member : Data{};
        return true;
    }

    // TakeLoadedState for a kind whose state is one shared member: `mine` takes the registry's state.
    template <class Held>
    void TakeMember(const std::shared_ptr<const TGraphicState>& state, std::shared_ptr<Held>& mine) {
        mine = std::const_pointer_cast<Held>(std::static_pointer_cast<const Held>(state));
        Changed();
    }

private:
    bool FHoldChanges = false;
};

}  // namespace Graphics
