// The gallery's pictures: a frame to cut into nine slices, a glass pill and discs with alpha, an
// emblem on transparency and a keyed leaf, each with the colour and alpha it is written with.
#pragma once

#include "Canvas.h"

#include <vector>

struct RgbaPicture {
    Canvas color;
    std::vector<float> alpha; // straight, 0..1, row-major
};

// A 64 x 24 bevelled frame with rounded, anti-aliased corners: 8-pixel slices keep them whole.
RgbaPicture paintSliceFrame();
// A 120 x 40 half-transparent glass pill with a highlight, for over the photograph.
RgbaPicture paintGlassPill();
// A shaded sphere of the given hue (0..1), transparent outside its radius.
RgbaPicture paintDisc(int size, float hue);
// A 48 x 48 five-pointed star with a soft shadow, on transparency.
RgbaPicture paintEmblem();
// A 48 x 32 leaf on a magenta key, hard-edged as keyed bitmaps are.
Canvas paintKeyedLeaf();
