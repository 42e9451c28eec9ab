// Creepers: vines grow from a few root groups as steered random walks that branch; leaves sprout along them.
// Vines are drawn first (each into a coverage layer so overlapping segments do not double up), then every
// leaf with its petiole and shadow. Light comes from the upper left, matching the stone wall.
#include "CreeperPainter.h"

#include "Noise.h"
#include "Random.h"
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Grows the whole plant as data before painting it: each root is walked in short steps that append
// vine points, leaves and recursive branches to one Growth. The vines are then drawn one at a time
// through a shared StrokeLayer, and the leaves follow in shuffled order, so foliage lies above
// stems. One Random runs through planting, growth and shuffling, so adding or reordering a draw
// shifts the later ones for the same seed. Angles are radians with y pointing down, so kPi / 2
// hangs and -kPi / 2 climbs.
constexpr float kLightX = -0.66f, kLightY = -0.75f; // direction towards the light, in the picture plane

struct Point {
    float x, y;
};

struct Leaf {
    Point stem;     // where the petiole leaves the vine
    Point junction; // where the petiole meets the blade
    float angle;    // junction -> tip
    float size;
    int kind;       // 0: three-lobed, 1: heart-shaped
    // 1 keeps the full notches of the lobed outline and lower values fill them in; heart-shaped
    // leaves ignore it.
    float lobeDepth;
    float asymmetry;
    // Relative brightness change along and across the blade, per leaf size of distance from its
    // centre.
    float tiltX, tiltY;
    float brightness;
    Rgb color, inner;
    float innerAmount; // how much green is left near the veins
};

struct Vine {
    // points and radius run in parallel, one entry per growth step, and are read with the same
    // index.
    std::vector<Point> points;
    std::vector<float> radius;
    Rgb color;
};

struct Root {
    Point start;
    float angle, length, width;
    // Each step turns the vine towards steerAngle by the fraction steerStrength of the angle still
    // missing.
    float steerAngle, steerStrength;
    // density is the chance that a due leaf really appears; leafScale sets both leaf size and
    // spacing, in pixels.
    float density, leafScale;
};

struct Growth {
    std::vector<Vine> vines;
    std::vector<Leaf> leaves;
};

// Brings a difference of angles into -kPi..kPi so that steering takes the shorter turn: 1.5 kPi
// becomes -0.5 kPi.
float wrapAngle(float a)
{
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}

// ---- leaf colour -------------------------------------------------------------------------------------------

Rgb redRamp(float t)
{
    static const Rgb stops[] = {Rgb(0.30f, 0.03f, 0.07f), Rgb(0.52f, 0.04f, 0.09f), Rgb(0.70f, 0.07f, 0.09f),
                                Rgb(0.82f, 0.16f, 0.08f), Rgb(0.86f, 0.34f, 0.10f)};
    // Five stops make four intervals, so 0.6 becomes 2.4: 40 percent of the way from stops[2] to
    // stops[3]. At t = 1 the cap of 3 keeps stops[i + 1] inside the array.
    t = clamp01(t) * 4;
    int i = std::min(3, static_cast<int>(t));
    return mix(stops[i], stops[i + 1], t - i);
}

void colourLeaf(Leaf& leaf, Random& rng, const Noise& n)
{
    Point p = leaf.junction;
    // Slow noise over the position gives neighbouring leaves a similar red; the normal draw below
    // varies them one by one.
    float regional = 0.45f + 0.45f * n.fbm(p.x / 260, p.y / 260, 2);
    Rgb green = mix(Rgb(0.10f, 0.22f, 0.07f), Rgb(0.24f, 0.38f, 0.10f), rng.uniform());
    float greenPatch = smoothstep(0.15f, 0.45f, n.fbm(p.x / 180 + 50, p.y / 180 - 20, 2));
    leaf.color = redRamp(regional + rng.normal() * 0.16f);
    leaf.inner = green;
    leaf.innerAmount = 0;
    // One draw decides between three outcomes, and a green patch lifts both thresholds equally.
    // Outside a patch 7 percent are green, 13 turning and 80 red; in a full patch it is 52, 13 and
    // 35.
    float pick = rng.uniform();
    if (pick < 0.07f + 0.45f * greenPatch) {
        leaf.color = green;
    } else if (pick < 0.20f + 0.45f * greenPatch) {
        leaf.innerAmount = rng.range(0.4f, 0.9f); // turning: green along the veins, red at the margins
    }
}

// ---- leaf shape --------------------------------------------------------------------------------------------

struct Key {
    float angle, radius;
};

// Outline radius (fraction of size) at an angle from the tip, between the leaf's key points.
float outline(const Leaf& leaf, float theta)
{
    // Both tables describe one half of the blade, from the tip at 0 to the stalk at kPi, and must
    // stay sorted by angle with eight entries each.
    static const Key lobed[] = {{0.0f, 0.60f}, {0.40f, 0.42f}, {0.72f, 0.34f}, {1.18f, 0.50f}, {1.70f, 0.40f},
                                {2.35f, 0.37f}, {2.85f, 0.28f}, {kPi, 0.11f}};
    static const Key heart[] = {{0.0f, 0.60f}, {0.45f, 0.46f}, {1.05f, 0.45f}, {1.80f, 0.43f}, {2.35f, 0.38f},
                                {2.85f, 0.24f}, {3.05f, 0.15f}, {kPi, 0.10f}};
    const Key* keys = leaf.kind == 0 ? lobed : heart;
    // Mirrors the half outline and stretches one side against the other: with asymmetry 0.08,
    // theta 1 reads the table at 1.08 and theta -1 at 0.92.
    float a = std::fabs(theta) * (1 + leaf.asymmetry * (theta > 0 ? 1 : -1));
    // The stretched side can pass kPi, where the table ends.
    a = std::min(a, kPi);
    int i = 0;
    // Stopping at 6 keeps keys[i + 1] on the last of the eight entries.
    while (i < 6 && a > keys[i + 1].angle)
        ++i;
    float t = (a - keys[i].angle) / (keys[i + 1].angle - keys[i].angle);
    // Cosine easing flattens the curve at the key points, so they come out rounded instead of as
    // corners.
    t = 0.5f - 0.5f * std::cos(t * kPi);
    float r = mixf(keys[i].radius, keys[i + 1].radius, t);
    // These intervals lie beside the notches. With lobeDepth 0.35 a notch radius of 0.34 rises to
    // about 0.41.
    if (leaf.kind == 0 && (i == 1 || i == 2 || i == 4))
        r = mixf(r, 0.45f, 1 - leaf.lobeDepth); // shallower sinuses on some leaves
    // Small forward-leaning teeth along the margin, none at the stalk notch.
    float teeth = std::fabs(theta) * leaf.size * 0.34f / 3.2f;
    // f is the position within one tooth, which rises over 70 percent of its length and drops over
    // the rest. A leaf of size 46 has about 4.9 teeth per radian.
    float f = teeth - std::floor(teeth);
    float tooth = f < 0.7f ? f / 0.7f : (1 - f) / 0.3f;
    // Teeth move the radius between -2 and +2.5 percent. The reversed smoothstep edges give full
    // teeth up to an angle of 2.2 and none from 2.9.
    return r * (1 + (0.045f * tooth - 0.02f) * smoothstep(2.9f, 2.2f, a));
}

// The polar outline is measured around this point, 0.13 of the size from the junction towards the
// tip. nearestVein uses the same 0.13 to get back to the junction, so both must change together.
Point leafCentre(const Leaf& leaf)
{
    return {leaf.junction.x + std::cos(leaf.angle) * leaf.size * 0.13f,
            leaf.junction.y + std::sin(leaf.angle) * leaf.size * 0.13f};
}

// Signed distance (pixels) to the blade outline; also returns leaf-frame coordinates about the centre.
float leafDistance(const Leaf& leaf, float px, float py, float* u = nullptr, float* v = nullptr, float* rel = nullptr)
{
    Point c = leafCentre(leaf);
    float ca = std::cos(leaf.angle), sa = std::sin(leaf.angle);
    float dx = px - c.x, dy = py - c.y;
    // Turns the offset into the leaf's own frame, u towards the tip and v across, so that atan2
    // gives 0 at the tip as outline expects.
    float lu = dx * ca + dy * sa, lv = -dx * sa + dy * ca;
    float rho = std::sqrt(lu * lu + lv * lv);
    float radius = outline(leaf, std::atan2(lv, lu)) * leaf.size;
    if (u)
        *u = lu;
    if (v)
        *v = lv;
    // 0 at the centre and 1 on the outline; the lower bound prevents a division by zero.
    if (rel)
        *rel = rho / std::max(radius, 1e-3f);
    // A gap measured along the ray is longer than the true distance wherever the outline runs at a
    // slant to it, so it is scaled down a little.
    return (rho - radius) * 0.9f;
}

// ---- leaf shading ------------------------------------------------------------------------------------------

struct VeinHit {
    float distance; // to the nearest vein
    float along;    // 0 at the junction, 1 at the vein end
    float side;     // which side of that vein, relative to the light (-1..1)
};

VeinHit nearestVein(const Leaf& leaf, float u, float v)
{
    // Veins fan out from the junction (which sits at u = -0.13 size) towards the lobes.
    static const float angles[] = {0.0f, 1.05f, -1.05f, 2.0f, -2.0f};
    // Fractions of the leaf size, paired with angles by index.
    static const float lengths[] = {0.70f, 0.55f, 0.55f, 0.36f, 0.36f};
    const float ju = -0.13f * leaf.size;
    const float ca = std::cos(leaf.angle), sa = std::sin(leaf.angle);
    VeinHit best{1e9f, 0, 0};
    for (int i = 0; i < 5; ++i) {
        float eu = ju + std::cos(angles[i]) * lengths[i] * leaf.size;
        float ev = std::sin(angles[i]) * lengths[i] * leaf.size;
        float t;
        float d = sdf::segment(u, v, ju, 0, eu, ev, &t);
        if (d < best.distance) {
            float du = eu - ju, dv = ev;
            // This equals the dot product of the normal below with the offset from the junction,
            // so its sign tells on which side of the vein the point lies.
            float cross = du * (v - 0) - dv * (u - ju);
            // Normal of the vein in picture space, for deciding which half-panel faces the light.
            float nu = -dv, nv = du;
            // The light is given in picture space, so the normal has to be turned back by the leaf
            // angle before the two are compared.
            float nx = nu * ca - nv * sa, ny = nu * sa + nv * ca;
            float nlen = std::sqrt(nx * nx + ny * ny) + 1e-6f;
            float facing = (nx * kLightX + ny * kLightY) / nlen;
            best = {d, t, (cross > 0 ? 1.0f : -1.0f) * facing};
        }
    }
    return best;
}

Rgb shadeLeaf(const Leaf& leaf, float px, float py, float u, float v, float rel, float edge, const Noise& n)
{
    VeinHit vein = nearestVein(leaf, u, v);
    Rgb base = leaf.color;
    if (leaf.innerAmount > 0) {
        // Green holds near the veins and the centre. At rel 0.5 with no noise, a point on a vein
        // scores 0.7 and stays green, while one over 6 pixels away scores 0.2 and turns red.
        float keepGreen = smoothstep(6.0f, 0.0f, vein.distance) * (1 - rel) + 0.4f * (1 - rel) + 0.15f * n.fbm(px / 6, py / 6, 2);
        base = mix(base, leaf.inner, leaf.innerAmount * smoothstep(0.25f, 0.6f, keepGreen));
    }
    // Panels between sunken veins rise away from them: one side catches the light, the other does not.
    float panel = smoothstep(0.0f, 4.5f, vein.distance) * smoothstep(leaf.size * 0.3f, 1.0f, vein.distance);
    // panel is zero on the vein and from 0.3 of the leaf size onwards, so the light and dark
    // halves meet without a step.
    float shade = leaf.brightness * (1 + 0.16f * vein.side * panel);
    shade *= 1 + (u * leaf.tiltX + v * leaf.tiltY) / leaf.size; // each blade is tilted a little
    shade *= 1 - 0.28f * std::pow(clamp01(rel), 4.0f);          // cupped margins
    shade *= 1 + 0.10f * n.fbm(px / 4.5f, py / 4.5f, 2);        // mottling
    Rgb c = base * shade;
    // The vein tapers from about 1.05 pixels on either side at the junction to 0.45 at its end,
    // and fades to half strength.
    float veinMask = smoothstep(0.45f + 0.6f * (1 - vein.along), 0.0f, vein.distance) * (1 - 0.5f * vein.along);
    c = mix(c, clampRgb(base * 1.25f + Rgb(0.10f, 0.07f, 0.03f)), 0.55f * veinMask);
    // A thin darker rim sells the thickness of the blade.
    c = c * (1 - 0.25f * smoothstep(-1.6f, -0.2f, edge));
    // Waxy sheen on blades facing the light.
    float sheen = clamp01(leaf.brightness - 0.95f) * 2.5f * smoothstep(0.2f, 0.6f, rel) * smoothstep(1.0f, 0.7f, rel);
    // The sheen forms a ring between centre and margin, and is absent at a brightness of 0.95 or
    // less. Adding it can push channels above 1, hence the clamp.
    return clampRgb(c + Rgb(0.35f, 0.30f, 0.28f) * (0.35f * sheen * clamp01(0.5f - 0.5f * vein.side * panel + 0.3f)));
}

void drawPetiole(Canvas& canvas, const Leaf& leaf)
{
    // Half the stalk thickness; the minimum takes over for leaves smaller than about 32 pixels.
    const float r = std::max(0.7f, leaf.size * 0.022f);
    const Point a = leaf.stem, b = leaf.junction;
    // The margin is wider at the lower right, where the shifted shadow falls.
    Box box = canvas.clip(std::min(a.x, b.x) - 6, std::min(a.y, b.y) - 6, std::max(a.x, b.x) + 8, std::max(a.y, b.y) + 8);
    // Testing the point 2.5 left and 3 up moves the shape right and down, away from the light.
    canvas.shadow(box, [&](float x, float y) { return sdf::segment(x - 2.5f, y - 3, a.x, a.y, b.x, b.y) - r; }, 1.5f, 0.35f);
    Rgb col = mix(leaf.color, Rgb(0.35f, 0.10f, 0.06f), 0.5f);
    canvas.paint(box, [&](float x, float y) { return sdf::segment(x, y, a.x, a.y, b.x, b.y) - r; },
                 [&](float, float) { return col; });
}

void drawLeaf(Canvas& canvas, const Leaf& leaf, const Noise& n)
{
    // The stalk comes first so that the blade covers its end.
    drawPetiole(canvas, leaf);
    Point c = leafCentre(leaf);
    // The outline reaches at most 0.60 of the size plus 2.5 percent for teeth, so 0.66 leaves room
    // for the soft edge. Longer key radii need a larger reach, or the blade is cut off square.
    const float reach = leaf.size * 0.66f;
    // The offset grows with the leaf, so large blades seem to stand further off the wall: size 46
    // gives about 6.6 and 8.1 pixels.
    const float sx = 2.5f + leaf.size * 0.09f, sy = 3.0f + leaf.size * 0.11f; // shadow offset
    Box shadowBox = canvas.clip(c.x - reach + sx - 6, c.y - reach + sy - 6, c.x + reach + sx + 6, c.y + reach + sy + 6);
    canvas.shadow(shadowBox, [&](float x, float y) { return leafDistance(leaf, x - sx, y - sy); },
                  2.0f + leaf.size * 0.05f, 0.5f);
    Box box = canvas.clip(c.x - reach, c.y - reach, c.x + reach, c.y + reach);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // One distance call supplies both the coverage and the leaf coordinates that shadeLeaf
            // needs.
            float px = x + 0.5f, py = y + 0.5f, u, v, rel;
            float d = leafDistance(leaf, px, py, &u, &v, &rel);
            float cover = clamp01(0.5f - d);
            if (cover > 0)
                canvas.blend(x, y, shadeLeaf(leaf, px, py, u, v, rel, d, n), cover);
        }
}

// ---- vines -------------------------------------------------------------------------------------------------

// Coverage of one vine, built per segment with max() so joints between segments stay clean.
struct StrokeLayer {
    int w, h;
    // alpha must stay declared before lightSide, whose size is taken from it in the constructor.
    std::vector<float> alpha, lightSide;

    StrokeLayer(int width, int height)
        : w(width), h(height), alpha(static_cast<size_t>(width) * height), lightSide(alpha.size())
    {
    }

    // Wipes just the given box, so one layer can serve all vines cheaply. The box must hold every
    // pixel the next vine writes, because rasteriseVine only ever raises coverage.
    void clear(Box b)
    {
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                alpha[static_cast<size_t>(y) * w + x] = 0;
                lightSide[static_cast<size_t>(y) * w + x] = 0;
            }
    }

    // Shadow lookups reach past the left and top border, where coverage counts as zero.
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : alpha[static_cast<size_t>(y) * w + x]; }
};

Box vineBox(const Canvas& canvas, const Vine& vine, float margin)
{
    // Inverted bounds let the first point set all four; a vine without points ends up with an
    // empty box.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : vine.points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return canvas.clip(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
}

void rasteriseVine(StrokeLayer& layer, const Canvas& canvas, const Vine& vine)
{
    // Each segment joins a point to the one before it, so a vine of a single point draws nothing.
    for (size_t i = 1; i < vine.points.size(); ++i) {
        Point a = vine.points[i - 1], b = vine.points[i];
        float r = std::max(vine.radius[i - 1], vine.radius[i]);
        Box box = canvas.clip(std::min(a.x, b.x) - r - 2, std::min(a.y, b.y) - r - 2, std::max(a.x, b.x) + r + 2,
                              std::max(a.y, b.y) + r + 2);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f, t;
                float d = sdf::segment(px, py, a.x, a.y, b.x, b.y, &t);
                float rr = mixf(vine.radius[i - 1], vine.radius[i], t);
                float cover = clamp01(0.5f - (d - rr));
                size_t k = static_cast<size_t>(y) * layer.w + x;
                // The segment that covers a pixel best supplies both its coverage and its light
                // value. Two segments covering it by half leave 0.5, where blending them in turn
                // would darken the joint.
                if (cover > layer.alpha[k]) {
                    float cx = a.x + (b.x - a.x) * t, cy = a.y + (b.y - a.y) * t;
                    layer.alpha[k] = cover;
                    // Offset from the centre line towards the light, in radii: near 1 on the lit
                    // edge and -1 on the far one.
                    layer.lightSide[k] = ((px - cx) * kLightX + (py - cy) * kLightY) / std::max(rr, 0.5f);
                }
            }
    }
}

void drawVine(Canvas& canvas, StrokeLayer& layer, const Vine& vine, const Noise& n)
{
    // 12 pixels hold the largest radius of 3.6, its soft edge and the shadow offset.
    Box box = vineBox(canvas, vine, 12);
    layer.clear(box);
    rasteriseVine(layer, canvas, vine);
    const int sx = 3, sy = 4;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Averaging four neighbouring samples softens the shadow. This pass finishes before
            // the vine is painted, otherwise the vine would be darkened by its own shadow.
            float a = 0.25f * (layer.at(x - sx, y - sy) + layer.at(x - sx - 1, y - sy) + layer.at(x - sx, y - sy - 1) +
                               layer.at(x - sx - 1, y - sy - 1));
            canvas.darken(x, y, 0.42f * a);
        }
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            size_t k = static_cast<size_t>(y) * layer.w + x;
            if (layer.alpha[k] <= 0)
                continue;
            // Soft edge pixels lie slightly outside the radius and can exceed the range.
            float s = std::clamp(layer.lightSide[k], -1.0f, 1.0f);
            // Gives a round look: 1.0 on the lit edge, 0.78 in the middle and 0.16 on the far
            // edge.
            float shade = 0.78f + 0.42f * s - 0.2f * s * s;
            shade *= 1 + 0.12f * n.fbm(x / 3.0f, y / 3.0f, 2);
            canvas.blend(x, y, clampRgb(vine.color * shade), layer.alpha[k]);
        }
}

// ---- growth ------------------------------------------------------------------------------------------------

struct GrowContext {
    // The recursion shares these references, so branches continue the same random sequence and
    // fill the same Growth.
    Random& rng;
    const Noise& noise;
    Growth& out;
    int width, height;
};

Leaf makeLeaf(GrowContext& g, Point stemPoint, float vineAngle, int side, float size)
{
    Random& rng = g.rng;
    Leaf leaf{};
    float petioleAngle = vineAngle + side * rng.range(0.6f, 1.5f);
    float petiole = size * rng.range(0.25f, 0.6f);
    leaf.stem = stemPoint;
    leaf.junction = {stemPoint.x + std::cos(petioleAngle) * petiole, stemPoint.y + std::sin(petioleAngle) * petiole};
    // Blades droop: pull the direction part-way towards straight down.
    float down = kPi / 2;
    // Takes 45 percent of the turn towards down: a petiole pointing right, at 0, gives a blade
    // about 40 degrees below horizontal before the random part.
    leaf.angle = petioleAngle + 0.45f * wrapAngle(down - petioleAngle) + rng.normal() * 0.35f;
    leaf.size = size;
    leaf.kind = rng.chance(0.72f) ? 0 : 1;
    leaf.lobeDepth = rng.range(0.35f, 1.0f);
    leaf.asymmetry = rng.range(-0.08f, 0.08f);
    leaf.tiltX = rng.range(-0.35f, 0.35f);
    leaf.tiltY = rng.range(-0.35f, 0.35f);
    leaf.brightness = rng.range(0.72f, 1.22f);
    // Must follow the junction, whose position selects the regional colour.
    colourLeaf(leaf, rng, g.noise);
    return leaf;
}

// Walks one vine from its root and calls itself for branches; depth is 0 for a planted root and
// rises by one per branching.
void grow(GrowContext& g, const Root& root, int depth)
{
    Random& rng = g.rng;
    Vine vine;
    vine.color = depth == 0 ? Rgb(0.33f, 0.22f, 0.17f) : Rgb(0.42f, 0.13f, 0.09f);
    Point p = root.start;
    float angle = root.angle;
    const float step = 3.0f;
    float nextLeaf = rng.range(4, 14);
    int side = rng.chance(0.5f) ? 1 : -1;
    // Gives each vine its own stretch of noise, so that vines of equal depth do not bend alike.
    const float noiseOffset = rng.range(0, 500);
    for (float s = 0; s < root.length; s += step) {
        // The noise term makes slow bends over tens of pixels, the normal term adds a small wobble
        // at each step.
        angle += 0.09f * g.noise.gradient(s / 40.0f + noiseOffset, depth * 3.1f) + rng.normal() * 0.05f;
        // The pull compounds: at strength 0.012, 100 steps or 300 pixels leave about 30 percent of
        // the original deviation.
        angle += root.steerStrength * wrapAngle(root.steerAngle - angle);
        p = {p.x + std::cos(angle) * step, p.y + std::sin(angle) * step};
        float remaining = root.length - s;
        vine.points.push_back(p);
        // Tapers from the full width at the root to 45 percent near the tip, but not below 0.6.
        vine.radius.push_back(std::max(0.6f, root.width * (0.45f + 0.55f * remaining / root.length)));
        // The 80 pixel margin lets roots start outside the picture and vines leave it briefly and
        // return.
        if (p.x < -80 || p.y < -80 || p.x > g.width + 80 || p.y > g.height + 80)
            break;
        if (s >= nextLeaf) {
            // Leaves shrink over the last 70 pixels: 49 pixels before the tip the factor is 0.7,
            // and it stops falling at 0.55.
            float youth = std::clamp(remaining / 70.0f, 0.55f, 1.0f);
            if (rng.chance(root.density))
                g.out.leaves.push_back(makeLeaf(g, p, angle, side, root.leafScale * youth * rng.range(0.75f, 1.2f)));
            // The side changes even when no leaf was placed, so gaps do not break the alternation.
            side = -side;
            nextLeaf = s + root.leafScale * rng.range(0.28f, 0.45f);
        }
        // A chance of 0.054 per step means a branch about every 56 pixels on average. The limits
        // on depth and remaining length end the recursion.
        if (depth < 3 && s > 20 && remaining > 60 && rng.chance(0.018f * step)) {
            // The copy passes on steering, leaf density and leaf scale; the lines below replace
            // the rest.
            Root branch = root;
            branch.start = p;
            branch.angle = angle + (rng.chance(0.5f) ? 1 : -1) * rng.range(0.5f, 1.1f);
            branch.length = remaining * rng.range(0.45f, 0.8f);
            branch.width = std::max(0.8f, vine.radius.back() * 0.8f);
            grow(g, branch, depth + 1);
        }
    }
    // Stored after its branches, so a parent is drawn later and covers the joints where they
    // start.
    g.out.vines.push_back(std::move(vine));
}

std::vector<Root> plantRoots(Random& rng, int width, int height)
{
    std::vector<Root> roots;
    auto add = [&](int count, float x0, float x1, float y0, float y1, float angle, float lenLo, float lenHi,
                   float steer, float density, float scale) {
        for (int i = 0; i < count; ++i) {
            Root r{};
            r.start = {rng.range(x0, x1), rng.range(y0, y1)};
            r.angle = angle + rng.range(-0.5f, 0.5f);
            r.length = rng.range(lenLo, lenHi);
            r.width = rng.range(2.2f, 3.6f);
            // Takes the group's angle without the random spread, so roots fan out at first and
            // then bend back to a common direction.
            r.steerAngle = angle;
            r.steerStrength = steer;
            r.density = density;
            r.leafScale = scale * rng.range(0.85f, 1.15f);
            roots.push_back(r);
        }
    };
    const float down = kPi / 2, up = -kPi / 2;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Starting 5 to 20 pixels outside the border hides the cut ends of the vines.
    add(9, 0, 0.42f * w, -20, -5, down, 260, 520, 0.012f, 0.95f, 46);          // heavy mass hanging at top left
    add(4, -20, -5, 0.1f * h, 0.65f * h, 0.35f, 180, 360, 0.01f, 0.9f, 44);    // spilling in from the left edge
    add(6, 0.62f * w, w, -20, -5, down, 150, 330, 0.012f, 0.9f, 42);           // curtain at top right
    add(5, 0.78f * w, w, h + 5, h + 20, up, 240, 460, 0.012f, 0.92f, 44);      // climbing at bottom right
    add(3, 0, 0.2f * w, h + 5, h + 20, up, 160, 300, 0.012f, 0.85f, 40);       // small clump bottom left
    add(3, -10, 0.1f * w, 0.35f * h, 0.6f * h, 0.1f, 420, 620, 0.004f, 0.22f, 34); // sparse runners across
    return roots;
}

} // namespace

void paintCreepers(Canvas& canvas, uint32_t seed)
{
    Random rng(seed);
    Noise noise(seed + 3);
    Growth growth;
    GrowContext ctx{rng, noise, growth, canvas.width(), canvas.height()};
    for (const Root& root : plantRoots(rng, canvas.width(), canvas.height()))
        grow(ctx, root, 0);

    StrokeLayer layer(canvas.width(), canvas.height());
    for (const Vine& vine : growth.vines)
        drawVine(canvas, layer, vine, noise);

    // Random drawing order lets later blades overlap earlier ones like real foliage.
    std::vector<size_t> order(growth.leaves.size());
    // Keys are drawn before sorting because the comparison must give the same answer each time it
    // sees the same pair.
    std::vector<uint64_t> keys(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        keys[i] = rng.next();
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    for (size_t i : order)
        drawLeaf(canvas, growth.leaves[i], noise);
}
