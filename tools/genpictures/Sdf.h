// Signed distance functions (negative inside) for the shapes the painters combine.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sdf {

inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float circle(float px, float py, float cx, float cy, float r) { return length(px - cx, py - cy) - r; }

// Approximate distance to an axis-aligned ellipse; exact enough for one-pixel anti-aliasing.
inline float ellipse(float px, float py, float cx, float cy, float rx, float ry)
{
    float dx = (px - cx) / rx, dy = (py - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    if (k < 1e-6f)
        return -std::min(rx, ry);
    float gx = dx / rx, gy = dy / ry;
    return (k - 1) * k / std::sqrt(gx * gx + gy * gy);
}

inline float roundRect(float px, float py, float x0, float y0, float x1, float y1, float radius)
{
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float outside = length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Unsigned distance to a segment; t receives the position along it (0..1).
inline float segment(float px, float py, float ax, float ay, float bx, float by, float* t = nullptr)
{
    float vx = bx - ax, vy = by - ay;
    float len2 = vx * vx + vy * vy;
    float h = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    if (t)
        *t = h;
    return length(px - ax - vx * h, py - ay - vy * h);
}

// Exact distance to a closed polygon, sign from the even-odd rule.
inline float polygon(float px, float py, const std::vector<std::pair<float, float>>& v)
{
    float d = 1e30f;
    bool in = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segment(px, py, v[j].first, v[j].second, v[i].first, v[i].second));
        bool crosses = (v[i].second > py) != (v[j].second > py);
        if (crosses) {
            float xCross = v[j].first + (py - v[j].second) * (v[i].first - v[j].first) / (v[i].second - v[j].second);
            if (px < xCross)
                in = !in;
        }
    }
    return in ? -d : d;
}

} // namespace sdf
