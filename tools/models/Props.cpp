// Things of the level that do not walk: items to pick up, nests and eggs, the traders' stalls,
// the drop-point stones, the home oak.
#include "tools/models/Models.h"
#include "tools/models/Noise.h"
#include "tools/models/Rig.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace talon::models {
namespace {

using glm::vec3;

// Vertex colours multiply the material's colour, so geometry left white takes its hue from the
// material, while parts that carry colours of their own go under a white material.
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kBark{0.42f, 0.3f, 0.18f, 1};
constexpr Colour kTwig{0.5f, 0.37f, 0.22f, 1};

// A model of one node fitted to `box` (metres), its parts added by `build` in metres.
ModelFile prop(const std::string& name, vec3 box, const std::function<void(Document&, int)>& build) {
    ModelFile file{name, {}};
    Document& d = file.document;
    // The document is still empty here, so this root is the `nodes[0]` scaled on the next line.
    const int root = d.node(name, -1, vec3(0));
    // The scale maps the box onto the unit cube, which lets every node and corner below the root
    // be given in metres: in a box 0.6 wide, x = 0.3 becomes 0.5. No side of the box may be zero.
    d.nodes[0].scale = 1.0f / box;
    build(d, root);
    return file;
}

// Lays an egg on its side: the quarter turn about x is applied first and swings the long y axis
// onto z. The shading still sees the direction before that turn, so brightness runs along the egg,
// from 0.84 at one end to 1 at the other.
void egg(MeshBuilder& m, vec3 at, float size, float tilt) {
    m.setTransform(trs(at, about({0, 0, 1}, tilt) * about({1, 0, 0}, 90)));
    m.ellipsoid(vec3(0, size * 0.15f, 0), vec3(size * 0.75f, size, size * 0.75f), 7, 6, kWhite,
                [](vec3 n) { return shade(kWhite, 0.92f + 0.08f * n.y); });
    // The transform stays in force for later shapes, so it is put back to identity for whatever
    // the caller adds next.
    m.setTransform(glm::mat4(1.0f));
}

// Tapers to 70% of `r` at `b`, so the order of the end points decides which end is thin.
void stick(MeshBuilder& m, vec3 a, vec3 b, float r) { m.frustum(a, b, r, r * 0.7f, 5, kWhite); }

// A ring of woven sticks with a hollow, `radius` metres out, `height` tall.
void nest(Document& d, int root, float radius, float height) {
    // Sticks and lining go into separate builders because each `add` takes one material.
    MeshBuilder sticks;
    const int n = 22;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        // 0.9 radians is a little over three of the 0.286 steps between sticks, so each stick
        // passes the starts of the next three and the ring looks woven.
        const float b = a + 0.9f;
        // Cycles through three levels, at -0.25, 0 and 0.25 of the height. The far end rises 0.18
        // more, so the highest reaches 0.43, and with its end radius of 0.063 it stays under the
        // box's top at 0.5.
        const float y = -height * 0.5f + height * (0.25f + 0.5f * static_cast<float>(i % 3) / 2.0f);
        const float r0 = radius * (0.78f + 0.08f * static_cast<float>(i % 2)), r1 = radius * 0.92f;
        stick(sticks, vec3(std::cos(a) * r0, y, std::sin(a) * r0), vec3(std::cos(b) * r1, y + height * 0.18f, std::sin(b) * r1),
              height * 0.09f);
    }
    // Centre and radius add up to -0.5 of the height, so the base just touches the floor of the
    // box: for 0.4 m, -0.08 - 0.12 = -0.2.
    sticks.ellipsoid(vec3(0, -height * 0.2f, 0), vec3(radius * 0.92f, height * 0.3f, radius * 0.92f), 10, 4, shade(kWhite, 0.7f));
    d.add(root, std::move(sticks), d.material("Twigs", kTwig));
    MeshBuilder hollow;
    hollow.ellipsoid(vec3(0, -height * 0.05f, 0), vec3(radius * 0.7f, height * 0.1f, radius * 0.7f), 8, 3, kWhite);
    d.add(root, std::move(hollow), d.material("Down", {0.62f, 0.55f, 0.42f, 1}));
}

}  // namespace

// Each model is centred on the origin, so its y runs from minus to plus half the box's height;
// change a box and the parts' numbers must follow it.
void addProps(std::vector<ModelFile>& out) {
    out.push_back(prop("GoldenFeather", {0.6f, 0.4f, 0.6f}, [](Document& d, int root) {
        const int feather = d.node("Feather", root, vec3(0, 0, 0), about({0, 1, 0}, 35) * about({1, 0, 0}, -20));
        MeshBuilder vane;
        // Both halves wind to face down, so the thickness builds upwards from y = 0 to 0.01, and
        // the quill's axis at 0.006 runs inside it.
        vane.polygon({{0, 0, -0.28f}, {0.07f, 0, -0.2f}, {0.1f, 0, 0.05f}, {0.05f, 0, 0.22f}, {0, 0, 0.27f}}, kWhite, 0.01f);
        vane.polygon({{0, 0, -0.28f}, {0, 0, 0.27f}, {-0.05f, 0, 0.2f}, {-0.09f, 0, 0.0f}, {-0.06f, 0, -0.2f}}, shade(kWhite, 0.9f), 0.01f);
        d.add(feather, std::move(vane), d.material("Gold", {0.98f, 0.78f, 0.22f, 1}));
        MeshBuilder quill;
        quill.frustum(vec3(0, 0.006f, -0.32f), vec3(0, 0.006f, 0.28f), 0.012f, 0.004f, 4, kWhite);
        d.add(feather, std::move(quill), d.material("Quill", {0.85f, 0.6f, 0.15f, 1}));
        // Twelve intervals make 30 degrees a key, far below the half turn at which interpolation
        // could go the other way round. A full turn and a whole sine period both end where they
        // began, so the clip loops without a jump.
        addClip(d, "Idle", 3.0f, 12, [&](float t, Pose& p) {
            p.turn(feather, about({0, 1, 0}, 360 * t));
            p.move(feather, vec3(0, 0.04f * wave(t), 0));
        });
    }));
    out.push_back(prop("Twigs", {0.6f, 0.4f, 0.6f}, [](Document& d, int root) {
        MeshBuilder m;
        for (int i = 0; i < 9; ++i) {
            const float a = 0.7f * static_cast<float>(i);
            // Height repeats every four sticks and slope every three, so no two of the nine share
            // both.
            const float y = -0.16f + 0.035f * static_cast<float>(i % 4);
            const vec3 dir(std::cos(a), 0.08f * static_cast<float>(i % 3), std::sin(a));
            stick(m, vec3(0, y, 0) - dir * 0.26f, vec3(0, y, 0) + dir * 0.26f, 0.018f);
        }
        d.add(root, std::move(m), d.material("Twigs", kTwig));
    }));
    out.push_back(prop("Egg", {0.6f, 0.4f, 0.6f}, [](Document& d, int root) {
        MeshBuilder m;
        egg(m, vec3(0, -0.04f, 0), 0.15f, 0);
        d.add(root, std::move(m), d.material("Shell", {0.95f, 0.93f, 0.86f, 1}));
    }));
    out.push_back(prop("Eggs", {0.5f, 0.3f, 0.5f}, [](Document& d, int root) {
        MeshBuilder m;
        egg(m, vec3(-0.08f, -0.05f, 0.04f), 0.09f, 10);
        egg(m, vec3(0.09f, -0.05f, 0.02f), 0.09f, -15);
        egg(m, vec3(0.0f, -0.05f, -0.1f), 0.09f, 5);
        d.add(root, std::move(m), d.material("Shell", {0.95f, 0.93f, 0.86f, 1}));
    }));
    // `nest` works around the origin, so it gets half the box's width as radius and the full
    // height.
    out.push_back(prop("Nest", {1.6f, 0.4f, 1.6f}, [](Document& d, int root) { nest(d, root, 0.8f, 0.4f); }));
    out.push_back(prop("Stall", {2.0f, 1.2f, 0.8f}, [](Document& d, int root) {
        MeshBuilder wood;
        // Reaches from -0.6, the floor of the box, up to 0.1, where it runs 5 mm into the top
        // board so that no gap shows.
        wood.box(vec3(0, -0.25f, 0), vec3(0.95f, 0.35f, 0.32f), kWhite);  // the counter
        wood.box(vec3(0, 0.12f, 0), vec3(1.0f, 0.025f, 0.38f), shade(kWhite, 1.1f));  // its top
        for (float x : {-0.92f, 0.92f}) wood.box(vec3(x, 0.3f, -0.3f), vec3(0.04f, 0.3f, 0.04f), shade(kWhite, 0.85f));
        d.add(root, std::move(wood), d.material("Wood", {0.6f, 0.44f, 0.28f, 1}));
        MeshBuilder awning;
        for (int i = 0; i < 8; ++i) {
            // Eight strips of 0.25 m cover the box's full width, from -1 to 1.
            const float x0 = -1.0f + 0.25f * static_cast<float>(i), x1 = x0 + 0.25f;
            // This corner order makes the cloth face up and to the front; reversed, its normal
            // would point down.
            awning.quad(vec3(x0, 0.6f, -0.4f), vec3(x0, 0.45f, 0.4f), vec3(x1, 0.45f, 0.4f), vec3(x1, 0.6f, -0.4f),
                        i % 2 == 0 ? Colour{0.85f, 0.2f, 0.15f, 1} : Colour{0.95f, 0.92f, 0.85f, 1});
        }
        d.add(root, std::move(awning), d.material("Cloth", kWhite));
        MeshBuilder goods;
        for (int i = 0; i < 5; ++i) {
            // Balls and crates both reach down to y = 0.14, just inside the counter top, whose
            // surface is at 0.145.
            const float x = -0.7f + 0.35f * static_cast<float>(i);
            if (i % 2 == 0)
                goods.ellipsoid(vec3(x, 0.22f, 0.05f), vec3(0.08f), 6, 4,
                                i == 2 ? Colour{0.95f, 0.8f, 0.2f, 1} : Colour{0.75f, 0.2f, 0.18f, 1});
            else
                goods.box(vec3(x, 0.2f, 0.0f), vec3(0.08f, 0.06f, 0.08f), Colour{0.55f, 0.62f, 0.3f, 1});
        }
        d.add(root, std::move(goods), d.material("Goods", kWhite));
    }));
    out.push_back(prop("DropStone", {3.0f, 0.8f, 3.0f}, [](Document& d, int root) {
        MeshBuilder m;
        m.setJitter(0.08f);
        const int n = 10;
        std::vector<vec3> topRing, bottomRing;
        for (int i = 0; i < n; ++i) {
            // The negative angle runs the ring counter-clockwise seen from above, which the top
            // polygon needs to face up and the side quads to face out.
            const float a = -6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            // Noise only adds to the radius here, at most 1.3 * 1.08 = 1.404, so the top stays
            // inside the foot's 1.5 and the sides slope outwards going down. The height is only
            // ever lowered, from 0.4 to 0.36 at most.
            const float r = 1.0f + 0.08f * noise(static_cast<float>(i), 0.5f, 5);
            topRing.push_back(vec3(std::cos(a) * 1.3f * r, 0.4f - 0.04f * noise(static_cast<float>(i), 2.5f, 9), std::sin(a) * 1.3f * r));
            bottomRing.push_back(vec3(std::cos(a) * 1.5f, -0.4f, std::sin(a) * 1.5f));
        }
        m.polygon(topRing, Colour{0.66f, 0.65f, 0.6f, 1});
        for (int i = 0; i < n; ++i) {
            // Wrapping back to the first point closes the ring exactly, although the noise itself
            // does not repeat.
            const int j = (i + 1) % n;
            m.quad(topRing[static_cast<std::size_t>(i)], bottomRing[static_cast<std::size_t>(i)], bottomRing[static_cast<std::size_t>(j)],
                   topRing[static_cast<std::size_t>(j)], Colour{0.55f, 0.54f, 0.5f, 1});
        }
        // Moss on the rim.
        for (int i = 0; i < n; i += 3)
            m.box(topRing[static_cast<std::size_t>(i)] * 0.85f + vec3(0, 0.01f, 0), vec3(0.18f, 0.02f, 0.18f),
                  Colour{0.35f, 0.5f, 0.25f, 1});
        d.add(root, std::move(m), d.material("Stone", kWhite));
    }));
    out.push_back(prop("OakTrunk", {1.2f, 8.0f, 1.2f}, [](Document& d, int root) {
        MeshBuilder m;
        m.frustum(vec3(0, -4.0f, 0), vec3(0, 4.0f, 0), 0.6f, 0.32f, 8, kWhite);
        for (int i = 0; i < 5; ++i) {
            const float a = 1.3f * static_cast<float>(i);
            const float y = 0.5f + 0.7f * static_cast<float>(i);
            // Starting on the trunk's axis hides the thick end: at the highest start, y = 3.3, the
            // trunk is still about 0.34 m in radius against the branch's 0.22.
            m.frustum(vec3(0, y, 0), vec3(std::cos(a) * 0.6f, y + 1.6f, std::sin(a) * 0.6f), 0.22f, 0.08f, 6, shade(kWhite, 0.92f));
        }
        m.frustum(vec3(0, -4.0f, 0), vec3(0.6f, -3.9f, 0.1f), 0.25f, 0.1f, 5, shade(kWhite, 0.85f));
        m.frustum(vec3(0, -4.0f, 0), vec3(-0.4f, -3.9f, -0.5f), 0.25f, 0.1f, 5, shade(kWhite, 0.85f));
        d.add(root, std::move(m), d.material("Bark", kBark));
    }));
    out.push_back(prop("OakCrown", {7.0f, 4.0f, 7.0f}, [](Document& d, int root) {
        MeshBuilder m;
        m.setJitter(0.1f);
        const vec3 clumps[7] = {{0, 0.3f, 0},         {1.8f, -0.3f, 0.6f}, {-1.7f, -0.2f, 0.9f}, {0.6f, -0.4f, -1.9f},
                                {-1.0f, 0.2f, -1.4f}, {1.2f, 0.6f, -0.8f}, {-0.4f, 0.7f, 1.6f}};
        for (int i = 0; i < 7; ++i) {
            // The large middle clump ties the smaller ones together. Sideways they must stay
            // within 3.5 m of the centre; the furthest reaches -1.9 - 1.5 = -3.4 in z.
            const float size = i == 0 ? 2.4f : 1.5f;
            const Colour green = mixColour(Colour{0.2f, 0.42f, 0.18f, 1}, Colour{0.32f, 0.55f, 0.22f, 1}, static_cast<float>(i % 3) / 2.0f);
            // Darkens the underside to 0.45 and lifts the top to 1.05, a painted light from above.
            m.ellipsoid(clumps[i], vec3(size, size * 0.75f, size), 7, 5, green, [&](vec3 n) { return shade(green, 0.75f + 0.3f * n.y); });
        }
        d.add(root, std::move(m), d.material("Leaves", kWhite));
    }));
}

}  // namespace talon::models
