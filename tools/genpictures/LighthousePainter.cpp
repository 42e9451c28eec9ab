// Lighthouse: a dusk seascape painted back to front (sky, clouds, sun, sea with glitter, headland, tower,
// beams), clipped to a rounded rectangle and surrounded by a bevelled gilt frame with a soft shadow.
#include "LighthousePainter.h"

#include "Noise.h"
#include "PhotoFinish.h"
#include "Random.h"
#include "Sdf.h"

#include <cmath>
#include <vector>

namespace {

// Layout shared by the painters, in canvas pixels with y growing downwards, so towerTop is smaller
// than towerBase. paintLighthouse fills in the two tower heights after the rest, since they depend
// on the cliff noise.
struct Scene {
    float left, top, right, bottom, radius; // picture area inside the frame
    float horizon;
    float sunX, sunY;
    float towerX, towerBase, towerTop;
};

// Clear-sky gradient without sun or clouds, also used by paintSea for the reflection. The position
// runs from 0 at the picture's top to 1 at the horizon and is clamped, so rows outside that span
// take an end colour.
Rgb skyAt(const Scene& s, float y)
{
    struct Stop {
        float t;
        Rgb c;
    };
    static const Stop stops[] = {{0.0f, Rgb(0.10f, 0.17f, 0.38f)}, {0.45f, Rgb(0.38f, 0.42f, 0.64f)},
                                 {0.75f, Rgb(0.86f, 0.58f, 0.50f)}, {0.92f, Rgb(0.99f, 0.70f, 0.42f)},
                                 {1.0f, Rgb(1.0f, 0.84f, 0.55f)}};
    float t = clamp01((y - s.top) / (s.horizon - s.top));
    int i = 0;
    // Stopping at 3 keeps stops[i + 1] within the five stops. For t = 0.6 the loop ends at i = 1,
    // halfway between the stops at 0.45 and 0.75.
    while (i < 3 && t > stops[i + 1].t)
        ++i;
    return mix(stops[i].c, stops[i + 1].c, smoothstep(stops[i].t, stops[i + 1].t, t));
}

Rgb paintSky(const Scene& s, float x, float y, const Noise& n)
{
    Rgb c = skyAt(s, y);
    float dx = x - s.sunX, dy = y - s.sunY;
    float d = std::sqrt(dx * dx + dy * dy);
    c = screen(c, Rgb(1.0f, 0.75f, 0.45f) * (0.75f * std::exp(-d / 55.0f)));
    // Fully opaque up to 10.5 pixels from the centre and gone at 11.5, which gives the disc a
    // one-pixel soft edge.
    c = mix(c, Rgb(1.0f, 0.95f, 0.80f), clamp01(11.5f - d)); // the sun's disc, half set
    // Stretched fractal clouds: bellies lit warm by the low sun, tops cool.
    float density = n.fbm(x / 110.0f, y / 26.0f, 5) + 0.25f * n.fbm(x / 35.0f, y / 12.0f, 3);
    // Zero at the horizon and up to 0.25 near the top, so cloud cover thickens with height. The
    // edges are in descending order to make the ramp rise as y falls.
    float heightBias = smoothstep(s.horizon, s.top + 40, y) * 0.25f;
    float cloud = smoothstep(0.05f, 0.45f, density + heightBias - 0.12f);
    float under = n.fbm(x / 110.0f, (y - 4) / 26.0f, 5) - density; // positive where the cloud thins below
    Rgb lit = mix(Rgb(0.98f, 0.62f, 0.48f), Rgb(1.0f, 0.85f, 0.62f), std::exp(-d / 120.0f));
    Rgb shade = Rgb(0.32f, 0.27f, 0.42f);
    Rgb cloudColour = mix(shade, lit, clamp01(0.45f + 3.5f * under + 0.4f * smoothstep(s.top + 60, s.horizon, y)));
    // At most 85 percent cover, so some sky and sun glow shows through the thickest cloud.
    return mix(c, cloudColour, 0.85f * cloud);
}

// Height of the distant island above the horizon, in pixels. The product of a rising and a falling
// ramp is zero left of x = 20 and right of 95, and full between 40 and 60, where the height is 9
// plus noise.
float islandHeight(float x, const Noise& n)
{
    float t = smoothstep(20, 40, x) * smoothstep(95, 60, x);
    return t * (9 + 6 * n.fbm(x / 25, 3.3f, 3));
}

// Treats the sea as a flat plane in perspective, reflects skyAt in it and adds the sun's glitter.
// Callers pass y at or below the horizon.
Rgb paintSea(const Scene& s, float x, float y, const Noise& n)
{
    // The 0.8 keeps the divisor positive at the horizon itself. A point 100 pixels down gets a
    // depth of about 9, one right at the horizon 1125.
    float below = y - s.horizon + 0.8f;
    float depth = 900.0f / below; // distance on the water plane
    // Sideways distance grows with depth, so the wave pattern converges towards x = 178 at the
    // horizon.
    float wx = (x - 178) * depth / 300.0f, wz = depth;
    // Far waves would alias into noise, so they fade out towards the horizon.
    float calm = smoothstep(70.0f, 12.0f, depth);
    float wave = n.fbm(wx * 2.0f, wz * 2.5f, 3) * calm;
    // Difference between two samples a small step apart in depth. Both use the same noise scale
    // and fade, so the slope vanishes together with the waves.
    float slope = (n.fbm(wx * 2.0f, (wz + 0.08f) * 2.5f, 3) * calm - wave) * 4.0f;
    // Mirror the sky about the horizon, disturbed by the wave slope.
    float mirrorY = s.horizon - below * (1.0f + 2.5f * slope) - 1;
    // Steep slopes can push the mirrored row out of the sky, so it is held between the picture's
    // top and the horizon.
    Rgb c = skyAt(s, std::clamp(mirrorY, s.top, s.horizon)) * 0.8f;
    c = mix(c, Rgb(0.05f, 0.11f, 0.22f), smoothstep(s.horizon, s.bottom + 30, y) * 0.6f);
    // Glitter path under the sun.
    float spread = 6 + below * 0.45f;
    float path = std::exp(-std::pow((x - s.sunX) / spread, 2.0f));
    float sparkle = std::pow(clamp01(0.4f + 1.5f * slope), 3.0f);
    // Where waves have faded out there is no sparkle to draw, so the (1 - calm) term puts a steady
    // sheen in its place.
    c = screen(c, Rgb(1.0f, 0.78f, 0.45f) * clamp01(path * (0.45f + 1.4f * sparkle * calm + 0.4f * (1 - calm))));
    return clampRgb(c * (1 + 0.25f * wave));
}

// Row of the cliff's upper edge: about 360 on the left, climbing between x = 150 and 235 to about
// 202, then 6 pixels higher by x = 300, noise aside. On the left this lies below waterline, so the
// test in paintLighthouse draws no rock there. The tower's base is taken from this curve as well.
float cliffTop(float x, const Noise& n)
{
    float rise = smoothstep(150, 235, x);
    return 360 - 158 * rise + 6 * n.fbm(x / 30, 7.7f, 3) - 6 * smoothstep(240, 300, x) * rise;
}

// Row where rock meets water. It bounds the cliff and centres the surf, so both follow the same
// wobble.
float waterline(float x, const Noise& n) { return 336 + 6 * n.fbm(x / 20, 1.9f, 2); }

// Colours a point of the cliff face; top must be cliffTop for the same x, as the grass is measured
// from it. Noise is stretched far more along x than y in strata, which gives flat layers.
Rgb paintCliff(float x, float y, float top, const Noise& n)
{
    float strata = n.fbm(x / 40, y / 6, 4);
    float cracks = n.ridged(x / 25, y / 18, 3);
    float facing = n.fbm(x / 16 + 3, y / 7, 3); // rough ledges: some face the low sun on the left
    Rgb rock = Rgb(0.36f, 0.30f, 0.27f) * (0.85f + 0.3f * strata) * (1 - 0.35f * smoothstep(0.85f, 0.97f, cracks));
    // The seaward slope on the left faces the setting sun; the face turns away from it further right.
    float sunward = 1.25f - 0.7f * smoothstep(170, 320, x);
    // Negative facing marks the lit ledges. Their warm light is full above row 240 and fades to
    // nothing at 335, near the water.
    rock = rock * sunward + Rgb(0.50f, 0.28f, 0.12f) * (0.5f * clamp01(-facing * 1.8f) * smoothstep(335, 240, y));
    // Solid turf down to 6 pixels below the edge, bare rock from 11; the noise added to y makes
    // that border ragged.
    float grass = smoothstep(top + 11, top + 6, y + 4 * n.fbm(x / 6, y / 6, 2));
    Rgb turf = Rgb(0.22f, 0.32f, 0.12f) * (0.8f + 0.4f * n.fbm(x / 4, y / 4, 2));
    turf = turf + Rgb(0.35f, 0.22f, 0.05f) * smoothstep(top + 3, top, y); // sunset rim on the grass
    return clampRgb(mix(rock, turf, grass));
}

// Tower outline: tapering cylinder between base and top.
float towerDistance(const Scene& s, float x, float y)
{
    // 0 at the base and 1 at the top, so the half width shrinks from 13 to 8.5, with 10.75 halfway
    // up. towerColour repeats this taper, and the two must stay equal or the shading no longer
    // spans the walls.
    float t = clamp01((s.towerBase - y) / (s.towerBase - s.towerTop));
    float half = mixf(13, 8.5f, t);
    // Negative inside. The maximum intersects the two side walls with the top and bottom limits.
    return std::max(std::fabs(x - s.towerX) - half, std::max(y - s.towerBase, s.towerTop - y));
}

Rgb towerColour(const Scene& s, float x, float y)
{
    float t = clamp01((s.towerBase - y) / (s.towerBase - s.towerTop));
    float half = mixf(13, 8.5f, t);
    float u = std::clamp((x - s.towerX) / half, -1.0f, 1.0f);
    // Bands count up from a white one at the base, each about 20 pixels high, and odd ones are
    // red. At the very top t = 1 gives band 6, which is white again.
    int band = static_cast<int>(t * 6);
    Rgb paint = (band % 2 == 1) ? Rgb(0.78f, 0.12f, 0.10f) : Rgb(0.96f, 0.95f, 0.92f);
    // Low warm sun from the left, cool sky light on the right.
    float sun = clamp01(-u * 0.9f + 0.25f);
    Rgb light = Rgb(1.0f, 0.78f, 0.55f) * (0.95f * sun) + Rgb(0.35f, 0.38f, 0.55f) * 0.55f;
    Rgb c = paint * light;
    float window = std::max(std::fabs(x - s.towerX - 1) - 1.6f, std::fabs(y - (s.towerBase - 58)) - 3.0f);
    // The minimum joins two windows, centred 58 and 28 pixels above the base.
    window = std::min(window, std::max(std::fabs(x - s.towerX - 1) - 1.6f, std::fabs(y - (s.towerBase - 28)) - 3.0f));
    float door = std::max(std::fabs(x - s.towerX + 1) - 3.5f, std::fabs(y - (s.towerBase - 6)) - 6.5f);
    // Door and windows replace the shaded colour, so the lit panes don't darken with the wall.
    if (std::min(window, door) < 0)
        c = door < 0 ? Rgb(0.20f, 0.12f, 0.08f) : Rgb(1.0f, 0.85f, 0.45f);
    return clampRgb(c);
}

// Stacks the parts upwards from towerTop by fixed offsets; where they overlap, the later one
// covers the earlier. paintBeams places its light 10 pixels above towerTop, inside the lantern
// room, so moving that room means moving the light.
void paintLanternHouse(Canvas& canvas, const Scene& s)
{
    const float top = s.towerTop;
    // Gallery platform and railing.
    canvas.paint(canvas.clip(s.towerX - 14, top - 4, s.towerX + 14, top + 1),
                 [&](float x, float y) { return sdf::roundRect(x, y, s.towerX - 13, top - 3, s.towerX + 13, top + 1, 1); },
                 [&](float, float) { return Rgb(0.12f, 0.10f, 0.10f); });
    canvas.paint(canvas.clip(s.towerX - 13, top - 10, s.towerX + 13, top - 3),
                 [&](float x, float y) {
                     float rail = std::fabs(y - (top - 9)) - 0.6f;
                     // Posts one pixel wide repeat every 4 pixels. Adding 13 keeps the argument of
                     // fmod positive along the railing; a negative one would give negative
                     // remainders and break the pattern.
                     float posts = std::max(std::fabs(std::fmod(x - s.towerX + 13, 4.0f) - 2) - 0.5f, std::fabs(y - (top - 6)) - 3);
                     return std::max(std::min(rail, posts), std::fabs(x - s.towerX) - 12.5f);
                 },
                 [&](float, float) { return Rgb(0.10f, 0.09f, 0.09f); });
    // Glowing lantern room with dark mullions.
    canvas.paint(canvas.clip(s.towerX - 7, top - 19, s.towerX + 7, top - 2),
                 [&](float x, float y) { return sdf::roundRect(x, y, s.towerX - 6.5f, top - 18, s.towerX + 6.5f, top - 3, 0.5f); },
                 [&](float x, float) {
                     // Panes repeat every 4.3 pixels, about three across the 13-pixel room. Points
                     // within 0.45 of a pane border are dark, so inner bars are 0.9 pixels wide.
                     float mullion = std::fabs(std::fmod(x - s.towerX + 6.5f, 4.3f) - 2.15f);
                     return mullion > 1.7f ? Rgb(0.25f, 0.18f, 0.10f) : Rgb(1.0f, 0.96f, 0.75f);
                 });
    // Red cupola and finial.
    canvas.paint(canvas.clip(s.towerX - 9, top - 30, s.towerX + 9, top - 17),
                 [&](float x, float y) {
                     float dome = sdf::ellipse(x, y, s.towerX, top - 18, 8.5f, 9);
                     // Cuts the ellipse just below its centre and keeps the upper half as the
                     // dome.
                     return std::max(dome, y - (top - 17.5f));
                 },
                 [&](float x, float) {
                     float u = (x - s.towerX) / 8.5f;
                     return clampRgb(Rgb(0.62f, 0.10f, 0.08f) * (0.75f - 0.45f * u) + Rgb(0.3f, 0.1f, 0.0f) * clamp01(-u));
                 });
    canvas.paint(canvas.clip(s.towerX - 2, top - 32, s.towerX + 2, top - 26),
                 [&](float x, float y) { return sdf::circle(x, y, s.towerX, top - 28.5f, 1.6f); },
                 [&](float, float) { return Rgb(0.15f, 0.12f, 0.10f); });
}

// Has to be painted before the tower, which then covers the roof's right corner, 11 pixels left of
// the tower's axis. The base sits 2 pixels below the tower's, to sink the walls into the turf.
void paintCottage(Canvas& canvas, const Scene& s)
{
    const float x0 = s.towerX - 44, x1 = s.towerX - 14, base = s.towerBase + 2;
    canvas.paint(canvas.clip(x0, base - 16, x1, base),
                 [&](float x, float y) { return std::max({x0 - x, x - x1, base - 15 - y, y - base}); },
                 [&](float x, float y) {
                     float sun = clamp01((x1 - x) / (x1 - x0));
                     Rgb c = Rgb(0.93f, 0.90f, 0.84f) * (0.55f + 0.5f * sun) * Rgb(1.0f, 0.85f, 0.7f);
                     bool window = std::fabs(x - (x0 + 9)) < 2.5f && std::fabs(y - (base - 8)) < 3;
                     return window ? Rgb(1.0f, 0.82f, 0.40f) : c;
                 });
    // The eaves start one pixel below the wall tops, so no gap opens between wall and roof.
    std::vector<std::pair<float, float>> roof = {{x0 - 3, base - 14}, {(x0 + x1) / 2, base - 25}, {x1 + 3, base - 14}};
    canvas.paint(canvas.clip(x0 - 4, base - 26, x1 + 4, base - 13), [&](float x, float y) { return sdf::polygon(x, y, roof); },
                 [&](float x, float) { return x < (x0 + x1) / 2 ? Rgb(0.62f, 0.20f, 0.12f) : Rgb(0.40f, 0.12f, 0.10f); });
}

// Adds the lamp's glow and two beams over what is already painted. inside holds the picture's
// coverage per pixel, row by row, and keeps the light off the white ground.
void paintBeams(Canvas& canvas, const Scene& s, const std::vector<float>& inside)
{
    const float lx = s.towerX, ly = s.towerTop - 10;
    // Since y grows downwards, both angles tilt the beams slightly up, one to the left and one to
    // the right.
    const float dirs[2] = {kPi + 0.10f, -0.12f};
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float a = inside[static_cast<size_t>(y) * canvas.width() + x];
            if (a <= 0)
                continue;
            float dx = x + 0.5f - lx, dy = y + 0.5f - ly;
            float d = std::sqrt(dx * dx + dy * dy) + 1e-3f;
            float light = 0.9f * std::exp(-d / 9.0f) + 0.35f * std::exp(-d / 30.0f);
            for (float dir : dirs) {
                // Splits the offset from the lamp into distance from the beam's axis and distance
                // along it. Requiring along > 0 stops a beam from also shining backwards; its
                // width grows from 2 to 12 over 100 pixels.
                float across = std::fabs(-std::sin(dir) * dx + std::cos(dir) * dy);
                float along = std::cos(dir) * dx + std::sin(dir) * dy;
                if (along > 0)
                    light += 0.75f * std::exp(-across / (2.0f + along * 0.10f)) * std::exp(-along / 170.0f);
            }
            canvas.at(x, y) = screen(canvas.at(x, y), Rgb(1.0f, 0.92f, 0.65f) * (clamp01(light) * a));
        }
}

void paintBirds(Canvas& canvas, Random& rng)
{
    for (int i = 0; i < 4; ++i) {
        // Three draws per bird in a fixed order, so a seed gives the same flock; an extra draw
        // here would move the birds that follow.
        float bx = rng.range(90, 200), by = rng.range(80, 150), w = rng.range(4, 7);
        auto wing = [&](float x, float y) {
            float left = sdf::segment(x, y, bx - w, by - w * 0.45f, bx, by);
            float right = sdf::segment(x, y, bx, by, bx + w, by - w * 0.5f);
            // The nearer of two strokes that meet at the body, with 0.55 taken off to make them
            // 1.1 pixels thick.
            return std::min(left, right) - 0.55f;
        };
        canvas.paint(canvas.clip(bx - w - 2, by - w, bx + w + 2, by + 2), wing, [](float, float) { return Rgb(0.12f, 0.11f, 0.16f); });
    }
}

// Negative inside the picture. Both the coverage mask and the frame's opening come from it, so
// they share one outline.
float pictureDistance(const Scene& s, float x, float y)
{
    return sdf::roundRect(x, y, s.left, s.top, s.right, s.bottom, s.radius);
}

void paintFrame(Canvas& canvas, const Scene& s)
{
    const float band = 7;
    auto outer = [&](float x, float y) {
        // Growing the radius along with the sides keeps the band 7 pixels wide around the corners.
        return sdf::roundRect(x, y, s.left - band, s.top - band, s.right + band, s.bottom + band, s.radius + band);
    };
    // Sampling at x - 3, y - 5 moves the shadow right and down; adding 2 makes its shape smaller
    // than the frame.
    canvas.shadow(canvas.bounds(), [&](float x, float y) { return outer(x - 3, y - 5) + 2; }, 5, 0.35f);
    // Cuts the picture out of the outer shape, but lets the band reach half a pixel into it,
    // covering the soft edge that would show as a pale seam.
    canvas.paint(canvas.bounds(), [&](float x, float y) { return std::max(outer(x, y), -pictureDistance(s, x, y) - 0.5f); },
                 [&](float x, float y) {
                     // Bevel: the profile rises then falls across the band; the gradient of the outline
                     // distance gives the direction each side of the band faces.
                     float d = outer(x, y);
                     float gx = outer(x + 0.5f, y) - outer(x - 0.5f, y), gy = outer(x, y + 0.5f) - outer(x, y - 0.5f);
                     float t = clamp01(-d / band);
                     float facing = (gx * -0.6f + gy * -0.8f);
                     // Runs from 1 at the outer edge through 0 at mid-band to -1 at the inner
                     // edge. With light from the upper left, the top bar gets a facing of 0.8, so
                     // its shade falls from 1.29 outside to 0.41 inside.
                     float slope = std::cos(t * kPi);
                     float shade = 0.85f + 0.55f * slope * facing;
                     Rgb gold = mix(Rgb(0.55f, 0.38f, 0.14f), Rgb(0.90f, 0.74f, 0.38f), clamp01(shade - 0.4f));
                     return clampRgb(gold * shade);
                 });
}

} // namespace

// Scene positions are fixed pixels, and width and height move just the right and bottom edges.
// Pixels are composed first, then objects, light, grain and vignette; the frame comes last, so it
// stays unaffected by those and hides the picture's rim.
Canvas paintLighthouse(int width, int height, uint32_t seed)
{
    Canvas canvas(width, height, Rgb(1, 1, 1));
    Noise n(seed);
    Random rng(seed + 1);
    Scene s{20, 20, width - 20.0f, height - 22.0f, 42, 300, 118, 296, 264, 0, 0};
    // The base lies 4 pixels below the cliff's edge, so the tower stands in the turf. This must
    // precede the painters that read the tower's position.
    s.towerBase = cliffTop(s.towerX, n) + 4;
    s.towerTop = s.towerBase - 118;

    std::vector<float> inside(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Coverage from the distance at the pixel's centre: 1 from half a pixel inside, 0.5 on
            // the outline, 0 from half a pixel outside.
            float a = clamp01(0.5f - pictureDistance(s, px, py));
            inside[static_cast<size_t>(y) * width + x] = a;
            if (a <= 0)
                continue;
            Rgb c;
            float top = cliffTop(px, n);
            if (py < s.horizon - islandHeight(px, n))
                c = paintSky(s, px, py, n);
            else if (py < s.horizon)
                c = Rgb(0.22f, 0.20f, 0.32f) * (1 + 0.15f * n.fbm(px / 5, py / 5, 2));
            else
                c = paintSea(s, px, py, n);
            if (py > top && py < waterline(px, n)) {
                // Blends the first pixel below the edge, so the skyline isn't jagged.
                float edge = clamp01(py - top);
                c = mix(c, paintCliff(px, py, top, n), edge);
            }
            // Surf where the cliff meets the sea.
            float surf = std::exp(-std::fabs(py - waterline(px, n)) / 2.5f) * smoothstep(150, 175, px);
            c = mix(c, Rgb(0.95f, 0.88f, 0.82f), clamp01(surf * (0.6f + 0.6f * n.fbm(px / 4, py / 3, 2))));
            canvas.blend(x, y, c, a);
        }
    paintCottage(canvas, s);
    canvas.paint(canvas.clip(s.towerX - 14, s.towerTop, s.towerX + 14, s.towerBase),
                 [&](float x, float y) { return towerDistance(s, x, y); }, [&](float x, float y) { return towerColour(s, x, y); });
    paintLanternHouse(canvas, s);
    paintBirds(canvas, rng);
    paintBeams(canvas, s, inside);

    std::vector<float> mask = inside;
    addGrain(canvas, 0.010f, seed + 3, &mask);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Vignette inside the picture only, so the white ground stays pure.
            float a = inside[static_cast<size_t>(y) * width + x];
            float dx = (x - width / 2.0f) / (width / 2.0f), dy = (y - height / 2.0f) / (height / 2.0f);
            // A corner has dx and dy near 1, so it darkens by 0.25 * 1.44 to about 64 percent; the
            // middle of a side keeps 91.
            canvas.at(x, y) *= 1 - a * 0.25f * std::pow(dx * dx * 0.6f + dy * dy * 0.6f, 2.0f);
        }
    paintFrame(canvas, s);
    return canvas;
}
