// Flower heads are evaluated per pixel in their own frame: radial flowers in a squashed polar frame (tilted
// disc), tulips as three overlapping cup petals, hydrangeas as a dome of four-petal florets.
#include "FlowerShapes.h"

#include "Noise.h"
#include "Random.h"
#include "Sdf.h"

#include <algorithm>
#include <cmath>

namespace {

// The vector has length 1 (0.36 + 0.64 = 1), so its dot product with an offset gives how far that
// offset reaches towards the light. Canvas y grows downwards, which is why upper left is negative
// in both parts.
constexpr float kLx = -0.6f, kLy = -0.8f; // towards the light

// Petal traits are looked up again for every pixel, so they must depend on seed and index alone; a
// running random generator here would give a petal a different shape at each pixel.
float hashf(uint32_t seed, int i) { return Noise::hash01(i, 7, seed); }

// Distances are negative inside a petal. The huge defaults mean "no petal here", which lets
// paintRadialFlower use an untouched PetalHit for a daisy's missing inner ring.
struct PetalHit {
    float d1 = 1e9f, d2 = 1e9f; // nearest and second nearest petal distance
    int index = 0;
    float along = 0, across = 0; // inside the nearest petal: 0..1 from base, -1..1 side to side
};

// Finds the two nearest petals at a polar position by testing only the petals around its angle.
// Each petal is an ellipse reaching from inner to its own slightly varied length. The count must
// be positive, as it divides the circle.
PetalHit petalRing(float rho, float theta, int count, float inner, float outer, float offset, uint32_t seed)
{
    PetalHit hit;
    const float step = 2 * kPi / count;
    // Half the chord between neighbouring petal tips, widened by 12% so that petals tend to
    // overlap. With 12 petals the step is 30 degrees and half is about 0.29 of outer.
    const float half = outer * std::sin(step / 2) * 1.12f;
    int k0 = static_cast<int>(std::floor((theta - offset) / step));
    // The angle lies between axes k0 and k0 + 1. One more petal on either side is tested because
    // random turn and width can bring it nearer.
    for (int k = k0 - 1; k <= k0 + 2; ++k) {
        // theta comes from atan2 and may be negative, and % keeps the sign in C++. With 12 petals,
        // k = -7 becomes 5, so both ends of the angle range give the same petal the same hash
        // values.
        int idx = ((k % count) + count) % count;
        float len = outer * (0.9f + 0.14f * hashf(seed, idx));
        float ang = offset + k * step + (hashf(seed + 1, idx) - 0.5f) * step * 0.3f;
        // Turns the point into the petal's own frame: a runs along its axis, b across it.
        float a = rho * std::cos(theta - ang), b = rho * std::sin(theta - ang);
        float mid = (inner + len) / 2, semi = (len - inner) / 2;
        float w = half * (0.9f + 0.2f * hashf(seed + 2, idx));
        float d = sdf::ellipse(a, b, mid, 0, semi, w);
        if (d < hit.d1) {
            // The old nearest distance must move to d2 before hit is rebuilt, since the next line
            // reads it from there.
            hit.d2 = hit.d1;
            hit = {d, hit.d2, idx, clamp01((a - inner) / (len - inner)), b / w};
        } else if (d < hit.d2) {
            hit.d2 = d;
        }
    }
    return hit;
}

Rgb petalColour(const RadialFlower& f, const PetalHit& h, float shadeBias)
{
    Rgb c = mix(f.petalDeep, f.petal, smoothstep(0.0f, 0.55f, h.along));
    // The cosine is 1 at the midline and at both edges, and -1 halfway between, so the first three
    // are darkened by 8% and the strips between stay at full brightness.
    float grooves = 1 - 0.08f * (0.5f + 0.5f * std::cos(h.across * 2 * kPi));
    float own = 0.9f + 0.18f * hashf(f.seed + 5, h.index);
    float edge = 1 - 0.10f * smoothstep(-1.5f, 0.0f, h.d1);
    // A negative d2 means a second petal also covers this point. The reversed smoothstep bounds
    // give 1 at that petal's edge and 0 from 1.2 units away, drawing a thin dark line along the
    // overlap.
    float overlap = h.d2 < 0 ? 1 - 0.10f * smoothstep(1.2f, 0.0f, std::fabs(h.d2)) : 1.0f;
    return clampRgb(c * (grooves * own * edge * overlap * shadeBias));
}

Rgb discColour(const RadialFlower& f, float fx, float fy, float rho, float disc)
{
    float r = rho / disc;
    // Brightness falls from 1 in the middle to 0.55 at the rim, and the side towards the light
    // gains up to 0.35.
    float dome = 1 - 0.45f * r * r + 0.35f * clamp01((fx * kLx + fy * kLy) / disc);
    // Cuts the disc into small polar cells, each with one hash value, so the speckles follow the
    // round shape.
    int cellA = static_cast<int>(std::atan2(fy, fx) * 9), cellR = static_cast<int>(rho * 0.9f);
    float dots = Noise::hash01(cellA, cellR, f.seed);
    if (f.daisy) {
        Rgb c = f.disc * (0.85f + 0.3f * dots);
        return clampRgb(c * dome);
    }
    Rgb eye = Rgb(0.16f, 0.10f, 0.04f) * (0.8f + 0.4f * dots);
    Rgb stamens = mix(f.disc, Rgb(0.95f, 0.78f, 0.25f), dots);
    // The inner half is all eye. From 0.5 to 0.7 of the radius the stamens fade in, and cells with
    // a low hash value take only 40% of them, leaving dark gaps in the ring.
    Rgb c = r < 0.5f ? eye : mix(eye, stamens, smoothstep(0.5f, 0.7f, r) * (dots > 0.35f ? 1.0f : 0.4f));
    return clampRgb(c * dome);
}

} // namespace

// Works out up to three layers per pixel, outer petals, inner petals and disc, and blends the
// combined result into the canvas once. The radius, squash and petal count must be above zero
// because all are divisors.
void paintRadialFlower(Canvas& canvas, const RadialFlower& f)
{
    const float R = f.radius;
    const float cs = std::cos(f.facing), sn = std::sin(f.facing);
    // Maps a canvas point back to the flower seen face on. With squash 0.5, an offset of 10 pixels
    // along the squashed axis becomes 20, so the round flower appears half as tall there.
    auto toPlane = [&](float px, float py, float& fx, float& fy) {
        float dx = px - f.centre.x, dy = py - f.centre.y;
        fx = dx * cs + dy * sn;
        fy = (-dx * sn + dy * cs) / f.squash;
    };
    // Soft shadow of the whole head on whatever lies behind.
    Box shadowBox = canvas.clip(f.centre.x - R + 2, f.centre.y - R + 4, f.centre.x + R + 10, f.centre.y + R + 12);
    canvas.shadow(shadowBox, [&](float x, float y) {
        float fx, fy;
        toPlane(x - 4, y - 6, fx, fy);
        // Multiplying by squash turns the distance in the flower's plane back to roughly canvas
        // pixels, which the blur width is measured in. The petal edges below do the same.
        return (std::sqrt(fx * fx + fy * fy) - R * 0.85f) * f.squash;
    }, 7.0f, 0.28f);

    const float disc = R * (f.daisy ? 0.30f : 0.27f);
    Box box = canvas.clip(f.centre.x - R - 2, f.centre.y - R - 2, f.centre.x + R + 2, f.centre.y + R + 2);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f, fx, fy;
            toPlane(px, py, fx, fy);
            float rho = std::sqrt(fx * fx + fy * fy), theta = std::atan2(fy, fx);
            float lightBias = 1 + 0.14f * ((px - f.centre.x) * kLx + (py - f.centre.y) * kLy) / R;
            PetalHit outer = petalRing(rho, theta, f.petals, disc * 0.6f, R, 0, f.seed);
            // Turning the ring by half a step puts the inner petals over the gaps of the outer
            // ones, and the shifted seed keeps them from copying the outer petals' variations.
            PetalHit inner = f.daisy ? PetalHit{} : petalRing(rho, theta, f.petals, disc * 0.6f, R * 0.62f, kPi / f.petals, f.seed + 11);
            Rgb c;
            float cover = 0;
            if (outer.d1 < 0.5f) {
                c = petalColour(f, outer, lightBias * 0.92f);
                cover = clamp01(0.5f - outer.d1 * f.squash);
            }
            if (inner.d1 < 0.5f) {
                float a = clamp01(0.5f - inner.d1 * f.squash);
                // Where no outer petal lies below, the colour is taken unmixed: c is still black,
                // and mixing with it would leave a dark fringe.
                c = cover > 0 ? mix(c, petalColour(f, inner, lightBias * 1.02f), a) : petalColour(f, inner, lightBias);
                cover = std::max(cover, a);
            }
            float dd = rho - disc;
            if (dd < 0.5f) {
                float a = clamp01(0.5f - dd * f.squash);
                c = cover > 0 ? mix(c, discColour(f, fx, fy, rho, disc), a) : discColour(f, fx, fy, rho, disc);
                cover = std::max(cover, a);
            }
            if (cover > 0)
                canvas.blend(x, y, c, cover);
        }
}

namespace {

// Half-width of a petal at height vn, from 0 at the base to 1 at the tip. It rises as a quarter
// ellipse to the full w at 0.55, then narrows to 0 at the tip. A result of -1 marks heights
// outside the petal.
float tulipHalfWidth(float vn, float w)
{
    if (vn < 0 || vn > 1)
        return -1;
    if (vn < 0.55f) {
        float k = 1 - vn / 0.55f;
        return w * std::sqrt(std::max(0.0f, 1 - k * k));
    }
    float k = (vn - 0.55f) / 0.45f;
    return w * std::pow(std::max(0.0f, 1 - std::pow(k, 1.6f)), 0.9f);
}

} // namespace

void paintTulip(Canvas& canvas, const Tulip& t)
{
    struct Petal {
        float centre, halfWidth, height, light;
    };
    // Drawn in this order, so the middle petal covers the inner edges of the two side petals.
    // Being the shortest, it lets their tips show above it.
    const Petal petals[3] = {{-0.26f * t.width, 0.40f * t.width, t.height, 0.78f},
                             {0.26f * t.width, 0.40f * t.width, t.height * 0.98f, 0.72f},
                             {0.0f, 0.48f * t.width, t.height * 0.93f, 1.0f}};
    const float cs = std::cos(t.angle), sn = std::sin(t.angle);
    Noise n(t.seed);
    // Height plus width in every direction holds the cup at any angle.
    const float reach = t.height + t.width;
    Box box = canvas.clip(t.base.x - reach, t.base.y - reach, t.base.x + reach, t.base.y + reach);
    canvas.shadow(box, [&](float x, float y) {
        float dx = x - 4 - t.base.x, dy = y - 6 - t.base.y;
        // Here u runs across the cup and v from base to tip. At angle 0, v is -dy, so it grows
        // upwards on the canvas.
        float u = dx * cs + dy * sn, v = dx * sn - dy * cs;
        return sdf::ellipse(u, v, 0, t.height * 0.5f, t.width * 0.45f, t.height * 0.5f);
    }, 6.0f, 0.25f);
    for (const Petal& p : petals)
        canvas.paint(box,
                     [&](float x, float y) {
                         float dx = x - t.base.x, dy = y - t.base.y;
                         float u = dx * cs + dy * sn, v = dx * sn - dy * cs;
                         float hw = tulipHalfWidth(v / p.height, p.halfWidth);
                         if (hw < 0)
                             return std::max(-v, v - p.height) + 0.5f;
                         return std::max(std::fabs(u - p.centre) - hw, -v) * 0.8f;
                     },
                     [&](float x, float y) {
                         float dx = x - t.base.x, dy = y - t.base.y;
                         float u = dx * cs + dy * sn, v = dx * sn - dy * cs;
                         float vn = clamp01(v / p.height), un = (u - p.centre) / p.halfWidth;
                         Rgb c = mix(t.deep, t.color, smoothstep(0.0f, 0.6f, vn));
                         float streaks = 1 + 0.10f * n.fbm(u / 2.5f, v / 18.0f, 2);
                         float side = 1 - 0.30f * un; // left half faces the light
                         float rib = 1 + 0.12f * std::exp(-un * un * 30);
                         float rim = 1 - 0.25f * smoothstep(0.75f, 1.0f, std::fabs(un));
                         return clampRgb(c * (p.light * streaks * side * rib * rim) +
                                         Rgb(0.25f, 0.22f, 0.2f) * (0.5f * smoothstep(0.75f, 0.95f, vn) * p.light));
                     });
}

// Scatters florets on a jittered grid, shades them as points on a half sphere, and paints them
// from the rim to the middle. The radius must be positive: the grid step derives from it, and a
// zero step would never end the loops.
void paintHydrangea(Canvas& canvas, Vec2 centre, float radius, uint32_t seed)
{
    Random rng(seed);
    canvas.shadow(canvas.clip(centre.x - radius, centre.y - radius, centre.x + radius + 12, centre.y + radius + 14),
                  [&](float x, float y) { return sdf::circle(x, y, centre.x + 5, centre.y + 7, radius * 0.92f); }, 8, 0.3f);
    // A dark ground disc, seen wherever the florets leave gaps.
    canvas.paint(canvas.clip(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius),
                 [&](float x, float y) { return sdf::circle(x, y, centre.x, centre.y, radius * 0.9f); },
                 [&](float, float) { return Rgb(0.16f, 0.20f, 0.34f); });
    struct Floret {
        float x, y, r, rot, depth;
        Rgb color;
    };
    std::vector<Floret> florets;
    const float spacing = radius * 0.2f;
    for (float gy = -radius; gy <= radius; gy += spacing * 0.87f)
        for (float gx = -radius; gx <= radius; gx += spacing) {
            // All variation comes from one generator, so adding, removing or reordering a draw
            // changes every floret after it.
            float x = gx + rng.range(-0.3f, 0.3f) * spacing, y = gy + rng.range(-0.3f, 0.3f) * spacing;
            float d = std::sqrt(x * x + y * y) / radius;
            if (d > 0.95f)
                continue;
            // Height of the dome over this point. The cut at 0.95 keeps the root real and z above
            // 0.31. It serves as light term, floret size and paint order.
            float z = std::sqrt(1 - d * d);
            float diffuse = clamp01((x * kLx + y * kLy) / radius * 0.7f + z * 0.7f);
            Rgb tone = mix(Rgb(0.42f, 0.55f, 0.95f), Rgb(0.72f, 0.58f, 0.92f), rng.uniform());
            florets.push_back({centre.x + x, centre.y + y, spacing * rng.range(0.62f, 0.78f) * (0.6f + 0.4f * z),
                               rng.range(0, kPi), z, tone * (0.45f + 0.75f * diffuse)});
        }
    // Lowest first, so florets near the top of the dome overlap those nearer the rim.
    std::sort(florets.begin(), florets.end(), [](const Floret& a, const Floret& b) { return a.depth < b.depth; });
    for (const Floret& fl : florets) {
        Box box = canvas.clip(fl.x - fl.r - 3, fl.y - fl.r - 3, fl.x + fl.r + 3, fl.y + fl.r + 3);
        auto petalDist = [&](float x, float y) {
            float d = 1e9f;
            for (int k = 0; k < 4; ++k) {
                float a = fl.rot + k * kPi / 2;
                // Taking the smallest of four circle distances joins the petals into one shape,
                // painted in a single pass without seams.
                d = std::min(d, sdf::circle(x, y, fl.x + std::cos(a) * fl.r * 0.48f, fl.y + std::sin(a) * fl.r * 0.48f, fl.r * 0.5f));
            }
            return d;
        };
        canvas.shadow(box, [&](float x, float y) { return petalDist(x - 1, y - 1.5f); }, 1.5f, 0.25f);
        canvas.paint(box, petalDist, [&](float x, float y) {
            float r = sdf::length(x - fl.x, y - fl.y) / fl.r;
            Rgb c = fl.color * (0.8f + 0.35f * r);
            // The floret's centre is scaled by its own brightness, so that it does not glow on the
            // shaded side.
            if (r < 0.15f)
                c = Rgb(0.85f, 0.85f, 0.55f) * fl.color.luma() * 1.4f;
            return clampRgb(c);
        });
    }
}

void paintBladeLeaf(Canvas& canvas, const BladeLeaf& leaf)
{
    const float cs = std::cos(leaf.angle), sn = std::sin(leaf.angle);
    // Here u runs along the leaf and v across it, so angle 0 points right, unlike the tulip's.
    auto frame = [&](float x, float y, float& u, float& v) {
        float dx = x - leaf.base.x, dy = y - leaf.base.y;
        u = dx * cs + dy * sn;
        v = -dx * sn + dy * cs;
        // The sideways shift grows with the square of u. With length 100 and bend 0.2 it is 5 at
        // the middle and 20 at the tip.
        v -= leaf.bend * u * u / leaf.length; // curl
    };
    auto dist = [&](float x, float y) {
        float u, v;
        frame(x, y, u, v);
        float t = u / leaf.length;
        if (t <= 0 || t >= 1)
            return std::max(-u, u - leaf.length) + std::fabs(v) * 0.5f + 0.5f;
        // The 0.8 power moves the widest place towards the base, to about 0.42 of the length.
        float hw = leaf.width * std::pow(std::sin(kPi * std::pow(t, 0.8f)), 0.75f);
        return (std::fabs(v) - hw) * 0.85f;
    };
    const float reach = leaf.length + leaf.width;
    Box box = canvas.clip(leaf.base.x - reach, leaf.base.y - reach, leaf.base.x + reach + 8, leaf.base.y + reach + 8);
    canvas.shadow(box, [&](float x, float y) { return dist(x - 3, y - 5); }, 4.0f, 0.25f);
    Noise n(leaf.seed);
    canvas.paint(box, dist, [&](float x, float y) {
        float u, v;
        frame(x, y, u, v);
        float t = clamp01(u / leaf.length);
        // Same outline as in dist, but kept above zero near the base because v is divided by it.
        float hw = leaf.width * std::pow(std::sin(kPi * std::pow(std::max(t, 0.01f), 0.8f)), 0.75f) + 0.01f;
        float across = v / hw;
        // The blade is folded along the midrib: the half facing the light is brighter.
        float nx = -sn, ny = cs;
        float facing = (nx * kLx + ny * kLy) * (across > 0 ? 1.0f : -1.0f);
        // facing flips its sign at the midrib. Fading it in over the first 30% of the half-width
        // avoids a hard step there.
        float shade = 0.95f + 0.22f * facing * smoothstep(0.0f, 0.3f, std::fabs(across));
        shade *= 1 - 0.15f * t + 0.08f * n.fbm(u / 6, v / 3, 2);
        float rib = std::exp(-v * v / 1.2f) * (1 - t);
        // Using the absolute value of v mirrors the veins about the midrib, slanting them towards
        // the tip. 26 radians make about four veins along the leaf.
        float veins = 0.5f + 0.5f * std::cos((u - std::fabs(v) * 1.3f) / leaf.length * 26);
        Rgb c = leaf.color * shade * (1 - 0.06f * veins);
        c = mix(c, Rgb(0.62f, 0.75f, 0.45f), 0.5f * rib);
        // A pale sheen centred halfway between midrib and edge, only on the half turned to the
        // light.
        c = c + Rgb(0.3f, 0.32f, 0.28f) * (0.18f * smoothstep(0.2f, 0.7f, facing) * std::exp(-std::pow(std::fabs(across) - 0.5f, 2.0f) * 8));
        return clampRgb(c);
    });
}

// Paints the polyline as one shape whose radius and shading come from the nearest segment. It
// takes at least two points to draw anything.
void paintStem(Canvas& canvas, const std::vector<Vec2>& pts, float r0, float r1, Rgb color)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const float r = std::max(r0, r1);
    Box box = canvas.clip(x0 - r - 2, y0 - r - 2, x1 + r + 2, y1 + r + 2);
    // Distance to the whole polyline, so joints blend once.
    auto nearest = [&](float x, float y, float& radius, float& side) {
        float best = 1e9f;
        for (size_t i = 1; i < pts.size(); ++i) {
            float t;
            float d = sdf::segment(x, y, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, &t);
            if (d < best) {
                best = d;
                // Progress is counted in segments, not in length: with 9 points, the middle of the
                // third segment is 2.5 / 8 = 0.3125. Unevenly spaced points therefore taper
                // unevenly.
                float along = (i - 1 + t) / (pts.size() - 1);
                radius = mixf(r0, r1, along);
                float cx = mixf(pts[i - 1].x, pts[i].x, t), cy = mixf(pts[i - 1].y, pts[i].y, t);
                // The floor of 0.5 stops very thin stems from getting extreme side values.
                side = ((x - cx) * kLx + (y - cy) * kLy) / std::max(radius, 0.5f);
            }
        }
        return best;
    };
    canvas.paint(box,
                 [&](float x, float y) {
                     float radius = 0, side = 0;
                     return nearest(x, y, radius, side) - radius;
                 },
                 [&](float x, float y) {
                     float radius = 0, side = 0;
                     nearest(x, y, radius, side);
                     // The soft edge is also shaded just outside the radius, where side can pass
                     // 1.
                     side = std::clamp(side, -1.0f, 1.0f);
                     return clampRgb(color * (0.8f + 0.35f * side));
                 });
}

// Draws six curved twigs fanned up to 0.55 radians either side of angle, each with a cluster of
// blossoms around its tip. The same seed repeats the same sprig only while the order of the draws
// is kept.
void paintSpray(Canvas& canvas, Vec2 base, float angle, float length, uint32_t seed)
{
    Random rng(seed);
    for (int twig = 0; twig < 6; ++twig) {
        float a = angle + rng.range(-0.55f, 0.55f);
        float len = length * rng.range(0.5f, 1.0f);
        // This is the curve's control point: its random sideways shift bends the twig, which does
        // not pass through it.
        Vec2 mid{base.x + std::cos(a) * len * 0.5f + rng.range(-4, 4), base.y + std::sin(a) * len * 0.5f};
        Vec2 tip{base.x + std::cos(a) * len, base.y + std::sin(a) * len};
        paintStem(canvas, bezier(base, mid, tip, 8), 0.7f, 0.45f, Rgb(0.35f, 0.50f, 0.25f));
        int blossoms = rng.intRange(4, 7);
        for (int b = 0; b < blossoms; ++b) {
            float bx = tip.x + rng.range(-7, 7), by = tip.y + rng.range(-7, 7);
            float r = rng.range(1.6f, 2.5f);
            canvas.paint(canvas.clip(bx - r, by - r, bx + r, by + r),
                         [&](float x, float y) { return sdf::circle(x, y, bx, by, r); },
                         [&](float x, float y) {
                             float s = ((x - bx) * kLx + (y - by) * kLy) / r;
                             return clampRgb(Rgb(0.96f, 0.96f, 0.93f) * (0.86f + 0.12f * s));
                         });
        }
    }
}

// Returns steps + 1 points including both ends, so 8 steps give 9. At t = 0.5 the weights are
// 0.25, 0.5 and 0.25, so c pulls the curve without lying on it. steps must be at least 1, since it
// divides.
std::vector<Vec2> bezier(Vec2 a, Vec2 c, Vec2 b, int steps)
{
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, s = 1 - t;
        pts.push_back({s * s * a.x + 2 * s * t * c.x + t * t * b.x, s * s * a.y + 2 * s * t * c.y + t * t * b.y});
    }
    return pts;
}
