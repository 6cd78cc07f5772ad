/*
 * Builds flat-shaded, coloured triangle lists out of simple shapes. Each shape works in local
 * coordinates and ends in triangle, which applies the current transform, takes the normal from the
 * winding and varies the colour. The transform and jitter therefore have to be set before the
 * shape they are meant for. The random seed runs on from face to face, so reordering calls changes
 * the shades of a jittered model.
 */
#include "tools/models/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace talon::models {

// Alpha is kept. Clamping holds brightened channels in range: 0.95 at factor 1.08 gives 1, not
// 1.026.
Colour shade(Colour c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f), std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

Colour mixColour(Colour a, Colour b, float t) { return a + (b - a) * t; }

glm::quat euler(float xDegrees, float yDegrees, float zDegrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(xDegrees), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(yDegrees), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(zDegrees), glm::vec3(0, 0, 1));
    // The rightmost turn acts first: z, then x, then y, about fixed axes.
    return qy * qx * qz;
}

glm::mat4 trs(glm::vec3 translation, glm::quat rotation, glm::vec3 scale) {
    return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

Colour MeshBuilder::varied(Colour c) {
    if (jitter_ <= 0) return c;
    // An xorshift step, so the same calls repeat the same shades; the seed must not be zero, which
    // would stay zero. With jitter 0.1 the factor runs from 0.9 (remainder 0) to 1.1 (remainder
    // 999).
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    const float u = static_cast<float>(seed_ % 1000u) / 999.0f;  // 0..1
    return shade(c, 1.0f + jitter_ * (2.0f * u - 1.0f));
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour) {
    const glm::vec3 pa = glm::vec3(transform_ * glm::vec4(a, 1));
    const glm::vec3 pb = glm::vec3(transform_ * glm::vec4(b, 1));
    const glm::vec3 pc = glm::vec3(transform_ * glm::vec4(c, 1));
    // Taken from the transformed corners, so it is right under uneven scaling too; it points to
    // the side from which a, b, c run counter-clockwise.
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    const float length = glm::length(n);
    // The negated test also rejects NaN, and leaving here draws no random number.
    if (!(length > 1e-12f)) return;  // degenerate: nothing to see
    n /= length;
    const Colour shaded = varied(colour);
    vertices_.push_back({pa, n, shaded});
    vertices_.push_back({pb, n, shaded});
    vertices_.push_back({pc, n, shaded});
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Colour colour) {
    const std::uint32_t seed = seed_;
    triangle(a, b, c, colour);
    // Equal colours also let writeGlb merge the two corners the halves share.
    seed_ = seed;  // both halves of a quad share one shade
    triangle(a, c, d, colour);
}

void MeshBuilder::box(glm::vec3 centre, glm::vec3 half, Colour colour) {
    taperedBox(centre - glm::vec3(0, half.y, 0), {half.x, half.z}, {half.x, half.z}, 2 * half.y, colour);
}

// `base` is the centre of the bottom face. A zero topHalf gives a pyramid, as triangle drops the
// collapsed faces.
void MeshBuilder::taperedBox(glm::vec3 base, glm::vec2 bottomHalf, glm::vec2 topHalf, float height, Colour colour) {
    const auto corner = [&](int i, bool top) {
        const glm::vec2 h = top ? topHalf : bottomHalf;
        const float sx = (i == 1 || i == 2) ? 1.0f : -1.0f;
        const float sz = (i >= 2) ? 1.0f : -1.0f;
        return base + glm::vec3(sx * h.x, top ? height : 0.0f, sz * h.y);
    };
    // Corners 0..3 go (-,-), (+,-), (+,+), (-,+): counter-clockwise seen from below.
    quad(corner(0, true), corner(3, true), corner(2, true), corner(1, true), shade(colour, 1.08f));
    quad(corner(0, false), corner(1, false), corner(2, false), corner(3, false), shade(colour, 0.8f));
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        quad(corner(i, false), corner(i, true), corner(j, true), corner(j, false), colour);
    }
}

void MeshBuilder::ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, Colour colour,
                            const std::function<Colour(glm::vec3)>& colourAt) {
    const auto point = [&](int i, int j) {
        const float lat = glm::pi<float>() * (0.5f - static_cast<float>(i) / static_cast<float>(stacks));
        const float lon = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
        return glm::vec3(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const glm::vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // The direction is taken on the unit sphere, before the radii stretch it, so its y
            // does not depend on the proportions.
            const Colour col = colourAt ? colourAt(glm::normalize(a + b + c + d)) : colour;
            const auto at = [&](glm::vec3 p) { return centre + p * radii; };
            // In the first and last rows two corners meet at a pole, so one triangle is enough; a
            // quad could leave a sliver, as the cosine of a rounded pi/2 is not quite zero. 6
            // slices and 4 stacks give 6 + 24 + 6 = 36 triangles.
            if (i == 0)
                triangle(at(a), at(b), at(c), col);
            else if (i == stacks - 1)
                triangle(at(a), at(b), at(d), col);
            else
                quad(at(a), at(b), at(c), at(d), col);
        }
}

void MeshBuilder::frustum(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, Colour colour) {
    const glm::vec3 axis = glm::normalize(b - a);
    // The cross product needs a helper well away from the axis: an upright trunk, with axis.y = 1,
    // takes x instead of y. The ends a and b must differ, or the axis has no direction.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    const auto ring = [&](glm::vec3 centre, float r, int k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
        return centre + (u * std::cos(angle) + v * std::sin(angle)) * r;
    };
    for (int k = 0; k < sides; ++k) {
        const glm::vec3 a0 = ring(a, ra, k), a1 = ring(a, ra, k + 1), b0 = ring(b, rb, k), b1 = ring(b, rb, k + 1);
        if (ra > 0 && rb > 0)
            quad(a0, a1, b1, b0, colour);
        else if (ra > 0)
            triangle(a0, a1, b, colour);
        else if (rb > 0)
            triangle(a, b1, b0, colour);
        // An end of radius 0 is a point and gets no cap, so an 8-sided cone has 8 side and 8 cap
        // triangles.
        if (ra > 0) triangle(a, a1, a0, shade(colour, 0.85f));
        if (rb > 0) triangle(b, b0, b1, shade(colour, 1.05f));
    }
}

void MeshBuilder::polygon(const std::vector<glm::vec3>& points, Colour colour, float thickness) {
    if (points.size() < 3) return;
    // A fan from points[0], so the outline should be convex and run counter-clockwise seen from
    // the front. Five points with a thickness give 3 front, 3 back and 10 edge triangles.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) triangle(points[0], points[i], points[i + 1], colour);
    if (thickness <= 0) return;
    // The first three points must not lie on one line, as they alone set the direction of the
    // thickness.
    const glm::vec3 n = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
    const glm::vec3 back = -n * thickness;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        triangle(points[0] + back, points[i + 1] + back, points[i] + back, shade(colour, 0.82f));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i], q = points[(i + 1) % points.size()];
        quad(p, p + back, q + back, q, shade(colour, 0.9f));
    }
}

void MeshBuilder::heightField(float x0, float x1, float z0, float z1, int nx, int nz, const std::function<float(float, float)>& height,
                              const std::function<Colour(glm::vec3, glm::vec3)>& colourAt) {
    // Neighbouring cells work out their shared corners anew, so `height` must return the same
    // value for the same x and z or the surface tears.
    const auto at = [&](int i, int k) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(nx);
        const float z = z0 + (z1 - z0) * static_cast<float>(k) / static_cast<float>(nz);
        return glm::vec3(x, height(x, z), z);
    };
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            const glm::vec3 a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
            // Seen from above (+y), a (x0,z0) -> b (x0,z1) -> c (x1,z1) winds counter-clockwise.
            const glm::vec3 n1 = glm::normalize(glm::cross(b - a, c - a));
            const glm::vec3 n2 = glm::normalize(glm::cross(c - a, d - a));
            // colourAt gets the centre and normal before the transform and, unlike in ellipsoid,
            // must not be empty.
            triangle(a, b, c, colourAt((a + b + c) / 3.0f, n1));
            triangle(a, c, d, colourAt((a + c + d) / 3.0f, n2));
        }
}

glm::vec3 MeshBuilder::minimum() const {
    // Without vertices this start value is returned, leaving the minimum above the maximum.
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const Vertex& v : vertices_) m = glm::min(m, v.position);
    return m;
}

glm::vec3 MeshBuilder::maximum() const {
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices_) m = glm::max(m, v.position);
    return m;
}

}  // namespace talon::models
