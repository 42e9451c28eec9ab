// Vase of flowers: stems and blooms are laid out around a dome above the vase mouth, the vase body is a
// lathe profile shaded as glossy glaze with a painted motif band, and everything sits on pure white.
#include "FlowerVasePainter.h"

#include "FlowerShapes.h"
#include "Noise.h"
#include "PhotoFinish.h"
#include "Random.h"
#include "Sdf.h"

#include <cmath>
#include <vector>

namespace {

// Builds the bouquet by painting layers from back to front on a white canvas, so the call order is
// the composition. The vase is split in two: its mouth goes down before the stems and its body
// after the flowers, which makes the stems appear to stand inside it. Outline, surface normal and
// pattern all derive from one radius profile and therefore stay aligned. Back leaves and stems
// draw from one random stream in turn, while the other parts use fixed offsets from the seed.
// Grain comes last, guided by a mask taken from the finished picture.
struct Vase {
    float cx, top, bottom;
};

// Profile radius along the height (t = 0 mouth, 1 foot), Catmull-Rom through key radii.
float vaseRadius(float t)
{
    // Radii in pixels at nine evenly spaced heights; n must match their number. The curve passes
    // through each key, so t = 0.5 gives 79. Between keys, t = 0.3125 lands halfway from 44 to 66
    // and gives about 54.8.
    static const float keys[] = {40, 34, 44, 66, 79, 76, 66, 54, 50};
    const int n = 9;
    // Callers pass values slightly or far outside 0 to 1, and the clamp makes the end radii
    // continue there.
    t = clamp01(t) * (n - 1);
    // The limit keeps i + 1 inside the table. At t = 1 this gives i = 7 and f = 1, which is
    // exactly the last key.
    int i = std::min(n - 2, static_cast<int>(t));
    float f = t - i;
    float p0 = keys[std::max(0, i - 1)], p1 = keys[i], p2 = keys[i + 1], p3 = keys[std::min(n - 1, i + 2)];
    return 0.5f * (2 * p1 + (-p0 + p2) * f + (2 * p0 - 5 * p1 + 4 * p2 - p3) * f * f + (-p0 + 3 * p1 - 3 * p2 + p3) * f * f * f);
}

// Vertical half axis of the mouth ellipse. The body outline, the rim shading and the opening all
// use it and have to agree for the two vase passes to line up.
constexpr float kLipRy = 8.0f;

// Here min joins the body with the lip ellipse and max with the negated opening cuts the hole.
// Because of that hole, painting the body late leaves the stems inside the mouth visible.
float vaseBodyDistance(const Vase& v, float x, float y)
{
    float h = v.bottom - v.top;
    float t = (y - v.top) / h;
    float side = std::fabs(x - v.cx) - vaseRadius(t);
    float body = std::max({side, v.top - y, y - v.bottom});
    float lip = sdf::ellipse(x, y, v.cx, v.top, vaseRadius(0), kLipRy);
    float opening = sdf::ellipse(x, y, v.cx, v.top, vaseRadius(0) - 5, kLipRy - 2.5f);
    return std::max(std::min(body, lip), -opening);
}

// A five-petal motif repeated around the belly.
float motif(float u, float v)
{
    float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
    // The cosine peaks five times per turn, so the outline swings between 6.5 at the petal tips
    // and about 3.6 in the notches.
    float petal = 6.5f * (0.55f + 0.45f * std::fabs(std::cos(2.5f * a)));
    // Adds a ring of radius 10.5 and thickness 1.6 around the flower.
    return std::min(r - petal, std::fabs(r - 10.5f) - 0.8f);
}

// Treats the pixel as a point on a turned surface: the sideways position gives nx and nz, the
// slope of the profile gives ny, and the lighting uses that normal.
Rgb glazeAt(const Vase& v, float x, float y, const Noise& n)
{
    float h = v.bottom - v.top;
    float t = clamp01((y - v.top) / h);
    float r = vaseRadius(t);
    // Slope of the profile from two samples 0.02 of the height apart, about 3.5 pixels on a vase
    // 176 high.
    float drdy = (vaseRadius(t + 0.01f) - vaseRadius(t - 0.01f)) / (0.02f * h);
    // Edge pixels can lie just outside the radius, so the clamp keeps the square root below real
    // and nz above zero.
    float nx = std::clamp((x - v.cx) / r, -0.999f, 0.999f);
    float nz = std::sqrt(1 - nx * nx);
    // With y growing downwards, a negative ny faces up. The shoulder, where the vase widens
    // towards the belly, therefore turns to the light above.
    float ny = -drdy * nz;
    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= len, ny /= len, nz /= len;

    Rgb base(0.08f, 0.20f, 0.52f);
    // Decoration wraps around the body: arc length around the lathe axis gives the motif coordinate.
    float around = std::asin(nx) * r;
    // Spacing of 14 motifs around a circle of radius 80, about 35.9 pixels.
    float cell = 2 * kPi * 80 / 14;
    // Folds the position to the nearest motif centre: 50 becomes 50 - 35.9 = 14.1. The result
    // stays within about 18, which leaves room for the motif's reach of 11.3.
    float mu = around - cell * std::round(around / cell);
    float mv = (t - 0.45f) * h;
    float band = std::min(std::fabs((t - 0.30f) * h) - 1.2f, std::fabs((t - 0.60f) * h) - 1.2f);
    float deco = std::min(motif(mu, mv), band);
    base = mix(base, Rgb(0.90f, 0.88f, 0.80f), clamp01(0.5f - deco));
    base = base * (1 + 0.05f * n.fbm(x / 8, y / 8, 2));

    const float lx = -0.45f, ly = -0.5f, lz = 0.74f;
    float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    // Half vector between the light and a viewer straight ahead; the high power turns it into a
    // small, sharp highlight.
    float hx = lx, hy = ly, hz = lz + 1;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float specular = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 80.0f);
    // An upright reflection on the left side. It is full for nx from -0.62 to -0.48, and the
    // reversed limits make the second and fourth factors fall instead of rise.
    float window = smoothstep(-0.72f, -0.62f, nx) * smoothstep(-0.38f, -0.48f, nx) * smoothstep(0.05f, 0.2f, t) *
                   smoothstep(0.95f, 0.8f, t);
    float fresnel = std::pow(1 - nz, 3.0f);
    float floorBounce = clamp01(ny) * 0.5f;
    Rgb c = base * (0.22f + 0.95f * diffuse) + Rgb(1, 1, 1) * (0.9f * specular + 0.45f * window) +
            Rgb(0.85f, 0.88f, 0.95f) * (0.35f * fresnel + 0.25f * floorBounce);
    return clampRgb(c);
}

// Shades the mouth ellipse for both vase passes. Anything within the inner ellipse, or half a
// pixel around it, is dark interior; the rest is rim.
Rgb lipOrInterior(const Vase& v, float x, float y, const Noise& n)
{
    float inner = sdf::ellipse(x, y, v.cx, v.top, vaseRadius(0) - 5, kLipRy - 2.5f);
    if (inner < 0.5f) {
        float depth = clamp01((y - (v.top - kLipRy)) / (2 * kLipRy));
        return Rgb(0.04f, 0.06f, 0.12f) * (0.6f + 0.8f * depth);
    }
    // Top of the rim catches the light; the far side is lighter than the near one.
    float rim = 0.75f + 0.35f * clamp01((v.top - y) / kLipRy + 0.5f) - 0.2f * (x - v.cx) / vaseRadius(0);
    // The glaze is sampled at a fixed height just under the rim, so the rim takes its colour from
    // the body at that x whatever the pixel's own y.
    return clampRgb(glazeAt(v, x, v.top + 3, n) * rim + Rgb(0.1f, 0.12f, 0.2f));
}

// A broad faint shadow shifted right grounds the vase, and a narrow dark one marks where the foot
// touches.
void paintVaseShadow(Canvas& canvas, const Vase& v)
{
    float foot = vaseRadius(1);
    canvas.shadow(canvas.clip(v.cx - foot - 30, v.bottom - 20, v.cx + foot + 100, v.bottom + 20),
                  [&](float x, float y) { return sdf::ellipse(x, y, v.cx + 30, v.bottom - 1, foot + 40, 8); }, 10, 0.22f);
    canvas.shadow(canvas.clip(v.cx - foot - 10, v.bottom - 10, v.cx + foot + 10, v.bottom + 10),
                  [&](float x, float y) { return sdf::ellipse(x, y, v.cx + 3, v.bottom, foot + 2, 3); }, 3, 0.45f);
}

void paintVaseOpening(Canvas& canvas, const Vase& v, const Noise& n)
{
    float rx = vaseRadius(0);
    canvas.paint(canvas.clip(v.cx - rx, v.top - kLipRy, v.cx + rx, v.top + kLipRy),
                 [&](float x, float y) { return sdf::ellipse(x, y, v.cx, v.top, rx, kLipRy); },
                 [&](float x, float y) { return lipOrInterior(v, x, y, n); });
}

// Redraws the rim through the same shading as the opening pass, so the colours match and stems
// crossing the near rim are covered.
void paintVaseBody(Canvas& canvas, const Vase& v, const Noise& n)
{
    Box box = canvas.clip(v.cx - 90, v.top - kLipRy - 1, v.cx + 90, v.bottom + 1);
    canvas.paint(box, [&](float x, float y) { return vaseBodyDistance(v, x, y); },
                 [&](float x, float y) {
                     if (y < v.top + kLipRy && sdf::ellipse(x, y, v.cx, v.top, vaseRadius(0), kLipRy) < 0)
                         return lipOrInterior(v, x, y, n);
                     return glazeAt(v, x, y, n);
                 });
}

RadialFlower gerbera(Vec2 c, float r, Rgb petal, Rgb deep, Rgb disc, float facing, float squash, uint32_t seed)
{
    return {c, r, facing, squash, 22, petal, deep, disc, false, seed};
}

RadialFlower daisy(Vec2 c, float r, float facing, float squash, uint32_t seed)
{
    return {c, r, facing, squash, 18, Rgb(0.98f, 0.98f, 0.96f), Rgb(0.78f, 0.80f, 0.84f), Rgb(0.98f, 0.76f, 0.12f), true, seed};
}

// Asters set the daisy flag too, which gives them one petal ring and a plain disc instead of a
// dark eye.
RadialFlower aster(Vec2 c, float r, float facing, uint32_t seed)
{
    return {c, r, facing, 0.9f, 26, Rgb(0.66f, 0.45f, 0.88f), Rgb(0.40f, 0.22f, 0.62f), Rgb(0.96f, 0.80f, 0.20f), true, seed};
}

void paintStems(Canvas& canvas, const Vase& v, const std::vector<Vec2>& heads, Random& rng)
{
    for (const Vec2& h : heads) {
        // Starts are squeezed towards the middle so that they fit the mouth: a head 114 pixels off
        // centre starts about 20 off, plus or minus 6.
        Vec2 start{v.cx + (h.x - v.cx) * 0.18f + rng.range(-6, 6), v.top + 4};
        Vec2 control{v.cx + (h.x - v.cx) * 0.45f, (start.y + h.y) * 0.5f + 20};
        Rgb col = mix(Rgb(0.22f, 0.42f, 0.14f), Rgb(0.35f, 0.52f, 0.2f), rng.uniform());
        paintStem(canvas, bezier(start, control, h, 24), 2.4f, 1.6f, col);
    }
}

} // namespace

Canvas paintFlowerVase(int width, int height, uint32_t seed)
{
    Canvas canvas(width, height, Rgb(1, 1, 1));
    Random rng(seed);
    Noise noise(seed + 5);
    // Only the centre follows the width; the flower positions below are fixed numbers around x =
    // 178, the centre for a width of 356.
    const Vase vase{width / 2.0f, 300, 476};
    paintVaseShadow(canvas, vase);
    paintVaseOpening(canvas, vase, noise);

    const Rgb leafGreens[] = {Rgb(0.18f, 0.40f, 0.12f), Rgb(0.24f, 0.48f, 0.16f), Rgb(0.13f, 0.32f, 0.12f)};
    // Back leaves fan out behind the flowers and fill the gaps between them.
    for (int i = 0; i < 13; ++i) {
        // Angles run from about -3.05 to -0.1, left to right across the top, since negative angles
        // point up.
        float a = -3.05f + i * (2.95f / 12) + rng.range(-0.08f, 0.08f);
        Vec2 base{vase.cx + std::cos(a) * 30, 235 + std::sin(a) * 40};
        float len = rng.range(90, 120) * (0.75f + 0.25f * std::fabs(std::cos(a)));
        paintBladeLeaf(canvas, {base, a, len, rng.range(13, 19), rng.range(-0.35f, 0.35f), leafGreens[i % 3],
                                static_cast<uint32_t>(rng.next())});
    }
    paintSpray(canvas, {vase.cx - 75, 135}, -2.4f, 58, seed + 20);
    paintSpray(canvas, {vase.cx + 85, 128}, -0.6f, 58, seed + 21);
    paintSpray(canvas, {vase.cx - 20, 90}, -1.8f, 48, seed + 22);
    paintSpray(canvas, {vase.cx + 40, 95}, -1.2f, 45, seed + 23);

    // End points for the stems, kept by hand close to the blooms placed further down. Moving a
    // bloom means moving its entry here as well.
    std::vector<Vec2> heads = {{178, 95}, {112, 105}, {250, 108}, {64, 150}, {294, 152}, {178, 150},
                               {120, 225}, {235, 230}, {80, 255}, {295, 255}, {178, 262}, {140, 150}, {215, 180}};
    // Continues the random stream after the leaf loop, so a change in the number of draws there
    // also changes the stems.
    paintStems(canvas, vase, heads, rng);

    // Back rows first, so the nearer heads overlap them.
    const std::vector<Tulip> tulips = {
        {{178, 92}, 52, 34, 0.05f, Rgb(0.92f, 0.12f, 0.16f), Rgb(0.55f, 0.05f, 0.08f), seed + 30},
        {{116, 104}, 48, 31, -0.35f, Rgb(0.98f, 0.55f, 0.68f), Rgb(0.75f, 0.25f, 0.40f), seed + 31},
        {{246, 106}, 48, 31, 0.38f, Rgb(0.58f, 0.28f, 0.70f), Rgb(0.30f, 0.10f, 0.40f), seed + 32},
        {{64, 150}, 46, 30, -0.6f, Rgb(1.0f, 0.82f, 0.25f), Rgb(0.85f, 0.45f, 0.05f), seed + 33},
        {{294, 152}, 46, 30, 0.6f, Rgb(0.96f, 0.35f, 0.20f), Rgb(0.70f, 0.10f, 0.08f), seed + 34}};
    for (const Tulip& t : tulips)
        paintTulip(canvas, t);
    const std::vector<RadialFlower> back = {aster({214, 120}, 17, 0.3f, seed + 59), aster({140, 122}, 16, -0.2f, seed + 62)};
    for (const RadialFlower& f : back)
        paintRadialFlower(canvas, f);
    paintHydrangea(canvas, {96, 186}, 47, seed + 40);
    // List order is painting order; mostly the lower blooms stand later and cover those above.
    const std::vector<RadialFlower> front = {
        gerbera({262, 180}, 41, Rgb(1.0f, 0.58f, 0.10f), Rgb(0.85f, 0.30f, 0.02f), Rgb(0.55f, 0.55f, 0.10f), 0.3f, 0.88f, seed + 50),
        gerbera({176, 165}, 37, Rgb(0.98f, 0.42f, 0.58f), Rgb(0.80f, 0.18f, 0.35f), Rgb(0.60f, 0.50f, 0.12f), -0.4f, 0.92f, seed + 51),
        aster({318, 222}, 16, 0.5f, seed + 63),
        aster({44, 232}, 16, -0.6f, seed + 64),
        daisy({130, 240}, 26, 1.2f, 0.8f, seed + 52),
        gerbera({230, 246}, 35, Rgb(1.0f, 0.86f, 0.18f), Rgb(0.92f, 0.55f, 0.05f), Rgb(0.45f, 0.45f, 0.10f), 0.9f, 0.8f, seed + 53),
        gerbera({80, 268}, 30, Rgb(0.86f, 0.08f, 0.12f), Rgb(0.55f, 0.03f, 0.06f), Rgb(0.50f, 0.40f, 0.10f), -0.8f, 0.75f, seed + 54),
        daisy({296, 268}, 24, 0.6f, 0.78f, seed + 55),
        daisy({178, 276}, 23, 0.0f, 0.7f, seed + 56)};
    for (const RadialFlower& f : front)
        paintRadialFlower(canvas, f);

    paintVaseBody(canvas, vase, noise);
    // Two leaves spill over the rim in front.
    paintBladeLeaf(canvas, {{vase.cx - 22, vase.top - 2}, 2.6f, 70, 12, -0.5f, leafGreens[1], seed + 60});
    // Positive angles point down, so this leaf falls to the right and the previous one to the
    // left. Their bends have opposite signs because v points up for one and down for the other;
    // both curl downwards.
    paintBladeLeaf(canvas, {{vase.cx + 24, vase.top - 2}, 0.45f, 66, 11, 0.45f, leafGreens[0], seed + 61});

    std::vector<float> mask(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb p = canvas.at(x, y);
            // One channel below 0.985 is enough to count as picture, so soft shadows are included.
            // The mask has to be built after the last paint call, or later strokes would be
            // missing from it.
            mask[static_cast<size_t>(y) * width + x] = (p.r < 0.985f || p.g < 0.985f || p.b < 0.985f) ? 1.0f : 0.0f;
        }
    addGrain(canvas, 0.010f, seed + 70, &mask);
    return canvas;
}
