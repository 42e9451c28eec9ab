// Stone wall: stones are cells of a weighted Voronoi layout laid in courses; a height field built from the
// distance to each cell border gives rounded edges and recessed mortar, which is then lit with cast shadows.
#include "StoneWallPainter.h"

#include "Noise.h"
#include "Random.h"

#include <cmath>
#include <vector>

namespace {

struct Stone {
    float cx, cy, sx, sy; // centre and half extents
    float power;          // superellipse exponent: higher is squarer
    float roundness;      // width of the rounded rim in pixels
    float bulge;          // rim height in pixels
    float tiltX, tiltY;   // face slope
    // Strengths of the two- and three-lobed outline distortions, each as a cosine and sine pair.
    float wobble2[2], wobble3[2];
    Rgb color;
};

// members is stored row by row and holds indices into the stone vector, so a grid is valid only
// for the vector it was built from.
struct Grid {
    int cell, cols, rows;
    std::vector<std::vector<int>> members;
};

// stone is -1 when the grid cell has no candidates.
struct Hit {
    int stone;
    float edge; // distance in pixels to the nearest border of that stone's cell
};

// Takes one draw for the tone, one for brightness and three for a small per-channel shift; these
// come from the same stream as the layout.
Rgb pickStoneColor(Random& rng)
{
    static const Rgb tones[] = {Rgb(0.56f, 0.55f, 0.53f), Rgb(0.64f, 0.57f, 0.47f), Rgb(0.50f, 0.43f, 0.35f),
                                Rgb(0.41f, 0.42f, 0.44f), Rgb(0.59f, 0.47f, 0.39f), Rgb(0.67f, 0.66f, 0.62f),
                                Rgb(0.53f, 0.50f, 0.44f)};
    Rgb c = tones[rng.intRange(0, 6)];
    // Real stone is far less saturated than the pure tones suggest.
    float grey = c.luma();
    c = mix(Rgb(grey, grey, grey), c, 0.55f);
    float k = rng.range(0.78f, 1.1f);
    return clampRgb(c * k + Rgb(rng.range(-0.015f, 0.015f), rng.range(-0.015f, 0.015f), rng.range(-0.015f, 0.015f)));
}

// Lays rows from above the top edge to below the bottom, each starting at or left of the image, so
// stones are cut off at the borders like in a larger wall. Sizes and centres vary, and locate
// later decides the actual outlines.
std::vector<Stone> layoutStones(int width, int height, Random& rng)
{
    std::vector<Stone> stones;
    float y = -rng.range(10, 40);
    while (y < height + 40) {
        float rowHeight = rng.range(46, 92);
        float x = -rng.range(0, 90);
        while (x < width + 60) {
            // About 22% of the stones are narrow ones, 34 to 62 pixels wide.
            float w = rng.chance(0.22f) ? rng.range(34, 62) : rng.range(70, 175);
            Stone s{};
            s.cx = x + w / 2 + rng.range(-5, 5);
            s.cy = y + rowHeight / 2 + rng.range(-0.12f, 0.12f) * rowHeight;
            s.sx = w / 2;
            s.sy = rowHeight / 2 * rng.range(0.85f, 1.12f);
            s.power = rng.range(2.0f, 3.4f);
            s.roundness = rng.range(7, 17);
            s.bulge = rng.range(4, 9);
            s.tiltX = rng.range(-0.05f, 0.05f);
            s.tiltY = rng.range(-0.05f, 0.05f);
            for (int i = 0; i < 2; ++i) {
                s.wobble2[i] = rng.range(-0.07f, 0.07f);
                s.wobble3[i] = rng.range(-0.05f, 0.05f);
            }
            s.color = pickStoneColor(rng);
            stones.push_back(s);
            // Advances by the plain width, not the shifted centre, so the jitter does not add up
            // along a row.
            x += w;
        }
        y += rowHeight;
    }
    return stones;
}

// Registers each stone in every 48-pixel cell that its box, enlarged to 1.9 half extents, touches;
// locate then compares a short list instead of all stones. A stone with sx = 50 reaches 95 pixels
// to each side.
Grid buildGrid(const std::vector<Stone>& stones, int width, int height)
{
    Grid g{48, width / 48 + 2, height / 48 + 2, {}};
    g.members.resize(static_cast<size_t>(g.cols) * g.rows);
    for (int i = 0; i < static_cast<int>(stones.size()); ++i) {
        const Stone& s = stones[i];
        // The limits are clamped to the grid, because the layout deliberately places stones partly
        // outside the image.
        int x0 = std::max(0, static_cast<int>((s.cx - 1.9f * s.sx) / g.cell));
        int x1 = std::min(g.cols - 1, static_cast<int>((s.cx + 1.9f * s.sx) / g.cell));
        int y0 = std::max(0, static_cast<int>((s.cy - 1.9f * s.sy) / g.cell));
        int y1 = std::min(g.rows - 1, static_cast<int>((s.cy + 1.9f * s.sy) / g.cell));
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx)
                g.members[static_cast<size_t>(cy) * g.cols + cx].push_back(i);
    }
    return g;
}

// Normalised superellipse distance of p from a stone, with gradient, wobbled by low angular harmonics.
float stoneMetric(const Stone& s, float x, float y, float* gx, float* gy)
{
    // Dividing by the half extents makes the metric about 1 at the stone's nominal outline,
    // whatever its size.
    float dx = (x - s.cx) / s.sx, dy = (y - s.cy) / s.sy;
    // The small offset keeps the powers away from a zero base, and the one added to r keeps the
    // direction defined at the stone's centre.
    float ax = std::fabs(dx) + 1e-4f, ay = std::fabs(dy) + 1e-4f;
    float sum = std::pow(ax, s.power) + std::pow(ay, s.power);
    float f = std::pow(sum, 1.0f / s.power);
    float r = std::sqrt(dx * dx + dy * dy) + 1e-6f;
    float c = dx / r, sn = dy / r;
    // The products are the identities for cos 2a, sin 2a, cos 3a and sin 3a, which avoids
    // computing the angle. With the ranges used in layoutStones the factor stays positive.
    float wobble = 1 + s.wobble2[0] * (c * c - sn * sn) + s.wobble2[1] * (2 * c * sn) +
                   s.wobble3[0] * (4 * c * c * c - 3 * c) + s.wobble3[1] * (3 * sn - 4 * sn * sn * sn);
    // Common factor of the gradient by the chain rule; the wobble is treated as constant, so the
    // gradient is an approximation.
    float k = std::pow(f, 1 - s.power) * wobble;
    *gx = std::copysign(std::pow(ax, s.power - 1), dx) * k / s.sx;
    *gy = std::copysign(std::pow(ay, s.power - 1), dy) * k / s.sy;
    return f * wobble;
}

// The stone with the lowest metric owns the point. The distance to a border is the metric
// difference divided by the length of the gradient difference: 0.8 against 1.1 with a gradient
// difference of 0.03 per pixel gives 10 pixels.
Hit locate(const std::vector<Stone>& stones, const Grid& grid, float x, float y)
{
    // Warped coordinates can fall outside the image, so the cell index is clamped.
    int cx = std::clamp(static_cast<int>(x / grid.cell), 0, grid.cols - 1);
    int cy = std::clamp(static_cast<int>(y / grid.cell), 0, grid.rows - 1);
    const std::vector<int>& cand = grid.members[static_cast<size_t>(cy) * grid.cols + cx];
    float f[64], gx[64], gy[64];
    // The bound matches the fixed arrays; at most 64 candidates are compared.
    int n = std::min<int>(static_cast<int>(cand.size()), 64);
    int best = 0;
    for (int i = 0; i < n; ++i) {
        f[i] = stoneMetric(stones[cand[i]], x, y, &gx[i], &gy[i]);
        if (f[i] < f[best])
            best = i;
    }
    // With a single candidate this large value remains, so the point counts as deep inside the
    // stone.
    float edge = 1e9f;
    for (int i = 0; i < n; ++i) {
        if (i == best)
            continue;
        float dgx = gx[i] - gx[best], dgy = gy[i] - gy[best];
        float g = std::sqrt(dgx * dgx + dgy * dgy) + 1e-6f;
        edge = std::min(edge, (f[i] - f[best]) / g);
    }
    return {n > 0 ? cand[best] : -1, edge};
}

struct WallFields {
    int w, h;
    std::vector<float> height;
    std::vector<Rgb> albedo;
    std::vector<float> stoneness; // 1 on stone, 0 in mortar
};

// Scales the base colour by noise first, then overlays lichen and orange spots, so those are not
// darkened by the streaks.
Rgb weatherStone(Rgb base, float x, float y, const Noise& n)
{
    float broad = n.fbm(x / 70, y / 70, 3);
    float grain = n.fbm(x / 5, y / 5, 2);
    Rgb c = base * (1 + 0.2f * broad + 0.1f * grain);
    c = c * (1 + 0.10f * (Noise::hash01(static_cast<int>(x), static_cast<int>(y), 5) - 0.5f));
    // Rain streaks darken in vertical runs.
    float streak = smoothstep(0.1f, 0.7f, n.fbm(x / 9, y / 140, 3));
    c = c * (1 - 0.22f * streak);
    // Pale crusty lichen and a few orange spots.
    float lichen = smoothstep(0.25f, 0.45f, n.fbm(x / 22 + 40, y / 22, 4));
    c = mix(c, Rgb(0.74f, 0.75f, 0.64f), 0.55f * lichen);
    float orange = smoothstep(0.42f, 0.55f, n.fbm(x / 11 - 70, y / 11 + 9, 3));
    c = mix(c, Rgb(0.80f, 0.58f, 0.26f), 0.6f * orange);
    return c;
}

// The noise offset of 100 moves the moss away from the pattern that varies the brightness.
Rgb mortarColor(float x, float y, const Noise& n)
{
    Rgb c(0.52f, 0.50f, 0.45f);
    c = c * (1 + 0.12f * n.fbm(x / 30, y / 30, 3) + 0.10f * (Noise::hash01(static_cast<int>(x), static_cast<int>(y), 9) - 0.5f));
    float moss = smoothstep(0.15f, 0.5f, n.fbm(x / 40 + 100, y / 40, 3));
    return mix(c, Rgb(0.22f, 0.27f, 0.14f), 0.6f * moss);
}

// For each pixel, finds the stone at a warped position, then computes a stone and a mortar surface
// and blends them by the distance to the cell border.
WallFields buildFields(int width, int height, const std::vector<Stone>& stones, const Grid& grid, const Noise& n)
{
    WallFields f{width, height, {}, {}, {}};
    f.height.resize(static_cast<size_t>(width) * height);
    f.albedo.resize(f.height.size());
    f.stoneness.resize(f.height.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Warping the lookup makes joints wander like hand-laid stone.
            float wx = x + 6 * n.fbm(x / 45.0f, y / 45.0f, 3);
            // The offsets make the vertical warp differ from the horizontal one; equal warps would
            // push every point along the diagonal.
            float wy = y + 6 * n.fbm(x / 45.0f + 17, y / 45.0f - 5, 3);
            Hit hit = locate(stones, grid, wx, wy);
            const Stone& s = stones[hit.stone];
            // With noise in -1 to 1 the joint's half width varies from 3.2 to 6 pixels.
            float joint = 3.2f + 2.8f * (0.5f + 0.5f * n.fbm(x / 25.0f, y / 25.0f, 2));
            // Goes from 0 at the joint to 1 after roundness pixels. An edge of 12, a joint of 4
            // and a roundness of 10 give t = 0.8 and a rim of about 0.98.
            float t = std::clamp((hit.edge - joint) / s.roundness, 0.0f, 1.0f);
            // A quarter-circle profile: steep at the joint and level where the face begins.
            float rim = std::sqrt(1 - (1 - t) * (1 - t));
            float detail = 2.6f * n.fbm(x / 38.0f, y / 38.0f, 2) + 1.7f * n.fbm(x / 14.0f, y / 14.0f, 4) + 0.6f * n.fbm(x / 3.5f, y / 3.5f, 2) + 0.25f * Noise::hash01(x, y, 3) -
                           0.8f * smoothstep(0.88f, 0.97f, n.ridged(x / 60.0f, y / 60.0f, 3));
            // Surface detail drops to 40% at the rim, and the tilt is measured from the stone's
            // centre.
            float stoneH = s.bulge * rim + detail * (0.4f + 0.6f * t) + s.tiltX * (x - s.cx) + s.tiltY * (y - s.cy);
            float mortarH = -3.0f + 0.5f * n.fbm(x / 4.0f, y / 4.0f, 2);
            // Height and colour share this 1.6-pixel transition, so the relief and the painted
            // edge coincide.
            float k = smoothstep(joint - 0.8f, joint + 0.8f, hit.edge);
            size_t i = static_cast<size_t>(y) * width + x;
            f.height[i] = mixf(mortarH, stoneH, k);
            f.albedo[i] = mix(mortarColor(x, y, n), weatherStone(s.color, x, y, n), k);
            f.stoneness[i] = k;
        }
    return f;
}

// Clamping repeats the border pixels, so callers can ask for neighbours outside the image.
float heightAt(const WallFields& f, int x, int y)
{
    x = std::clamp(x, 0, f.w - 1);
    y = std::clamp(y, 0, f.h - 1);
    return f.height[static_cast<size_t>(y) * f.w + x];
}

// Box-blurred height; the difference to it approximates how enclosed (occluded) a spot is.
std::vector<float> blurredHeight(const WallFields& f, int radius)
{
    // Blurs rows into tmp, then columns into out. At radius 7 this takes 15 + 15 reads per pixel
    // instead of 225.
    std::vector<float> tmp(f.height.size()), out(f.height.size());
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            float s = 0;
            for (int k = -radius; k <= radius; ++k)
                s += heightAt(f, x + k, y);
            tmp[static_cast<size_t>(y) * f.w + x] = s / (2 * radius + 1);
        }
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            float s = 0;
            for (int k = -radius; k <= radius; ++k)
                s += tmp[static_cast<size_t>(std::clamp(y + k, 0, f.h - 1)) * f.w + x];
            out[static_cast<size_t>(y) * f.w + x] = s / (2 * radius + 1);
        }
    return out;
}

// Follows a ray of up to 16 pixels towards the light and records how far the surface rises above
// it. lx and ly must form a unit vector, and rise is the ray's climb per pixel. The result runs
// from 0 for lit to 1 for shadowed; an excess of 1 gives 0.5.
float castShadow(const WallFields& f, int x, int y, float lx, float ly, float rise)
{
    float h0 = heightAt(f, x, y);
    float worst = 0;
    for (int step = 1; step <= 16; ++step) {
        float ray = h0 + rise * step;
        float above = heightAt(f, static_cast<int>(std::lround(x + lx * step)), static_cast<int>(std::lround(y + ly * step))) - ray;
        worst = std::max(worst, above);
    }
    return smoothstep(0.0f, 2.0f, worst);
}

void light(Canvas& canvas, const WallFields& f)
{
    // Light comes from the upper left, fairly low, so the stone relief reads clearly.
    const float lx = -0.55f, ly = -0.62f, lz = 0.56f;
    // Rescales the light direction to one pixel per step. The climb is 0.56 / 0.83, about 0.68 per
    // step, so the ray ends near 10.8 above its start.
    const float planar = std::sqrt(lx * lx + ly * ly);
    std::vector<float> blur = blurredHeight(f, 7);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            size_t i = static_cast<size_t>(y) * f.w + x;
            // Central differences give the slope, and the surface normal is (-hx, -hy, 1) before
            // division by nl.
            float hx = (heightAt(f, x + 1, y) - heightAt(f, x - 1, y)) * 0.5f;
            float hy = (heightAt(f, x, y + 1) - heightAt(f, x, y - 1)) * 0.5f;
            float nl = std::sqrt(hx * hx + hy * hy + 1);
            float ndl = std::max(0.0f, (-hx * lx - hy * ly + lz) / nl);
            float shadow = castShadow(f, x, y, lx / planar, ly / planar, lz / planar);
            // A pixel 5 below its blurred surroundings gets 0.55; the limits stop deep joints from
            // going black and peaks from glowing.
            float occlusion = std::clamp(1 + 0.09f * (f.height[i] - blur[i]), 0.45f, 1.1f);
            // Dividing by lz makes a level, unshadowed spot come out as 1, and a full shadow still
            // leaves a quarter of the direct light.
            float direct = (ndl / lz) * (1 - 0.75f * shadow);
            Rgb sun(1.0f, 0.96f, 0.88f), sky(0.88f, 0.90f, 0.95f);
            // The sky part ignores the cast shadow, so shaded areas keep a cool fill light.
            Rgb lit = sun * (0.72f * direct) + sky * (0.38f * occlusion);
            canvas.at(x, y) = clampRgb(f.albedo[i] * lit);
        }
}

} // namespace

// The stages depend on each other in this order: stones, grid, fields, lighting. The noise has its
// own seed, so changing the number of layout draws leaves the surface texture alone.
Canvas paintStoneWall(int width, int height, uint32_t seed)
{
    Random rng(seed);
    Noise noise(seed + 1);
    std::vector<Stone> stones = layoutStones(width, height, rng);
    Grid grid = buildGrid(stones, width, height);
    WallFields fields = buildFields(width, height, stones, grid, noise);
    Canvas canvas(width, height, Rgb());
    light(canvas, fields);
    return canvas;
}
