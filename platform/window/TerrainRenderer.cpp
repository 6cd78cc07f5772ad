#include "platform/window/TerrainRenderer.h"

#include "platform/window/GlProgram.h"
#include "platform/window/NoiseTexture.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/SkyLight.h"

#include <GL/glext.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace talon {
namespace {

const char* kTerrainVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
    worldPosition = position;
    worldNormal = normal;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* kTerrainFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
uniform sampler2D noise;
uniform float groundY;
out vec4 fragment;

const vec3 kGrass = vec3(0.30, 0.50, 0.22);
const vec3 kMeadow = vec3(0.42, 0.55, 0.24);
const vec3 kDirt = vec3(0.46, 0.37, 0.24);
const vec3 kRock = vec3(0.47, 0.45, 0.42);
const vec3 kSnow = vec3(0.93, 0.94, 0.97);

// Value noise whose features are about `metres` across.
float n(vec2 p, float metres) { return texture(noise, p / (256.0 * metres)).r; }

void main() {
    vec3 normal = normalize(worldNormal);
    vec2 p = worldPosition.xz;
    float broad = n(p, 30.0);
    float patch = n(p + vec2(91.0, 37.0), 9.0);
    float grain = n(p, 0.45);
    vec3 albedo = mix(kGrass, kMeadow, smoothstep(0.35, 0.75, broad));
    albedo = mix(albedo, kDirt, smoothstep(0.70, 0.82, patch * 0.85 + grain * 0.15));
    float slope = 1.0 - normal.y;
    albedo = mix(albedo, kRock, smoothstep(0.22, 0.36, slope + (grain - 0.5) * 0.12));
    float height = worldPosition.y - groundY;
    albedo = mix(albedo, kSnow, smoothstep(170.0, 200.0, height + broad * 60.0) * smoothstep(0.55, 0.35, slope));
    albedo *= 0.9 + 0.2 * grain;
    fragment = vec4(fogged(lit(albedo, normal, worldPosition), worldPosition), 1.0);
}
)";

// Cell edges along one axis: coarse over the flat play area, finest where the foothills rise,
// coarse again towards the horizon.
std::vector<float> edges(float centre, float half) {
    std::vector<float> out;
    const auto add = [&](float from, float to, int cells) {
        for (int i = out.empty() ? 0 : 1; i <= cells; ++i)
            out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(cells));
    };
    add(centre - half - 1100, centre - half - 600, 10);
    add(centre - half - 600, centre - half, 40);
    add(centre - half, centre + half, 16);
    add(centre + half, centre + half + 600, 40);
    add(centre + half + 600, centre + half + 1100, 10);
    return out;
}

struct TerrainVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

}  // namespace

TerrainRenderer::TerrainRenderer(const TerrainShape& shape) : shape_(shape) {
    const std::string fragment = std::string("#version 330 core\n") + sky::kLightGlsl + kTerrainFragment;
    program_ = std::make_unique<GlProgram>("terrain", kTerrainVertex, fragment.c_str());
    const std::vector<float> xs = edges(shape_.centreX(), shape_.halfX()), zs = edges(shape_.centreZ(), shape_.halfZ());
    std::vector<TerrainVertex> vertices;
    vertices.reserve(xs.size() * zs.size());
    for (float z : zs)
        for (float x : xs) {
            const float e = 1.5f;
            const glm::vec3 normal = glm::normalize(
                glm::vec3(shape_.height(x - e, z) - shape_.height(x + e, z), 2 * e, shape_.height(x, z - e) - shape_.height(x, z + e)));
            vertices.push_back({{x, shape_.height(x, z), z}, normal});
        }
    std::vector<std::uint32_t> indices;
    const auto row = static_cast<std::uint32_t>(xs.size());
    for (std::uint32_t j = 0; j + 1 < zs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // Counter-clockwise seen from above.
            for (std::uint32_t k : {a, c, b, b, c, d}) indices.push_back(k);
        }
    indexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TerrainVertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, normal)));
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    noise_ = makeNoiseTexture(shape_.seed());
}

TerrainRenderer::~TerrainRenderer() {
    glDeleteTextures(1, &noise_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void TerrainRenderer::draw(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows) {
    program_->use();
    glUniformMatrix4fv(program_->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(program_->uniform("groundY"), shape_.groundY());
    sky::useLight(*program_, eye, shadows, 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noise_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program_->uniform("noise"), 1);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace talon
