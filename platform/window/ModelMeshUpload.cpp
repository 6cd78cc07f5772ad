/*
 * Packs model vertices into 20 bytes each and uploads them with their indices into static buffers
 * tied to a new vertex array. The struct's layout, the packing functions and the attribute
 * pointers describe the same bytes, so they have to change together.
 */
#include "platform/window/ModelMeshUpload.h"

#include <GL/glext.h>
#include <glm/common.hpp>

#include <cmath>
#include <cstddef>

namespace talon {
namespace {

// What the GL buffer holds of a vertex: half the bytes of ModelVertex. Flat-shaded models keep
// no more than 10 bits of a unit normal and 8 of a colour channel in any picture.
struct PackedVertex {
    glm::vec3 position;
    std::uint32_t normal;  ///< signed, normalised 10:10:10, GL_INT_2_10_10_10_REV
    std::uint8_t colour[4];  ///< normalised bytes, red first
};
// 12 bytes of position, 4 of normal and 4 of colour; the size is also the stride of the attribute
// pointers.
static_assert(sizeof(PackedVertex) == 20);

std::uint32_t packNormal(const glm::vec3& n) {
    const auto field = [](float v, int shift) {
        const auto q = static_cast<std::int32_t>(std::lround(glm::clamp(v, -1.0f, 1.0f) * 511.0f));
        return (static_cast<std::uint32_t>(q) & 0x3ffu) << shift;
    };
    return field(n.x, 0) | field(n.y, 10) | field(n.z, 20);
}

// Clamped first, as a value past 255 would wrap in the byte: 0.5 gives 128 and 1.7 gives 255.
std::uint8_t packChannel(float v) { return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ModelMeshBuffers uploadModelMesh(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    std::vector<PackedVertex> packed;
    packed.reserve(vertices.size());
    for (const ModelVertex& v : vertices)
        packed.push_back({v.position,
                          packNormal(v.normal),
                          {packChannel(v.colour.r), packChannel(v.colour.g), packChannel(v.colour.b), packChannel(v.colour.a)}});
    ModelMeshBuffers b;
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // The packed type demands four components, although only three carry the normal.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, colour)));
    glGenBuffers(1, &b.indexBuffer);
    // The vertex array records this binding, so it must be bound by now and the index buffer must
    // not be unbound before it is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    return b;
}

}  // namespace talon
