#include "platform/window/TerrainRenderer.h"

#include "platform/window/GlProgram.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/SkyLight.h"

#include <GL/glext.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace talon {
namespace {

const char* kTerrainVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 7) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 surface;
out vec4 fog;
void main() {
    worldPosition = position;
    worldNormal = normal;
    surface = color;
    fog = fogAt(position);
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// The vertices carry the broad colour (grass, meadow, rock, snow) and, in alpha, how much dirt
// may show; value noise worked out per pixel adds the grain and the patches of dirt (arithmetic
// is cheaper than a texture lookup for a software rasteriser).
const char* kTerrainFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 surface;
in vec4 fog;
uniform vec3 cameraPosition;
out vec4 fragment;

const vec3 kDirt = vec3(0.46, 0.37, 0.24);
// The noise's lattice turned off the world's axes, so its cells do not line up with paths.
const mat2 kTurn = mat2(0.96, 0.28, -0.28, 0.96);

float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float valueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec2 p = kTurn * worldPosition.xz;
    // Far off, the fine octaves would only shimmer: the grain fades out by 60 m and is skipped
    // beyond, the patches keep their broad octave.
    float near = 1.0 - smoothstep(30.0, 60.0, distance(worldPosition, cameraPosition));
    float patches = 0.65 * valueNoise(p / 8.0) + (near > 0.0 ? 0.35 * valueNoise(p / 3.1) : 0.175);
    float grain = near > 0.0 ? mix(0.5, valueNoise(p / 0.45), near) : 0.5;
    vec2 d = vec2(grain, smoothstep(0.75, 0.85, patches + grain * 0.08));
    vec3 albedo = mix(surface.rgb, kDirt, d.g * surface.a) * (0.85 + 0.3 * d.r);
    fragment = vec4(withFog(lit(albedo, normalize(worldNormal), worldPosition), fog), 1.0);
}
)";

const glm::vec3 kGrass{0.30f, 0.50f, 0.22f};
const glm::vec3 kMeadow{0.42f, 0.55f, 0.24f};
const glm::vec3 kRock{0.47f, 0.45f, 0.42f};
const glm::vec3 kSnow{0.93f, 0.94f, 0.97f};

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Broad colour of the land at a vertex: two greens over the meadows, rock on steep faces, snow
// on the high peaks; alpha is the share that is grass, where dirt may show.
glm::vec4 landColour(const TerrainShape& shape, glm::vec3 p, glm::vec3 normal) {
    const float broad = 0.5f + 0.5f * shape.noise(p.x / 60, p.z / 60);
    const float jitter = shape.noise(p.x / 9 + 40, p.z / 9);
    glm::vec3 c = glm::mix(kGrass, kMeadow, smoothstep(0.35f, 0.75f, broad));
    const float slope = 1 - normal.y;
    const float rock = smoothstep(0.2f, 0.34f, slope + jitter * 0.06f);
    const float snow = smoothstep(120, 145, p.y - shape.groundY() + broad * 40) * smoothstep(0.55f, 0.35f, slope);
    c = glm::mix(glm::mix(c, kRock, rock), kSnow, snow);
    return {c, (1 - rock) * (1 - snow)};
}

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
    glm::vec4 color;
};

}  // namespace

TerrainRenderer::TerrainRenderer(const TerrainShape& shape) : shape_(shape) {
    const std::string vertex = std::string("#version 330 core\n") + sky::kFogGlsl + kTerrainVertex;
    const std::string fragment = std::string("#version 330 core\n") + sky::kLightGlsl + kTerrainFragment;
    program_ = std::make_unique<GlProgram>("terrain", vertex.c_str(), fragment.c_str());
    const std::vector<float> xs = edges(shape_.centreX(), shape_.halfX()), zs = edges(shape_.centreZ(), shape_.halfZ());
    std::vector<TerrainVertex> vertices;
    vertices.reserve(xs.size() * zs.size());
    for (float z : zs)
        for (float x : xs) {
            const float e = 1.5f;
            const glm::vec3 normal = glm::normalize(
                glm::vec3(shape_.height(x - e, z) - shape_.height(x + e, z), 2 * e, shape_.height(x, z - e) - shape_.height(x, z + e)));
            const glm::vec3 p(x, shape_.height(x, z), z);
            vertices.push_back({p, normal, landColour(shape_, p, normal)});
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
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, color)));
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

TerrainRenderer::~TerrainRenderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void TerrainRenderer::draw(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows) {
    program_->use();
    glUniformMatrix4fv(program_->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    sky::useLight(*program_, eye, shadows, 2);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace talon
