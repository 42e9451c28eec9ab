// Flower, leaf and stem drawing used by the vase picture. All lit from the upper left.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <vector>

struct Vec2 {
    float x, y;
};

struct RadialFlower {
    Vec2 centre;
    float radius;
    float facing;  // direction of the squash axis
    float squash;  // 1 = seen face on
    int petals;
    Rgb petal, petalDeep, disc;
    bool daisy;    // daisy: yellow dome disc; otherwise gerbera: dark eye ringed with stamens
    uint32_t seed;
};

struct Tulip {
    Vec2 base;   // bottom of the cup
    float height, width, angle; // angle 0 points up
    Rgb color, deep;
    uint32_t seed;
};

struct BladeLeaf {
    Vec2 base;
    float angle, length, width, bend;
    Rgb color;
    uint32_t seed;
};

void paintRadialFlower(Canvas& canvas, const RadialFlower& f);
void paintTulip(Canvas& canvas, const Tulip& t);
void paintHydrangea(Canvas& canvas, Vec2 centre, float radius, uint32_t seed);
void paintBladeLeaf(Canvas& canvas, const BladeLeaf& leaf);
// A smooth stem through the given points, radius tapering from r0 to r1.
void paintStem(Canvas& canvas, const std::vector<Vec2>& points, float r0, float r1, Rgb color);
// Sprig of baby's breath: thin twigs ending in tiny white blossoms.
void paintSpray(Canvas& canvas, Vec2 base, float angle, float length, uint32_t seed);
// Points of a quadratic Bezier curve.
std::vector<Vec2> bezier(Vec2 a, Vec2 control, Vec2 b, int steps);
