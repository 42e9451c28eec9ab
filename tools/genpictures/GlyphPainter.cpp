// Glyphs are drawn with hard pixel edges: the olive key must stay exact, so nothing is blended into it.
// The second frame follows the classic disabled look: a white copy one pixel right/down under a grey one.
#include "GlyphPainter.h"

#include "Sdf.h"

#include <cmath>

namespace {

using Mask = std::vector<bool>;

// Pixels of a frame that belong to the figure (anything that is not the key).
Mask figureMask(const IndexedImage& img, int frameX, int size, int key)
{
    Mask m(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            m[static_cast<size_t>(y) * size + x] = img.at(frameX + x, y) != key;
    return m;
}

void stampEmboss(IndexedImage& img, const Mask& m, int frameX, int size)
{
    const int white = img.palette.exact(255, 255, 255), grey = img.palette.exact(128, 128, 128);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (m[static_cast<size_t>(y) * size + x] && x + 1 < size && y + 1 < size)
                img.at(frameX + x + 1, y + 1) = static_cast<uint8_t>(white);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (m[static_cast<size_t>(y) * size + x])
                img.at(frameX + x, y) = static_cast<uint8_t>(grey);
}

bool inFigure(const Mask& m, int size, int x, int y)
{
    return x >= 0 && y >= 0 && x < size && y < size && m[static_cast<size_t>(y) * size + x];
}

float checkDistance(float x, float y)
{
    return std::min(sdf::segment(x, y, 3.6f, 9.6f, 7.2f, 13.2f), sdf::segment(x, y, 7.2f, 13.2f, 14.6f, 4.4f)) - 1.75f;
}

} // namespace

IndexedImage paintCheckGlyph()
{
    const int size = 18;
    Palette pal = Palette::system256();
    const int olive = pal.exact(128, 128, 0);
    IndexedImage img(2 * size, size, pal, static_cast<uint8_t>(olive));
    const Rgb light(0.55f, 1.0f, 0.45f), body(0.05f, 0.72f, 0.12f), dark(0.0f, 0.38f, 0.05f);
    Mask m(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            m[static_cast<size_t>(y) * size + x] = checkDistance(x + 0.5f, y + 0.5f) < 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!inFigure(m, size, x, y))
                continue;
            // Upper-left edges catch the light, lower-right edges fall into shade.
            bool litEdge = !inFigure(m, size, x, y - 1) || !inFigure(m, size, x - 1, y);
            bool darkEdge = !inFigure(m, size, x, y + 1) || !inFigure(m, size, x + 1, y);
            Rgb c = darkEdge ? dark : (litEdge ? light : body);
            img.at(x, y) = static_cast<uint8_t>(pal.nearest(c, {olive}));
        }
    stampEmboss(img, m, size, size);
    return img;
}

namespace {

struct BrushColours {
    int yellow, gold, black, brown, maroon, tan, silver, grey, white;
};

void paintPatch(IndexedImage& img, const BrushColours& c)
{
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            float d = sdf::ellipse(x + 0.5f, y + 0.5f, 8.0f, 14.5f, 7.2f, 4.6f);
            if (d >= 0)
                continue;
            bool rim = d > -1.0f;
            bool dot = ((x + 2 * y) % 4 == 0) && (y % 2 == 0);
            img.at(x, y) = static_cast<uint8_t>(rim ? c.gold : (dot ? c.gold : c.yellow));
        }
}

// Half width of the brush at a position along its axis (0 handle end .. 1 bristle tip).
float brushHalfWidth(float along)
{
    if (along < 0.48f)
        return 1.2f;
    if (along < 0.64f)
        return 1.9f;
    return 2.2f - 1.7f * smoothstep(0.7f, 1.0f, along);
}

void paintBrush(IndexedImage& img, const BrushColours& c)
{
    // Axis from the handle end (top right) to the bristle tip (bottom left).
    const float ax = 18.6f, ay = 0.8f, bx = 5.6f, by = 14.0f;
    const float len = std::hypot(bx - ax, by - ay);
    const float ux = (bx - ax) / len, uy = (by - ay) / len;
    std::vector<bool> brush(400, false);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            float px = x + 0.5f - ax, py = y + 0.5f - ay;
            float along = (px * ux + py * uy) / len;
            float across = px * -uy + py * ux; // positive towards the lower right (shade side)
            if (along < 0 || along > 1 || std::fabs(across) > brushHalfWidth(along))
                continue;
            int colour;
            if (along < 0.48f)
                colour = across < -0.3f ? c.tan : (across > 0.5f ? c.maroon : c.brown);
            else if (along < 0.64f)
                colour = across > 0.7f ? c.grey : c.silver;
            else
                colour = along > 0.86f ? c.yellow : (across > 0.6f ? c.black : c.maroon);
            img.at(x, y) = static_cast<uint8_t>(colour);
            brush[static_cast<size_t>(y) * 20 + x] = true;
        }
    // A black outline keeps the brush readable over the yellow patch.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            if (brush[static_cast<size_t>(y) * 20 + x])
                continue;
            bool touches = false;
            for (int k = 0; k < 4; ++k) {
                int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                touches |= nx >= 0 && ny >= 0 && nx < 20 && ny < 20 && brush[static_cast<size_t>(ny) * 20 + nx];
            }
            if (touches)
                img.at(x, y) = static_cast<uint8_t>(c.black);
        }
}

} // namespace

IndexedImage paintBrushGlyph()
{
    const int size = 20;
    Palette pal = Palette::glyph16();
    const int olive = pal.exact(128, 128, 0);
    IndexedImage img(2 * size, size, pal, static_cast<uint8_t>(olive));
    BrushColours c{pal.exact(255, 255, 0),     pal.exact(204, 153, 0), pal.exact(0, 0, 0),
                   pal.exact(153, 102, 51),    pal.exact(128, 0, 0),   pal.exact(240, 210, 150),
                   pal.exact(192, 192, 192),   pal.exact(128, 128, 128), pal.exact(255, 255, 255)};
    paintPatch(img, c);
    paintBrush(img, c);
    // Disabled frame: only the outline of the figure (and the brush's dark bristles) survives.
    Mask figure = figureMask(img, 0, size, olive);
    Mask outline(figure.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!inFigure(figure, size, x, y))
                continue;
            bool border = !inFigure(figure, size, x - 1, y) || !inFigure(figure, size, x + 1, y) ||
                          !inFigure(figure, size, x, y - 1) || !inFigure(figure, size, x, y + 1);
            int v = img.at(x, y);
            outline[static_cast<size_t>(y) * size + x] = border || v == c.black;
        }
    stampEmboss(img, outline, size, size);
    return img;
}
