// What grows and lies about on the land, scattered by the window's landscape: grass tufts,
// flowers, bushes, stones and trees. Each fills the unit cube, standing on its floor (y = -0.5),
// centred on the y axis; the window scales it to its size in metres.
#include "tools/models/Models.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace talon::models {
namespace {

using glm::vec3;

constexpr float kFloor = -0.5f;

// Angle of item `i` of `n` around the y axis, turned a little by `twist` so rings do not line up.
float around(int i, int n, float twist) { return glm::two_pi<float>() * (static_cast<float>(i) + twist) / static_cast<float>(n); }

vec3 onCircle(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A model of one node named after it, holding each geometry in a white material of its own name
// (the colours are the vertices').
ModelFile oneNode(const std::string& name, const std::vector<std::pair<MeshBuilder, std::string>>& parts) {
    ModelFile file{name, {}};
    Document& d = file.document;
    const int root = d.node(name, -1, vec3(0));
    for (const auto& [geometry, material] : parts) d.add(root, geometry, d.material(material, {1, 1, 1, 1}));
    return file;
}

// Leaves lighter where their face turns up to the sky.
auto leafShade(Colour leaves, Colour sunny) {
    return [=](vec3 dir) { return mixColour(leaves, sunny, 0.5f + 0.5f * dir.y); };
}

// A blade from the floor to `tip`, `width` wide at its foot, with both faces (the window draws
// grass without culling, but a back face keeps its own normal for the light).
void blade(MeshBuilder& m, vec3 foot, vec3 tip, float width, Colour base, Colour top) {
    const vec3 side = glm::normalize(glm::cross(tip - foot, vec3(0, 1, 0.001f))) * (width / 2);
    const Colour mid = mixColour(base, top, 0.5f);
    m.triangle(foot - side, foot + side, tip, mid);
    m.triangle(foot + side, foot - side, tip, mid);
}

ModelFile grassTuft() {
    MeshBuilder m;
    m.setJitter(0.1f);
    const Colour deep{0.34f, 0.56f, 0.22f, 1}, light{0.56f, 0.72f, 0.3f, 1};
    const int blades = 9;
    for (int i = 0; i < blades; ++i) {
        const float a = around(i, blades, 0.37f * static_cast<float>(i % 3));
        const float lean = 0.18f + 0.12f * static_cast<float>(i % 4) / 3.0f;
        const float height = 0.7f + 0.3f * static_cast<float>((i * 7) % 5) / 4.0f;
        const vec3 foot = onCircle(a, 0.08f, kFloor);
        const vec3 tip = onCircle(a, 0.08f + lean + 0.2f, kFloor + height);
        blade(m, foot, tip, 0.16f, deep, i % 2 ? light : deep);
    }
    return oneNode("GrassTuft", {{std::move(m), "Grass"}});
}

ModelFile flowers() {
    MeshBuilder m;
    m.setJitter(0.05f);
    const Colour stem{0.28f, 0.48f, 0.18f, 1};
    const Colour petals[3] = {{0.95f, 0.92f, 0.85f, 1}, {0.98f, 0.8f, 0.2f, 1}, {0.72f, 0.45f, 0.85f, 1}};
    const vec3 heads[3] = {{-0.2f, 0.35f, 0.1f}, {0.22f, 0.2f, -0.05f}, {0.0f, 0.45f, -0.25f}};
    for (int f = 0; f < 3; ++f) {
        const vec3 head = heads[f];
        m.frustum(vec3(head.x * 0.5f, kFloor, head.z * 0.5f), head, 0.025f, 0.02f, 4, stem);
        const int n = 5;
        for (int i = 0; i < n; ++i) {
            const float a = around(i, n, 0.2f * static_cast<float>(f)), b = around(i + 1, n, 0.2f * static_cast<float>(f));
            const vec3 p = head + onCircle((a + b) / 2, 0.16f, 0.03f);
            m.triangle(head + onCircle(a, 0.05f, 0), p, head + onCircle(b, 0.05f, 0), petals[f]);
            m.triangle(head + onCircle(b, 0.05f, 0), p, head + onCircle(a, 0.05f, 0), petals[f]);
        }
        m.ellipsoid(head + vec3(0, 0.02f, 0), vec3(0.045f), 5, 3, {0.95f, 0.7f, 0.15f, 1});
    }
    return oneNode("Flowers", {{std::move(m), "Flowers"}});
}

ModelFile bush() {
    MeshBuilder m;
    m.setJitter(0.12f);
    const Colour leaves{0.2f, 0.38f, 0.15f, 1}, sunny{0.32f, 0.5f, 0.2f, 1};
    const auto shade = leafShade(leaves, sunny);
    m.ellipsoid(vec3(0, -0.12f, 0), vec3(0.42f, 0.36f, 0.4f), 7, 5, leaves, shade);
    m.ellipsoid(vec3(-0.22f, -0.2f, 0.12f), vec3(0.26f, 0.28f, 0.27f), 6, 4, leaves, shade);
    m.ellipsoid(vec3(0.2f, -0.22f, -0.15f), vec3(0.28f, 0.26f, 0.26f), 6, 4, leaves, shade);
    m.ellipsoid(vec3(0.05f, 0.12f, 0.05f), vec3(0.26f, 0.3f, 0.25f), 6, 4, leaves, shade);
    return oneNode("Bush", {{std::move(m), "Leaves"}});
}

// The bush seen from afar: one blob of its outline.
ModelFile bushFar() {
    MeshBuilder m;
    m.setJitter(0.1f);
    const Colour leaves{0.2f, 0.38f, 0.15f, 1}, sunny{0.32f, 0.5f, 0.2f, 1};
    m.ellipsoid(vec3(0, -0.1f, 0), vec3(0.48f, 0.4f, 0.46f), 6, 4, leaves, leafShade(leaves, sunny));
    return oneNode("BushFar", {{std::move(m), "Leaves"}});
}

ModelFile stone() {
    MeshBuilder m;
    m.setJitter(0.14f);
    const Colour grey{0.52f, 0.5f, 0.47f, 1}, moss{0.36f, 0.42f, 0.26f, 1};
    const auto colour = [&](vec3 dir) { return dir.y > 0.75f ? mixColour(grey, moss, 0.6f) : grey; };
    // Tilted and squashed so the facets catch the light unevenly; sunk a little into the floor.
    m.setTransform(glm::rotate(glm::mat4(1), 0.3f, vec3(0.3f, 0.2f, 1)));
    m.ellipsoid(vec3(0, -0.08f, 0), vec3(0.5f, 0.42f, 0.44f), 6, 4, grey, colour);
    m.setTransform(glm::mat4(1));
    m.ellipsoid(vec3(0.3f, -0.32f, 0.22f), vec3(0.2f, 0.16f, 0.18f), 5, 3, grey, colour);
    return oneNode("Stone", {{std::move(m), "Stone"}});
}

// A broad-leaved tree: a trunk with two boughs, a crown of clustered blobs.
ModelFile tree() {
    MeshBuilder bark;
    bark.setJitter(0.08f);
    const Colour brown{0.38f, 0.27f, 0.17f, 1};
    bark.frustum(vec3(0, kFloor, 0), vec3(0, 0.05f, 0), 0.07f, 0.045f, 6, brown);
    bark.frustum(vec3(0, -0.05f, 0), vec3(0.16f, 0.14f, 0.04f), 0.035f, 0.02f, 5, brown);
    bark.frustum(vec3(0, 0.0f, 0), vec3(-0.12f, 0.18f, -0.08f), 0.03f, 0.02f, 5, brown);
    MeshBuilder crown;
    crown.setJitter(0.1f);
    const Colour leaves{0.2f, 0.4f, 0.16f, 1}, sunny{0.36f, 0.55f, 0.22f, 1};
    const auto shade = leafShade(leaves, sunny);
    crown.ellipsoid(vec3(0, 0.2f, 0), vec3(0.4f, 0.26f, 0.4f), 8, 5, leaves, shade);
    crown.ellipsoid(vec3(0.2f, 0.12f, 0.12f), vec3(0.24f, 0.2f, 0.24f), 6, 4, leaves, shade);
    crown.ellipsoid(vec3(-0.2f, 0.16f, -0.14f), vec3(0.25f, 0.2f, 0.24f), 6, 4, leaves, shade);
    crown.ellipsoid(vec3(0.02f, 0.36f, -0.04f), vec3(0.26f, 0.14f, 0.26f), 6, 4, leaves, shade);
    return oneNode("Tree", {{std::move(bark), "Bark"}, {std::move(crown), "Leaves"}});
}

// The broad-leaved tree seen from afar, where a few pixels show it: the same outline in a
// quarter of the triangles, a trunk and one crown.
ModelFile treeFar() {
    MeshBuilder bark;
    bark.frustum(vec3(0, kFloor, 0), vec3(0, 0.05f, 0), 0.07f, 0.045f, 4, {0.38f, 0.27f, 0.17f, 1});
    MeshBuilder crown;
    crown.setJitter(0.1f);
    const Colour leaves{0.2f, 0.4f, 0.16f, 1}, sunny{0.36f, 0.55f, 0.22f, 1};
    crown.ellipsoid(vec3(0, 0.2f, 0), vec3(0.46f, 0.3f, 0.46f), 6, 4, leaves, leafShade(leaves, sunny));
    return oneNode("TreeFar", {{std::move(bark), "Bark"}, {std::move(crown), "Leaves"}});
}

// A pine: a trunk under four stacked cones.
ModelFile pine() {
    MeshBuilder bark;
    bark.setJitter(0.08f);
    bark.frustum(vec3(0, kFloor, 0), vec3(0, -0.2f, 0), 0.06f, 0.05f, 6, {0.36f, 0.25f, 0.16f, 1});
    MeshBuilder needles;
    needles.setJitter(0.1f);
    const Colour dark{0.13f, 0.3f, 0.17f, 1};
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        const float base = -0.3f + t * 0.55f;
        needles.frustum(vec3(0, base, 0), vec3(0, base + 0.42f - t * 0.1f, 0), 0.38f - t * 0.07f * 3.5f, 0, 8,
                        shade(dark, 1.0f + 0.12f * static_cast<float>(i)));
    }
    return oneNode("Pine", {{std::move(bark), "Bark"}, {std::move(needles), "Needles"}});
}

// The pine seen from afar: a trunk under two cones spanning the four.
ModelFile pineFar() {
    MeshBuilder bark;
    bark.frustum(vec3(0, kFloor, 0), vec3(0, -0.2f, 0), 0.06f, 0.05f, 4, {0.36f, 0.25f, 0.16f, 1});
    MeshBuilder needles;
    const Colour dark{0.13f, 0.3f, 0.17f, 1};
    needles.frustum(vec3(0, -0.3f, 0), vec3(0, 0.2f, 0), 0.38f, 0, 6, shade(dark, 1.06f));
    needles.frustum(vec3(0, 0.0f, 0), vec3(0, 0.46f, 0), 0.24f, 0, 6, shade(dark, 1.3f));
    return oneNode("PineFar", {{std::move(bark), "Bark"}, {std::move(needles), "Needles"}});
}

}  // namespace

void addDecorations(std::vector<ModelFile>& out) {
    out.push_back(grassTuft());
    out.push_back(flowers());
    out.push_back(bush());
    out.push_back(bushFar());
    out.push_back(stone());
    out.push_back(tree());
    out.push_back(treeFar());
    out.push_back(pine());
    out.push_back(pineFar());
}

}  // namespace talon::models
