// Button faces and knob. White is the transparency key of these pictures, so edge pixels either stay pure
// white (hardly covered) or are kept visibly off white; nothing of the figure may turn into the key.
#include "ButtonFacePainter.h"

#include "Sdf.h"

#include <cmath>

namespace {

constexpr float kMinCover = 0.08f;

// Paints a figure over the white ground; light fringes never become the white key.
template <class Dist, class Shade>
void paintKeyed(Canvas& canvas, Dist dist, Shade shade)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float cover = clamp01(0.5f - dist(x + 0.5f, y + 0.5f));
            if (cover < kMinCover)
                continue;
            Rgb c = mix(Rgb(1, 1, 1), shade(x + 0.5f, y + 0.5f), cover);
            if (c.r > 0.985f && c.g > 0.985f && c.b > 0.985f)
                c = Rgb(0.97f, 0.97f, 0.97f);
            canvas.at(x, y) = c;
        }
}

struct FaceTones {
    Rgb top, bottom, border, glow;
};

} // namespace

Canvas paintButtonFace(int width, int height, bool light)
{
    const FaceTones tones = light ? FaceTones{Rgb(0.82f, 0.95f, 0.45f), Rgb(0.50f, 0.76f, 0.12f), Rgb(0.33f, 0.52f, 0.06f),
                                              Rgb(0.93f, 1.0f, 0.62f)}
                                  : FaceTones{Rgb(0.36f, 0.76f, 0.30f), Rgb(0.04f, 0.42f, 0.10f), Rgb(0.02f, 0.25f, 0.05f),
                                              Rgb(0.45f, 0.90f, 0.45f)};
    Canvas canvas(width, height, Rgb(1, 1, 1));
    const float x0 = 0.5f, y0 = 0.5f, x1 = width - 0.5f, y1 = height - 0.5f, radius = 8;
    auto outline = [&](float x, float y) { return sdf::roundRect(x, y, x0, y0, x1, y1, radius); };
    paintKeyed(canvas, outline, [&](float x, float y) {
        float t = (y - y0) / (y1 - y0);
        Rgb c = mix(tones.top, tones.bottom, smoothstep(0.0f, 1.0f, t));
        // Light gathering in the lower half, as in a glass bead.
        float gx = (x - width / 2.0f) / (width * 0.42f), gy = (y - (y1 - 3)) / (height * 0.45f);
        c = mix(c, tones.glow, 0.55f * clamp01(1 - gx * gx - gy * gy));
        // Gloss: a soft-edged band over the upper half.
        float gloss = sdf::roundRect(x, y, x0 + 3, y0 + 2, x1 - 3, y0 + height * 0.48f, radius - 3);
        float g = clamp01(0.5f - gloss / 1.2f) * mixf(0.75f, 0.15f, clamp01((y - y0 - 2) / (height * 0.46f)));
        c = mix(c, Rgb(1, 1, 1), g);
        float edge = outline(x, y);
        c = mix(c, tones.border, smoothstep(-2.0f, -0.6f, edge));
        return clampRgb(c);
    });
    return canvas;
}

Canvas paintKnob(int width, int height)
{
    Canvas canvas(width, height, Rgb(1, 1, 1));
    const float cx = width / 2.0f, cy = height / 2.0f, r = std::min(width, height) / 2.0f - 4;
    const float inner = r * 0.84f;
    paintKeyed(canvas, [&](float x, float y) { return sdf::circle(x, y, cx, cy, r); }, [&](float x, float y) {
        float dx = (x - cx), dy = (y - cy);
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > inner) {
            // Bezel ring: a metallic-looking green torus lit from the upper left.
            float t = (d - inner) / (r - inner);
            float facing = (-dx * 0.6f - dy * 0.8f) / (d + 1e-3f);
            float slope = std::cos(t * kPi);
            Rgb c = Rgb(0.10f, 0.45f, 0.12f) * (0.75f + 0.55f * slope * facing);
            return clampRgb(mix(c, Rgb(0.02f, 0.22f, 0.04f), smoothstep(0.6f, 1.0f, t)));
        }
        // Dome: sphere normal with a flattened height for a lens-like cap.
        float nx = dx / inner, ny = dy / inner;
        float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny)) * 1.4f;
        float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        float diffuse = clamp01((-0.45f * nx - 0.55f * ny + 0.7f * nz) / len);
        Rgb c = mix(Rgb(0.02f, 0.38f, 0.08f), Rgb(0.30f, 0.82f, 0.28f), diffuse);
        // Inner glow at the bottom and a sharp window highlight at the top left.
        float glow = clamp01(1 - std::pow((nx) / 0.7f, 2.0f) - std::pow((ny - 0.62f) / 0.32f, 2.0f));
        c = mix(c, Rgb(0.55f, 0.98f, 0.50f), 0.6f * glow);
        float hl = sdf::ellipse(x, y, cx - inner * 0.12f, cy - inner * 0.5f, inner * 0.62f, inner * 0.36f);
        float shine = clamp01(0.5f - hl / 2.0f) * mixf(0.85f, 0.1f, clamp01((y - (cy - inner * 0.86f)) / (inner * 0.72f)));
        c = mix(c, Rgb(1, 1, 1), shine);
        float edgeShade = smoothstep(inner - 3, inner, d);
        return clampRgb(mix(c, Rgb(0.02f, 0.25f, 0.05f), 0.7f * edgeShade));
    });
    return canvas;
}
