// State pictures derived from PictureNormal for a button that has none of its own: lighter for the
// pointer over it, darker when pressed, desaturated and faded into the face colour when disabled,
// each pixel's alpha (and a keyed picture's key) kept as it was; a picture without a key gets one
// that none of its derived pixels takes.
//
// Contract: a button owns one. For() derives each state's picture from the normal picture the first
// time it is asked for and keeps it, so that hovering derives nothing; the button clears it when a
// state picture or the system colours change (the face colour steers the derivation).
// SetEnabled(false) derives afresh at every call, which must give the same pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "vcl/graphics/Picture.h"

namespace Zaqbutton {

enum class TDerivedState : std::uint8_t { Over, Click, Disable };

/// The over, click and disabled pictures a button makes from its normal one when DerivedStates is on.
class TDerivedPictures {
public:
    // The state's picture derived from `normal` as the button shows it, `transparent` being the
    // button's Transparent: its key pixels, and only those, stay the key. Nil when normal holds no
    // graphic.
    Graphics::TPicture* For(TDerivedState state, const Graphics::TPicture& normal, bool transparent);
    void Clear();
    // Whether `picture` is one of the derived pictures, and which.
    bool Holds(const Graphics::TPicture* picture, TDerivedState& state) const;

    static void SetEnabled(bool value);
    static bool Enabled();

private:
    std::array<std::unique_ptr<Graphics::TPicture>, 3> FPictures;
};

// One straight-alpha pixel as the state shows it over a face of `faceRGB` (0x00BBGGRR); the alpha
// stays.
std::uint32_t DerivedPixel(std::uint32_t pixel, TDerivedState state, std::uint32_t faceRGB);

}  // namespace Zaqbutton
