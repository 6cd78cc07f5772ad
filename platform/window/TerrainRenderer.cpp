/*
 * Builds the land once as a static mesh cut into tiles, then each frame sorts the visible tiles
 * between two programs. The constructor samples the shape on an uneven grid, and gives each tile
 * its own vertices, a run of indices and a bounding box. draw tests those boxes against the view,
 * the grain's reach and the shadow square, then issues one multi-draw for each program that has
 * tiles. The tile lists are members, so their memory is reused from frame to frame.
 */
#include "platform/window/TerrainRenderer.h"

#include "platform/window/GlProgram.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/SkyLight.h"
#include "platform/window/ViewFrustum.h"

#include <GL/glext.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace talon {
namespace {

// Has no `#version` line of its own: the constructor puts that and kFogGlsl in front, which is
// where shadowCoordAt and fogAt come from. Positions are already in world space, so there is no
// model matrix.
const char* kTerrainVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 7) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 shadowCoord;
out vec3 worldNormal;
out vec4 surface;
out vec4 fog;
void main() {
    worldPosition = position;
    shadowCoord = shadowCoordAt(position, normal);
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
in vec3 shadowCoord;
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
#ifdef LAND_FAR
    // Past the grain's reach and the shadow's square: the broad octave of the patches, in sunlight.
    float patches = 0.65 * valueNoise(p / 8.0) + 0.175;
    vec2 d = vec2(0.5, smoothstep(0.75, 0.85, patches + 0.04));
    vec3 albedo = mix(surface.rgb, kDirt, d.g * surface.a) * (0.85 + 0.3 * d.r);
    fragment = vec4(withFog(litBy(albedo, normalize(worldNormal), 1.0), fog), 1.0);
#else
    // Far off, the fine octaves would only shimmer: the grain fades out by 60 m.
    float near = 1.0 - smoothstep(30.0, 60.0, distance(worldPosition, cameraPosition));
    float patches = 0.65 * valueNoise(p / 8.0) + (near > 0.0 ? 0.35 * valueNoise(p / 3.1) : 0.175);
    float grain = mix(0.5, valueNoise(p / 0.45), near);
    vec2 d = vec2(grain, smoothstep(0.75, 0.85, patches + grain * 0.08));
    vec3 albedo = mix(surface.rgb, kDirt, d.g * surface.a) * (0.85 + 0.3 * d.r);
    fragment = vec4(withFog(lit(albedo, normalize(worldNormal), shadowCoord), fog), 1.0);
#endif
}
)";

const glm::vec3 kGrass{0.30f, 0.50f, 0.22f};
const glm::vec3 kMeadow{0.42f, 0.55f, 0.24f};
const glm::vec3 kRock{0.47f, 0.45f, 0.42f};
const glm::vec3 kSnow{0.93f, 0.94f, 0.97f};

// Also works with a greater than b, and then falls instead of rising: smoothstep(0.55, 0.35, x) is
// 0 at 0.55, 0.5 at 0.45 and 1 at 0.35. The two edges must differ, or it divides by zero.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Broad colour of the land at a vertex: two greens over the meadows, rock on steep faces, snow
// on the high peaks; alpha is the share that is grass, where dirt may show.
glm::vec4 landColour(const TerrainShape& shape, glm::vec3 p, glm::vec3 normal) {
    const float broad = 0.5f + 0.5f * shape.noise(p.x / 60, p.z / 60);
    // The finer scale and the shift of 40 read another part of the noise, so the ragged edge of
    // the rock does not follow the patches of green.
    const float jitter = shape.noise(p.x / 9 + 40, p.z / 9);
    glm::vec3 c = glm::mix(kGrass, kMeadow, smoothstep(0.35f, 0.75f, broad));
    // 0 on level ground, 1 on a vertical face.
    const float slope = 1 - normal.y;
    // Without jitter, a slope of 0.27 (about 43 degrees) is half rock; jitter moves that threshold
    // by a few hundredths.
    const float rock = smoothstep(0.2f, 0.34f, slope + jitter * 0.06f);
    // `broad` lowers the snow line by up to 40 m: snow starts 120 m above the ground level where
    // it is 0, and at 80 m where it is 1. The second factor keeps snow off faces steeper than
    // 0.55.
    const float snow = smoothstep(120, 145, p.y - shape.groundY() + broad * 40) * smoothstep(0.55f, 0.35f, slope);
    c = glm::mix(glm::mix(c, kRock, rock), kSnow, snow);
    // The fragment shader multiplies dirt by this alpha, so a half-rock vertex without snow shows
    // at most half the dirt.
    return {c, (1 - rock) * (1 - snow)};
}

// Cell edges along one axis: coarse over the flat play area, finest where the foothills rise,
// coarse again towards the horizon; and the cells where a new tile starts (about 100 m apart
// near the play area, one tile for the far band).
struct AxisCells {
    std::vector<float> edges;
    // Indices into `edges`, with the last edge's index as an end mark: tile t spans edges
    // tileStarts[t] to tileStarts[t + 1], both included.
    std::vector<std::size_t> tileStarts;
};

// Lays five bands end to end, 116 cells in 16 tiles. The foothill bands have cells of 600 / 40 =
// 15 m and tiles of 8 cells, 120 m; the far bands have cells of 50 m in a single tile.
AxisCells cells(float centre, float half) {
    AxisCells out;
    const auto add = [&](float from, float to, int count, int perTile) {
        // A band's first edge is the last one of the band before, so the bands must be added in
        // ascending order and touch. After the first band there are 11 edges, and the second
        // starts at index 10.
        const std::size_t first = out.edges.empty() ? 0 : out.edges.size() - 1;
        for (int i = 0; i < count; i += perTile) out.tileStarts.push_back(first + static_cast<std::size_t>(i));
        for (int i = out.edges.empty() ? 0 : 1; i <= count; ++i)
            out.edges.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count));
    };
    add(centre - half - 1100, centre - half - 600, 10, 10);
    add(centre - half - 600, centre - half, 40, 8);
    add(centre - half, centre + half, 16, 4);
    add(centre + half, centre + half + 600, 40, 8);
    add(centre + half + 600, centre + half + 1100, 10, 10);
    out.tileStarts.push_back(out.edges.size() - 1);
    return out;
}

// Uploaded byte for byte; the attribute pointers set in the constructor must match these fields
// and the shader's locations 0, 1 and 7.
struct TerrainVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

}  // namespace

TerrainRenderer::TerrainRenderer(const TerrainShape& shape) : shape_(shape) {
    const std::string vertex = std::string("#version 330 core\n") + sky::kFogGlsl + kTerrainVertex;
    const std::string fragment = std::string("#version 330 core\n") + sky::kLightGlsl + kTerrainFragment;
    // GLSL wants `#version` before anything else, so the define that selects the lighter branch
    // goes right after it. Both programs use the same vertex source.
    const std::string farFragment = std::string("#version 330 core\n#define LAND_FAR\n") + sky::kLightGlsl + kTerrainFragment;
    program_ = std::make_unique<GlProgram>("terrain", vertex.c_str(), fragment.c_str());
    farProgram_ = std::make_unique<GlProgram>("far terrain", vertex.c_str(), farFragment.c_str());
    const AxisCells xs = cells(shape_.centreX(), shape_.halfX()), zs = cells(shape_.centreZ(), shape_.halfZ());
    const auto vertexAt = [this](float x, float z) {
        const float e = 1.5f;
        // The normal comes from the height difference across 3 m in x and in z. A rise of 1 m per
        // metre along x gives (-3, 3, 0), leaning back from the slope at 45 degrees. The y part is
        // always positive, so the length is never zero.
        const glm::vec3 normal = glm::normalize(
            glm::vec3(shape_.height(x - e, z) - shape_.height(x + e, z), 2 * e, shape_.height(x, z - e) - shape_.height(x, z + e)));
        const glm::vec3 p(x, shape_.height(x, z), z);
        return TerrainVertex{p, normal, landColour(shape_, p, normal)};
    };
    // Each tile has its own vertices (its border ones repeat its neighbour's exactly, so no seam
    // opens), so a tile's draw transforms only what it shows.
    std::vector<TerrainVertex> vertices;
    std::vector<std::uint32_t> indices;
    // The last tile start is only the end mark, so the loops stop one short of it.
    for (std::size_t tz = 0; tz + 1 < zs.tileStarts.size(); ++tz)
        for (std::size_t tx = 0; tx + 1 < xs.tileStarts.size(); ++tx) {
            const std::size_t x0 = xs.tileStarts[tx], x1 = xs.tileStarts[tx + 1], z0 = zs.tileStarts[tz], z1 = zs.tileStarts[tz + 1];
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // Vertices in a row, one more than its cells: 9 for a tile of 8.
            const auto row = static_cast<std::uint32_t>(x1 - x0 + 1);
            // The box starts inside out, so the first vertex sets both corners.
            Tile tile{static_cast<GLsizei>(indices.size()), 0, glm::vec3(INFINITY), glm::vec3(-INFINITY)};
            for (std::size_t j = z0; j <= z1; ++j)
                for (std::size_t i = x0; i <= x1; ++i) {
                    vertices.push_back(vertexAt(xs.edges[i], zs.edges[j]));
                    tile.low = glm::min(tile.low, vertices.back().position);
                    tile.high = glm::max(tile.high, vertices.back().position);
                }
            for (std::uint32_t j = 0; j < z1 - z0; ++j)
                for (std::uint32_t i = 0; i + 1 < row; ++i) {
                    // b is the next vertex along x, c the next along z. In a tile with base 0 and
                    // rows of 9, the cell at i = 2, j = 1 has a = 11, b = 12, c = 20 and d = 21.
                    const std::uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
                    // Counter-clockwise seen from above.
                    for (std::uint32_t k : {a, c, b, b, c, d}) indices.push_back(k);
                }
            tile.count = static_cast<GLsizei>(indices.size()) - tile.first;
            tiles_.push_back(tile);
        }
    // A tile goes into at most one list per frame, so with this capacity draw does not have to
    // grow them.
    near_.reserve(tiles_.size());
    far_.reserve(tiles_.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TerrainVertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer calls record the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
    // buffer must be bound before them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, normal)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), reinterpret_cast<void*>(offsetof(TerrainVertex, color)));
    glGenBuffers(1, &indexBuffer_);
    // The index buffer's binding belongs to the vertex array, so it is made while vao_ is bound,
    // and vao_ is unbound before other code can change it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

TerrainRenderer::~TerrainRenderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool TerrainRenderer::TileDraws::empty() const { return counts.empty(); }

// Clearing keeps the capacity. Both vectors must stay the same length, as entry i of each
// describes one tile.
void TerrainRenderer::TileDraws::clear() {
    counts.clear();
    offsets.clear();
}

void TerrainRenderer::TileDraws::reserve(std::size_t n) {
    counts.reserve(n);
    offsets.reserve(n);
}

void TerrainRenderer::TileDraws::add(const Tile& tile) {
    counts.push_back(tile.count);
    // GL takes a byte offset into the bound index buffer, passed as a pointer: first = 384 becomes
    // 1536. The element size must match the GL_UNSIGNED_INT in draw.
    offsets.push_back(reinterpret_cast<const void*>(static_cast<std::size_t>(tile.first) * sizeof(std::uint32_t)));
}

// Errs towards true: a box that passes a corner of the square diagonally may be kept, which only
// costs the fuller program.
bool TerrainRenderer::mayBeShaded(const Tile& tile, const glm::mat4& lightViewProjection) {
    // Whether the tile's box reaches into the shadow map's square: not when all its corners lie
    // past the same edge of it.
    glm::bvec4 allPast(true);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks low or high on one axis: 5 is high x, low y, high z.
        const glm::vec3 p((corner & 1) ? tile.high.x : tile.low.x, (corner & 2) ? tile.high.y : tile.low.y,
                          (corner & 4) ? tile.high.z : tile.low.z);
        // The sun's projection is orthographic, so w stays 1 and x and y can be compared with the
        // square's edges at -1 and 1 without a divide.
        const glm::vec4 s = lightViewProjection * glm::vec4(p, 1);
        // One flag for each edge, which survives only while every corner so far is past it.
        // Corners with x from 1.2 to 2 leave the x > 1 flag set; a single one at 0.9 clears it.
        allPast = allPast && glm::bvec4(s.x<-1, s.x> 1, s.y<-1, s.y> 1);
    }
    return !glm::any(allPast);
}

// The shadow map must already be aimed for this frame, since its matrix decides which tiles get
// the program that reads it.
int TerrainRenderer::draw(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows) {
    const ViewFrustum frustum(viewProjection);
    near_.clear();
    far_.clear();
    for (const Tile& tile : tiles_) {
        const glm::vec3 centre = (tile.low + tile.high) * 0.5f;
        // The test uses the sphere around the box, centred on it with half its diagonal as radius.
        if (!frustum.mayShow(centre, glm::length(tile.high - centre))) continue;
        // The grain fades out by 60 m from the eye; shadows fall only inside the map's square.
        const glm::vec3 nearest = glm::clamp(eye, tile.low, tile.high);
        // `nearest` is the eye itself when the eye is inside the box, so the distance is then 0
        // and the tile gets the grain.
        const bool grained = glm::distance(nearest, eye) < kGrainReach;
        (grained || mayBeShaded(tile, shadows.lightViewProjection()) ? near_ : far_).add(tile);
    }
    int calls = 0;
    glBindVertexArray(vao_);
    for (auto [program, tiles] : {std::pair{program_.get(), &near_}, std::pair{farProgram_.get(), &far_}}) {
        // A program without tiles is neither bound nor counted, so the result is 0 when no land is
        // in view.
        if (tiles->empty()) continue;
        program->use();
        glUniformMatrix4fv(program->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        // Unit 2 keeps the shadow map clear of the sky's noise on unit 1.
        sky::useLight(*program, eye, shadows, 2);
        glMultiDrawElements(GL_TRIANGLES, tiles->counts.data(), GL_UNSIGNED_INT, tiles->offsets.data(),
                            static_cast<GLsizei>(tiles->counts.size()));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace talon
