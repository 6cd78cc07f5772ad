// The hills, the ridge, the cliff and the rocks, each fitted to its collider's box: the top lies
// on the box's top within a few centimetres, the sides stand on its walls (cut in a little at the
// corners and gullies, never out), so the bird lands and collides where it sees the ground.
#include "tools/models/Models.h"
#include "tools/models/Noise.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace talon::models {
namespace {

using glm::vec3;

struct Ground {
    std::string name;
    vec3 box;  // metres: the collider the model is drawn on
    float bumps;  // metres the top dips below the box's top, at most
    float featureMetres;  // size of the bumps
    Colour grass, earth, rock;
    float rockSlope;  // above this slope (0 flat .. 1 vertical) the top is rock
    std::uint32_t seed;
    float chamfer;  // metres cut off each corner, so the block reads as rock, not a box
};

// A block filling the unit cube, its corners cut: a noisy top just under y = 0.5, walls straight
// down with strata.
ModelFile ground(const Ground& g) {
    ModelFile file{g.name, {}};
    Document& d = file.document;
    const int root = d.node(g.name, -1, vec3(0));
    const int surface = d.material("Ground", {1, 1, 1, 1});
    const int cells = std::clamp(static_cast<int>(std::max(g.box.x, g.box.z) / 4.0f), 6, 24);
    const int nx = std::clamp(static_cast<int>(static_cast<float>(cells) * g.box.x / std::max(g.box.x, g.box.z)), 3, cells);
    const int nz = std::clamp(static_cast<int>(static_cast<float>(cells) * g.box.z / std::max(g.box.x, g.box.z)), 3, cells);
    const float hx = g.box.x / 2, hz = g.box.z / 2;
    // A point of the top pulled onto the corner's cut when it lies beyond it (unit coordinates).
    const auto inside = [&](float x, float z) {
        const float over = std::abs(x) * g.box.x + std::abs(z) * g.box.z - (hx + hz - g.chamfer);
        if (over <= 0) return glm::vec2(x, z);
        return glm::vec2(x - std::copysign(over / 2 / g.box.x, x), z - std::copysign(over / 2 / g.box.z, z));
    };
    // Heights in metres below the top, fading to 0 at the rim so the walls meet the top.
    const auto dip = [&](float x, float z) {
        const float edge = std::min(0.5f - std::abs(x), 0.5f - std::abs(z)) * 2;
        const float cut = (hx + hz - g.chamfer - std::abs(x) * g.box.x - std::abs(z) * g.box.z) / std::min(hx, hz);
        const float rim = std::min(edge, cut);  // 0 at the rim, 1 at the centre
        const float n = fractal(x * g.box.x / g.featureMetres, z * g.box.z / g.featureMetres, g.seed, 3);
        return g.bumps * n * std::clamp(rim * 4, 0.0f, 1.0f);
    };
    const auto colourAt = [&](vec3 centre) {
        // Slope in metres: the normal of the scaled surface.
        const float e = 0.02f;
        const float sx = (dip(centre.x + e, centre.z) - dip(centre.x - e, centre.z)) / (2 * e * g.box.x);
        const float sz = (dip(centre.x, centre.z + e) - dip(centre.x, centre.z - e)) / (2 * e * g.box.z);
        const float slope = std::clamp(std::sqrt(sx * sx + sz * sz), 0.0f, 1.0f);
        const float n = noise(centre.x * g.box.x / 3.0f, centre.z * g.box.z / 3.0f, g.seed + 7);
        Colour c = mixColour(g.grass, g.earth, std::clamp(n * 0.8f - 0.2f, 0.0f, 1.0f));
        return slope > g.rockSlope ? mixColour(c, g.rock, std::clamp((slope - g.rockSlope) * 4, 0.0f, 1.0f)) : c;
    };
    const auto topAt = [&](int i, int k) {
        const glm::vec2 p =
            inside(-0.5f + static_cast<float>(i) / static_cast<float>(nx), -0.5f + static_cast<float>(k) / static_cast<float>(nz));
        return vec3(p.x, 0.5f - dip(p.x, p.y) / g.box.y, p.y);
    };
    MeshBuilder top;
    top.setJitter(0.04f);
    // Seen from above, (i, k) -> (i, k+1) -> (i+1, k+1) winds counter-clockwise; cells folded onto
    // a corner's cut leave no triangle.
    const auto face = [&](vec3 a, vec3 b, vec3 c) {
        if (glm::length(glm::cross((b - a) * g.box, (c - a) * g.box)) > 1e-4f) top.triangle(a, b, c, colourAt((a + b + c) / 3.0f));
    };
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            const vec3 a = topAt(i, k), b = topAt(i, k + 1), c = topAt(i + 1, k + 1), e = topAt(i + 1, k);
            face(a, b, c);
            face(a, c, e);
        }
    d.add(root, std::move(top), surface);

    MeshBuilder walls;
    walls.setJitter(0.05f);
    // Rock faces: gullies and buttresses pushed into the collider by noise, darker where they are
    // deeper; wavy strata; a grass lip at the top and scree at the foot. Nothing is pushed at the
    // wall's ends, its top edge or its foot, so the walls meet each other, the top and the ground,
    // and nothing stands outside the collider.
    const float maxDepth = std::min(g.box.x, g.box.z) * 0.1f;
    const float lip = std::min(0.4f, g.box.y * 0.1f);
    const int bands = std::clamp(static_cast<int>((g.box.y - lip) / 1.6f), 1, 10);
    // Row k's height in metres below the top: 0, the lip, then bands whose edges wave along t.
    const auto rowDepth = [&](int k, float t, float metres) {
        if (k == 0) return 0.0f;
        const float band = (g.box.y - lip) / static_cast<float>(bands);
        const float wave =
            k == 1 || k == bands + 1 ? 0.0f : (fractal(t * metres / g.featureMetres, static_cast<float>(k) * 1.7f, g.seed + 11, 2) - 0.5f);
        return lip + band * (static_cast<float>(k - 1) + wave * 0.8f);
    };
    const auto wall = [&](vec3 a, vec3 b) {
        const vec3 inward = glm::normalize(glm::cross(vec3(0, 1, 0), b - a));
        const float metres = glm::length((b - a) * g.box);
        const int steps = std::max(4, static_cast<int>(metres / 3.0f));
        const auto push = [&](float t, float below) {
            const float ends = std::clamp(std::min(t, 1 - t) * metres / 3.0f, 0.0f, 1.0f);
            const float rim = std::clamp(below / 1.2f, 0.0f, 1.0f);
            const float foot = std::clamp((g.box.y - below) / 0.8f, 0.0f, 1.0f);
            const float gully = fractal(t * metres / (g.featureMetres * 0.5f), 0.5f, g.seed + 5, 3);
            const float grain = fractal(t * metres / 2.5f, below / 2.5f, g.seed + 9, 2);
            const float shape = std::clamp((gully - 0.4f) * 3.0f, 0.0f, 1.0f) * 0.8f + grain * 0.2f;
            return maxDepth * shape * ends * rim * foot;
        };
        const auto corner = [&](int i, int k) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const float below = rowDepth(k, t, metres);
            const vec3 p = a + (b - a) * t;
            return vec3(p.x, 0.5f - below / g.box.y, p.z) + inward * push(t, below) / g.box;
        };
        for (int i = 0; i < steps; ++i)
            for (int k = 0; k <= bands; ++k) {
                const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(steps);
                const float below = (rowDepth(k, t, metres) + rowDepth(k + 1, t, metres)) / 2;
                const float stratum = noise(static_cast<float>(k) * 0.7f, t * metres / 12.0f, g.seed + 3);
                const float streak = noise(t * metres / 4.0f, 0.5f, g.seed + 13);
                Colour c = shade(mixColour(g.rock, g.earth, stratum * 0.5f + streak * 0.3f), 0.85f + 0.35f * streak);
                if (k == 0) c = shade(g.grass, 0.8f);
                if (k == bands) c = mixColour(c, mixColour(g.earth, g.grass, 0.3f), 0.6f);
                c = shade(c, 1.0f - 0.3f * push(t, below) / std::max(maxDepth, 0.01f));
                walls.quad(corner(i, k), corner(i, k + 1), corner(i + 1, k + 1), corner(i + 1, k), c);
            }
    };
    // Counter-clockwise seen from outside: the four sides and the four cut corners between them.
    const float cx = g.chamfer / g.box.x, cz = g.chamfer / g.box.z;
    const vec3 rim[] = {{-0.5f + cx, 0, 0.5f}, {0.5f - cx, 0, 0.5f},   {0.5f, 0, 0.5f - cz},   {0.5f, 0, -0.5f + cz},
                        {0.5f - cx, 0, -0.5f}, {-0.5f + cx, 0, -0.5f}, {-0.5f, 0, -0.5f + cz}, {-0.5f, 0, 0.5f - cz}};
    for (std::size_t i = 0; i < std::size(rim); ++i) wall(rim[i], rim[(i + 1) % std::size(rim)]);
    d.add(root, std::move(walls), surface);
    return file;
}

}  // namespace

void addTerrain(std::vector<ModelFile>& out) {
    const Colour grass{0.34f, 0.52f, 0.26f, 1}, dryGrass{0.5f, 0.55f, 0.3f, 1}, earth{0.45f, 0.36f, 0.25f, 1}, rock{0.52f, 0.5f, 0.47f, 1};
    out.push_back(ground({"Hill", {50, 8, 70}, 0.5f, 12, grass, earth, rock, 0.25f, 11, 6}));
    out.push_back(ground({"Ridge", {200, 12, 40}, 0.8f, 14, dryGrass, earth, rock, 0.2f, 23, 5}));
    out.push_back(ground({"Cliff", {24, 20, 24}, 0.6f, 6, grass, {0.5f, 0.44f, 0.38f, 1}, {0.55f, 0.5f, 0.45f, 1}, 0.15f, 37, 4}));
    out.push_back(
        ground({"Rocks", {20, 3, 8}, 0.5f, 3, {0.5f, 0.5f, 0.48f, 1}, {0.42f, 0.4f, 0.38f, 1}, {0.6f, 0.6f, 0.58f, 1}, 0.1f, 41, 1.5f}));
}

}  // namespace talon::models
