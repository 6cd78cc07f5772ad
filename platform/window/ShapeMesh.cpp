/*
 * Builds the vertex and index lists of the fixed shapes. Flat-sided shapes are put together from
 * faces that own their corners, so that each face keeps one normal and its edges stay sharp, while
 * round shapes share vertices between neighbouring triangles and shade smoothly. Indices are
 * 16-bit, so a mesh can address at most 65536 vertices.
 */
#include "platform/window/ShapeMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace talon {
namespace {

// `u` and `v` are half edges, and their order picks the visible side: the normal is u x v and the
// corners run counter-clockwise around it, so swapping them turns the face over. They must not be
// parallel or zero, since the normal would have no length.
void addQuad(ShapeMesh& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - u - v, n});
    mesh.vertices.push_back({centre + u - v, n});
    mesh.vertices.push_back({centre + u + v, n});
    mesh.vertices.push_back({centre - u + v, n});
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

ShapeMesh box() {
    ShapeMesh m;
    const float h = 0.5f;
    addQuad(m, {h, 0, 0}, {0, h, 0}, {0, 0, h});
    addQuad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
    addQuad(m, {0, h, 0}, {0, 0, h}, {h, 0, 0});
    addQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
    addQuad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});
    addQuad(m, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
    return m;
}

// A sphere of radius 0.5 whose equator is stretched into a cylinder of `cylinder` metres: a
// sphere with 0, a capsule with 1.
ShapeMesh roundShape(float cylinder) {
    ShapeMesh m;
    const int slices = 24;
    const int stacks = 16;  // even, so the equator is a ring that the cylinder splits
    const float r = 0.5f;
    // Gives 18 rings for 16 stacks: i = 8 and i = 9 both fall on ring 8, latitude 0, one lifted
    // and one lowered. The band between them is the cylinder's wall, or has no area when
    // `cylinder` is 0.
    for (int i = 0; i <= stacks + 1; ++i) {
        // Rings 0..stacks/2 on the upper half, then the same latitude again on the lower half.
        const int ring = i <= stacks / 2 ? i : i - 1;
        const float lat = glm::pi<float>() * (0.5f - static_cast<float>(ring) / stacks);
        const float lift = i <= stacks / 2 ? cylinder / 2 : -cylinder / 2;
        // The last column repeats the first one's position, so the index loop needs no
        // wrap-around.
        for (int j = 0; j <= slices; ++j) {
            const float lon = glm::two_pi<float>() * static_cast<float>(j) / slices;
            const glm::vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            m.vertices.push_back({n * r + glm::vec3(0, lift, 0), n});
        }
    }
    const int row = slices + 1;
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const int a = i * row + j, b = a + row;
            for (int k : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(static_cast<std::uint16_t>(k));
        }
    return m;
}

ShapeMesh plane() {
    ShapeMesh m;
    addQuad(m, {0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0});
    return m;
}

ShapeMesh placeholder() {
    ShapeMesh m;
    const glm::vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    const glm::vec3 ring[4] = {{0.35f, 0, 0}, {0, 0, 0.35f}, {-0.35f, 0, 0}, {0, 0, -0.35f}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = ring[i], b = ring[(i + 1) % 4];
        // The lower triangle takes a and b the other way round, so that both normals point
        // outwards.
        for (const auto& tri : {std::array{top, b, a}, std::array{bottom, a, b}}) {
            const glm::vec3 n = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
            for (const auto& p : tri) {
                // Taken before the push, so it names the vertex added next.
                m.indices.push_back(static_cast<std::uint16_t>(m.vertices.size()));
                m.vertices.push_back({p, n});
            }
        }
    }
    return m;
}

}  // namespace

ShapeMesh ShapeMesh::build(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return box();
        case MeshShape::Sphere: return roundShape(0);
        case MeshShape::Capsule: return roundShape(1);
        case MeshShape::Plane: return plane();
        case MeshShape::Model: return placeholder();
    }
    return box();
}

}  // namespace talon
