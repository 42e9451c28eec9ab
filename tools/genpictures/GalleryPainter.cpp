// Painting the gallery's pictures from signed distances: colour and coverage are worked out
// separately so the alpha edges stay anti-aliased without a background mixed into the colour.
#include "GalleryPainter.h"

#include "Sdf.h"

#include <cmath>

namespace {

// Alpha starts at zero, so the black has no weight in over() and the first colour painted on a
// pixel is stored unchanged.
RgbaPicture blank(int w, int h) { return {Canvas(w, h, Rgb(0, 0, 0)), std::vector<float>(static_cast<size_t>(w) * h, 0.0f)}; }

// Puts colour c with coverage a over what the picture holds there (straight alpha, source over).
void over(RgbaPicture& p, int x, int y, Rgb c, float a)
{
    // Besides saving work, this keeps outA above zero for the division below.
    if (a <= 0)
        return;
    float& da = p.alpha[static_cast<size_t>(y) * p.color.width() + x];
    const float outA = a + da * (1 - a);
    Rgb& dc = p.color.at(x, y);
    // Each colour is weighted by its share of the resulting alpha, then divided by outA because
    // the stored colour is straight. Painting 0.5 over an alpha of 0.5 gives 0.75, two thirds new
    // colour and one third old. `da` may change only after this line, which needs the previous
    // alpha.
    dc = (c * a + dc * (da * (1 - a))) * (1 / outA);
    da = outA;
}

// Distances are negative inside a shape. The edge itself gives 0.5, half a pixel inside gives 1
// and half a pixel outside gives 0, so the ramp is one pixel wide.
float coverage(float dist) { return clamp01(0.5f - dist); }

Rgb hueColor(float h)
{
    // A clamped triangle wave, shifted for each channel. Hue 0 gives 1, 0 and 0, which is red; at
    // a third, the green term wraps from 6 to 0 and peaks instead.
    auto ch = [h](float offset) { return clamp01(std::fabs(std::fmod(h * 6 + offset, 6.0f) - 3) - 1); };
    return {ch(0), ch(4), ch(2)};
}

} // namespace

RgbaPicture paintSliceFrame()
{
    const int w = 64, h = 24;
    RgbaPicture p = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances are sampled at the pixel's centre, hence the half.
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = sdf::roundRect(px, py, 0, 0, w, h, 7);
            // Inset by 2 with a radius smaller by 2, so both corner arcs share a centre and the
            // rim keeps an even width around them.
            const float inner = sdf::roundRect(px, py, 2, 2, w - 2, h - 2, 5);
            // A dark rim, then a face lit from above: the rows decide, never the columns.
            const float t = py / h;
            const Rgb face = mix(Rgb::bytes(110, 160, 220), Rgb::bytes(40, 80, 150), t);
            const Rgb rim = Rgb::bytes(20, 40, 80);
            over(p, x, y, rim, coverage(outer));
            // Over the opaque rim the alpha stays 1; the 0.92 only lets a little of the rim colour
            // through.
            over(p, x, y, face, coverage(inner) * 0.92f);
            if (y == 3 && inner < -1)
                over(p, x, y, Rgb(1, 1, 1), 0.45f);
        }
    return p;
}

RgbaPicture paintGlassPill()
{
    const int w = 120, h = 40;
    RgbaPicture p = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The shape is 38 pixels high with radius 19, so the ends are full half circles. The
            // one-pixel inset leaves room for the soft edge.
            const float pill = sdf::roundRect(px, py, 1, 1, w - 1, h - 1, 19);
            const float body = coverage(pill);
            if (body <= 0)
                continue;
            over(p, x, y, Rgb::bytes(230, 240, 255), body * mixf(0.55f, 0.25f, py / h));
            const float shine = sdf::roundRect(px, py, 10, 4, w - 10, h / 2.0f, 9);
            over(p, x, y, Rgb(1, 1, 1), coverage(shine) * 0.45f);
            // A white outline on the inner side of the edge: full strength down to half a pixel
            // inside, gone at 1.5 pixels. Multiplying by `body` stops it from spilling outside the
            // pill.
            over(p, x, y, Rgb::bytes(255, 255, 255), body * clamp01(1.5f + pill) * 0.8f);
        }
    return p;
}

RgbaPicture paintDisc(int size, float hue)
{
    RgbaPicture p = blank(size, size);
    const float r = size / 2.0f;
    const Rgb base = hueColor(hue);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = sdf::circle(px, py, r, r, r);
            const float cover = coverage(d);
            if (cover <= 0)
                continue;
            // Lit from the top left: a soft highlight and a darker rim.
            const float light = clamp01(1 - sdf::length(px - r * 0.65f, py - r * 0.6f) / (r * 1.4f));
            // `light` is 1 at the highlight's centre and reaches 0 at 1.4 radii from it. For size
            // 40 the centre is at (13, 12) and the fade is 28 pixels long.
            const Rgb shade = mix(base * 0.45f, screen(base, Rgb(0.6f, 0.6f, 0.6f)), light);
            over(p, x, y, shade, cover);
        }
    return p;
}

RgbaPicture paintEmblem()
{
    const int s = 48;
    RgbaPicture p = blank(s, s);
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y grows downwards, and turns 36 degrees per step. Alternating the
        // radii 21 and 9 makes five points, the first at (24, 4).
        const float a = -kPi / 2 + i * kPi / 5;
        const float rad = i % 2 ? 9.0f : 21.0f;
        star.emplace_back(24 + rad * std::cos(a), 25 + rad * std::sin(a));
    }
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Sampling 2 pixels up and left moves the shadow 2 pixels right and down. It is laid
            // before the star, which then covers it.
            const float shadow = sdf::polygon(px - 2, py - 2, star);
            over(p, x, y, Rgb(0, 0, 0), smoothstep(3, -2, shadow) * 0.35f);
            const float body = sdf::polygon(px, py, star);
            const Rgb gold = mix(Rgb::bytes(255, 220, 90), Rgb::bytes(210, 120, 20), py / s);
            over(p, x, y, gold, coverage(body));
        }
    return p;
}

Canvas paintKeyedLeaf()
{
    const int w = 48, h = 32;
    // Pixels outside the leaf are never written again, so they keep the exact key colour.
    Canvas c(w, h, Rgb::bytes(255, 0, 255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (sdf::ellipse(px, py, 24, 16, 20, 11) >= 0)
                continue;
            // The vein follows a line through the centre that drops 1 pixel for every 10 across,
            // 0.8 pixels to either side measured vertically.
            const bool vein = std::fabs(py - 16 - (px - 24) * 0.1f) < 0.8f;
            c.at(x, y) = vein ? Rgb::bytes(230, 250, 200) : mix(Rgb::bytes(60, 150, 60), Rgb::bytes(30, 100, 40), px / w);
        }
    return c;
}
