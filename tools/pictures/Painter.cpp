/*
 * Rasterises shapes onto a canvas of float colours and converts it to 8 bits a channel at the end.
 * `shape` turns a signed distance into coverage and `polygon` counts samples inside an outline;
 * both pass the result to `blend`, which lays it over what is already there, so later calls cover
 * earlier ones. The functions in `sdf` supply distances for `shape`. Rounding happens only in
 * `image`, so stacked layers do not add up 8-bit errors.
 */
#include "tools/pictures/Painter.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace talon::pictures {

// Clamping `t` lets a gradient run past its end: beyond 1 the colour stays at `b`.
Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Painter::Painter(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba{0, 0, 0, 0}) {}

// Source-over compositing for straight alpha. White at half coverage over opaque black gives a =
// 0.5, out = 1 and r = 0.5. Callers must keep x and y on the canvas, as the index is not checked.
void Painter::blend(int x, int y, Rgba c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Also keeps `out` above zero for the divisions below.
    if (a <= 0) return;
    Rgba& d = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    const float out = a + d.a * (1 - a);
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Painter::shape(const std::function<float(glm::vec2)>& distance, const std::function<Rgba(glm::vec2)>& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Distance is taken at the pixel's centre: 0 gives half coverage, -0.5 or less gives
            // full and 0.5 or more gives none.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0) blend(x, y, paint(p), coverage);
        }
}

void Painter::shape(const std::function<float(glm::vec2)>& distance, Rgba colour) {
    shape(distance, [colour](glm::vec2) { return colour; });
}

void Painter::polygon(const std::vector<glm::vec2>& points, Rgba colour) {
    const auto inside = [&](glm::vec2 p) {
        bool in = false;
        // Even-odd test: each edge crossed to the right of the point flips `in`. `j` starts at the
        // last point, which closes the outline. A horizontal edge fails the first comparison, so
        // the division never meets b.y == a.y.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[i], b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Clipping the outline's box to the canvas keeps `blend` in range. With no points the box
    // stays inverted and nothing is drawn.
    for (int y = std::max(0, static_cast<int>(minY)); y < std::min(height_, static_cast<int>(maxY) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(minX)); x < std::min(width_, static_cast<int>(maxX) + 1); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside({static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4});
            // 8 of the 16 samples inside give a coverage of 0.5.
            if (hits) blend(x, y, colour, static_cast<float>(hits) / 16);
        }
}

Image Painter::image() const {
    Image out;
    out.width = width_;
    out.height = height_;
    out.rgba.reserve(pixels_.size() * 4);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Rgba& p : pixels_) {
        out.rgba.push_back(byte(p.r));
        out.rgba.push_back(byte(p.g));
        out.rgba.push_back(byte(p.b));
        out.rgba.push_back(byte(p.a));
    }
    return out;
}

namespace sdf {

float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    // `q` is measured from the corner of a box shrunk by `radius`. With half size 10, radius 2 and
    // a point 12 to the right of the centre, q = (4, -8) and the result is 4 + 0 - 2 = 2.
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 pa = p - a, ba = b - a;
    // `h` is the nearest point along the segment; clamping it makes the ends round. `a` and `b`
    // must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width / 2;
}

// `radius` runs along the middle of the stroke: radius 44 and width 4 cover 42 to 46.
float ring(glm::vec2 p, glm::vec2 centre, float radius, float width) { return std::abs(glm::length(p - centre) - radius) - width / 2; }

}  // namespace sdf

}  // namespace talon::pictures
