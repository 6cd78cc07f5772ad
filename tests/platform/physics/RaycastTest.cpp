#include "PhysicsTestWorld.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace talon::test {
namespace {

// Along +x from the origin: a trigger at 3, a box on the ignore-raycast layer at 4, a solid box
// at 5 and one on layer 5 at 6.
class RaycastScene : public testing::Test {
protected:
    // The half extent is 0.25, so a ray coming from the origin meets the box at x - 0.25.
    BodyId add(float x, int layer, bool isTrigger) {
        BodyDef def = boxDef({x, 0, 0}, glm::vec3(0.25f), Motion::Static, isTrigger);
        def.layer = layer;
        return world.create(def);
    }

    // With hitTriggers left empty, the world's own setting decides; a value given here overrides
    // it for this one call.
    std::optional<BodyId> first(std::uint32_t mask = ~0u, std::optional<bool> hitTriggers = {}) const {
        const auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, 100, mask, hitTriggers);
        if (!hit) return std::nullopt;
        return hit->body;
    }

    // Has to stay above the four ids: members are initialized in order of declaration, and each
    // add() below creates its body in this world.
    PhysicsWorld world;
    BodyId trigger = add(3, 0, true);
    BodyId ignored = add(4, 2, false);
    BodyId solid = add(5, 0, false);
    BodyId layered = add(6, 5, false);
};

TEST_F(RaycastScene, ClosestHitIsOnTheSurface) {
    // A direction of length 2 must not scale the distance, which is 5 - 0.25 = 4.75 to the solid
    // box. The trigger at 3 and the ignored box at 4 are nearer but left out by default.
    const auto hit = world.raycast({0, 0, 0}, {2, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, solid);
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.75f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, INFINITY));
    EXPECT_NEAR(world.raycast({0, 0, 0}, {1, 0, 0}, INFINITY)->distance, 4.75f, 1e-3f);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 4.7f)) << "beyond maxDistance";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 100)) << "no direction";
    // The ray starts at the centre of the solid box and ends at 5.2, inside its far face at 5.25
    // and short of the next box at 5.75.
    EXPECT_FALSE(world.raycast({5, 0, 0}, {1, 0, 0}, 0.2f)) << "starting inside a body";
}

TEST_F(RaycastScene, TriggersFollowTheSettingOrTheCall) {
    EXPECT_EQ(first(), solid);
    EXPECT_EQ(first(~0u, true), trigger);
    world.setQueriesHitTriggers(true);
    EXPECT_EQ(first(), trigger);
    EXPECT_EQ(first(~0u, false), solid);

    // The same setting can be given at construction, without a later call to the setter.
    PhysicsWorld hitting({.queriesHitTriggers = true});
    const BodyId zone = hitting.create(boxDef({3, 0, 0}, glm::vec3(0.25f), Motion::Static, true));
    ASSERT_TRUE(hitting.raycast({0, 0, 0}, {1, 0, 0}, 10));
    EXPECT_EQ(hitting.raycast({0, 0, 0}, {1, 0, 0}, 10)->body, zone);
}

TEST_F(RaycastScene, LayerMasksAndTheIgnoreRaycastLayer) {
    const struct {
        std::uint32_t mask;
        std::optional<BodyId> expected;
    } cases[] = {
        {~0u, solid},  // the full mask leaves the ignore-raycast layer out
        {1u << 5, layered},  // only layer 5
        {1u << 2, ignored},  // asking for the ignore-raycast layer hits it
        {(1u << 0) | (1u << 2), ignored},  // among other layers too
        {~0u & ~1u, ignored},  // any mask but the full one with its bit asks for it
        {~0u & ~(1u << 2), solid},
        {0u, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(first(c.mask), c.expected) << "mask " << std::hex << c.mask;

    PhysicsWorld noIgnoreLayer({.ignoreRaycastLayer = -1});
    const BodyId onTwo = noIgnoreLayer.create([] {
        BodyDef def = boxDef({4, 0, 0}, glm::vec3(0.25f));
        def.layer = 2;
        return def;
    }());
    ASSERT_TRUE(noIgnoreLayer.raycast({0, 0, 0}, {1, 0, 0}, 10));
    EXPECT_EQ(noIgnoreLayer.raycast({0, 0, 0}, {1, 0, 0}, 10)->body, onTwo);
}

TEST_F(RaycastScene, DisabledBodiesAreNeverHit) {
    world.setEnabled(solid, false);
    EXPECT_EQ(first(), layered);
    world.setEnabled(trigger, false);
    // Triggers are asked for, but the trigger and the solid box are both disabled at this point,
    // which leaves the one on layer 5.
    EXPECT_EQ(first(~0u, true), layered);
    world.setEnabled(solid, true);
    EXPECT_EQ(first(), solid);
    world.destroy(solid);
    EXPECT_EQ(first(), layered);
}

TEST_F(RaycastScene, AllHitsNearestFirst) {
    // Cast backwards from x = 10, so the order is the reverse of creation and cannot come from the
    // body indices. The box on the ignore-raycast layer is missing under the full mask, and the
    // far side of the trigger is at 3.25, hence 10 - 3.25 = 6.75.
    const std::vector<RayHit> hits = world.raycastAll({10, 0, 0}, {-1, 0, 0}, 100, ~0u, true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].body, layered);
    EXPECT_EQ(hits[1].body, solid);
    EXPECT_EQ(hits[2].body, trigger);
    EXPECT_NEAR(hits[2].distance, 6.75f, 1e-3f);
    EXPECT_TRUE(world.raycastAll({0, 10, 0}, {1, 0, 0}, 100).empty());
}

TEST_F(RaycastScene, MovedBodiesAreHitWhereTheyAreBeforeAnyStep) {
    // Moves the box off the x axis onto z, with its near face at 8 - 0.25 = 7.75. The old place
    // must be empty and the new one filled without a step.
    world.setPose(solid, {0, 0, 8}, kIdentity);
    EXPECT_EQ(first(), layered);
    const auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, solid);
    EXPECT_NEAR(hit->distance, 7.75f, 1e-3f);
}

TEST(Raycast, ShapeFollowsScaleCenterAndRotation) {
    PhysicsWorld world;
    BodyDef def = sphereDef({10, 0, 0}, 0.5f);
    // The offset is scaled as well: 1 * 2 puts the centre at x = 12, and the radius becomes 0.5 *
    // 2 = 1, so the surface is met at 11.
    def.shape.center = {1, 0, 0};
    def.scale = {2, -1, 1};  // the sphere takes the largest |scale|
    const BodyId ball = world.create(def);
    auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 11.0f, 1e-2f);  // center at 12, radius 1

    // A quarter turn about Y puts the offset center at z = -2.
    world.setPose(ball, {10, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Comes straight down on the turned center; the top of the sphere is at y = 1, which is 4 m
    // below the start at 5.
    hit = world.raycast({10, 5, -2}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-2f);

    // boxDef only supplies the position and defaults here. Scaled by 3 in y, the 2 m capsule
    // reaches from y = -3 to 3, so a ray from y = 10 travels 7 m.
    BodyDef capsule = boxDef({0, 0, 20});
    capsule.shape.kind = ShapeKind::Capsule;
    capsule.shape.radius = 0.5f;
    capsule.shape.height = 2.0f;
    capsule.scale = {1, 3, 1};  // 6 m tall
    world.create(capsule);
    hit = world.raycast({0, 10, 20}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-2f);
}

TEST_F(RaycastScene, ClosestAcceptedSkipsNearerBodiesTheFilterRefuses) {
    std::vector<BodyId> asked;
    const auto hit = world.raycastClosest(
        {0, 0, 0}, {1, 0, 0}, 100,
        [&](BodyId body) {
            asked.push_back(body);
            return body != solid;
        },
        ~0u, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, trigger);
    EXPECT_NEAR(hit->distance, 2.75f, 1e-5f);
    EXPECT_FALSE(world.raycastClosest({0, 0, 0}, {1, 0, 0}, 100, [](BodyId) { return false; }));

    // Without triggers the refused solid box is passed for the layered one behind it.
    const auto behind = world.raycastClosest({0, 0, 0}, {1, 0, 0}, 100, [&](BodyId body) { return body != solid; });
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->body, layered);
    EXPECT_NEAR(behind->distance, 5.75f, 1e-5f);
}

// Ground-sized shapes: the hit lies on the surface to well under a millimetre, wherever the
// ray comes down, also on a 100 km box whose faces are 50 km from its centre.
TEST(Raycast, LargeShapesAreHitExactly) {
    struct Case {
        const char* what;
        BodyDef def;
        glm::vec3 surfaceTop;  // the top surface point under the ray at x = z = 0 offsets below
    };
    BodyDef kmBox = boxDef({0, -500, 0}, glm::vec3(500));
    BodyDef wideBox = boxDef({0, -50000, 0}, glm::vec3(50000));
    BodyDef flatBox = boxDef({0, -0.5f, 0}, {50000, 0.5f, 50000});
    BodyDef ball = sphereDef({0, -20000, 0}, 20000);
    const Case cases[] = {{"1 km box", kmBox, {}}, {"100 km box", wideBox, {}}, {"100 km slab", flatBox, {}}, {"40 km sphere", ball, {}}};
    const glm::vec2 spots[] = {{0, 0}, {123.4f, -321.7f}, {-499.9f, 499.9f}, {37.25f, 0.125f}, {-250, -1}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        world.create(c.def);
        for (const glm::vec2 spot : spots) {
            for (const float height : {0.5f, 10.0f, 3000.0f}) {
                const glm::vec3 origin(spot.x, height, spot.y);
                const auto hit = world.raycast(origin, {0, -1, 0}, INFINITY);
                ASSERT_TRUE(hit) << c.what << " from " << origin.x << ", " << height << ", " << origin.z;
                // The sphere's top bends away from the ray's foot; its exact height is known.
                const double r = 20000.0;
                const double dx = spot.x, dz = spot.y;
                const double top = c.def.shape.kind == ShapeKind::Sphere ? std::sqrt(r * r - dx * dx - dz * dz) - r : 0.0;
                EXPECT_NEAR(hit->point.y, top, 1e-3) << c.what;
                EXPECT_NEAR(hit->distance, height - top, 1e-3) << c.what;
                EXPECT_NEAR(hit->point.x, spot.x, 1e-3) << c.what;
                EXPECT_GT(hit->normal.y, 0.99f) << c.what;
            }
        }
        // A slanted ray onto the top face from far away.
        const glm::vec3 origin(-300, 400, 0);
        const auto hit = world.raycast(origin, glm::vec3(3, -4, 0), INFINITY);
        ASSERT_TRUE(hit) << c.what;
        if (c.def.shape.kind == ShapeKind::Box) {
            EXPECT_NEAR(hit->distance, 500.0f, 1e-3f) << c.what;
            EXPECT_NEAR(hit->point.x, 0.0f, 1e-3f) << c.what;
        }
    }
}

// Each shape kind, rotated and offset: distance, point and outward normal of the first hit.
TEST(Raycast, ExactHitsOnEveryShapeKind) {
    struct Case {
        const char* what;
        BodyDef def;
        glm::vec3 origin, direction;
        float distance;
        glm::vec3 normal;
    };
    BodyDef turned = boxDef({0, 0, 0}, {2, 1, 1});
    turned.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));  // long side up
    BodyDef capsule = boxDef({0, 0, 0});
    capsule.shape.kind = ShapeKind::Capsule;
    capsule.shape.radius = 1;
    capsule.shape.height = 6;  // cylinder from y = -2 to 2
    BodyDef tilted = capsule;
    tilted.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // axis along z
    BodyDef ball = capsule;
    ball.shape.height = 2;  // no cylinder: a sphere
    BodyDef offset = sphereDef({0, 0, 0}, 1);
    offset.shape.center = {0, 0, 5};
    const Case cases[] = {
        {"turned box, top", turned, {0, 10, 0}, {0, -1, 0}, 8, {0, 1, 0}},
        {"turned box, side", turned, {-10, 0, 0}, {1, 0, 0}, 9, {-1, 0, 0}},
        {"turned box, along an edge", turned, {-0.999f, 1.999f, 5}, {0, 0, -1}, 4, {0, 0, 1}},
        {"capsule, cylinder", capsule, {5, 1.5f, 0}, {-1, 0, 0}, 4, {1, 0, 0}},
        {"capsule, top cap", capsule, {0, 10, 0}, {0, -1, 0}, 7, {0, 1, 0}},
        {"capsule, bottom cap off axis", capsule, {0.6f, -10, 0}, {0, 1, 0}, 10 - 2 - 0.8f, {0.6f, -0.8f, 0}},
        {"capsule as short as it is wide", ball, {0.1f, 5, 0}, {0, -1, 0}, 5 - std::sqrt(0.99f), {0.1f, std::sqrt(0.99f), 0}},
        {"tilted capsule, end", tilted, {0, 0, 10}, {0, 0, -1}, 7, {0, 0, 1}},
        {"offset sphere", offset, {0, 10, 5}, {0, -2, 0}, 9, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        world.create(c.def);
        const auto hit = world.raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        const glm::vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::distance(hit->point, expected), 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f) << c.what;
        EXPECT_FALSE(world.raycast(c.origin, c.direction, c.distance - 0.01f)) << c.what << ": short of it";
        EXPECT_FALSE(world.raycast(c.def.position + c.def.rotation * c.def.shape.center, c.direction, 100)) << c.what << ": from inside";
    }
}

// A box is hit at its full extents: rays that run along a face plane or an edge, or start at a corner,
// parallel to the axes, graze it there; a hair outside they miss. The box, 2 m wide, stands at the
// origin, still or moving.
TEST(Raycast, RaysAlongAFaceAnEdgeOrACornerGrazeTheBox) {
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        float distance;
    };
    const Case cases[] = {
        {"along the top face", {-5, 1, 0}, {1, 0, 0}, 4},          {"along the bottom face", {0, -1, 7}, {0, 0, -1}, 6},
        {"down a side face", {1, 9, 0.3f}, {0, -1, 0}, 8},         {"along a top edge", {-5, 1, 1}, {1, 0, 0}, 4},
        {"down a vertical edge", {-1, 6, -1}, {0, -1, 0}, 5},      {"along a side edge onto a corner", {1, 1, -3}, {0, 0, 1}, 2},
        {"from a corner along an edge", {1, 1, 1}, {0, 0, -1}, 0},
    };
    for (const Motion motion : {Motion::Static, Motion::Kinematic}) {
        PhysicsWorld world;
        world.create(boxDef({0, 0, 0}, glm::vec3(1), motion));
        for (const Case& c : cases) {
            const auto hit = world.raycast(c.origin, c.direction, 100);
            ASSERT_TRUE(hit) << c.what;
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
            glm::vec3 outside = c.origin;
            for (int axis = 0; axis < 3; ++axis)
                if (c.direction[axis] == 0 && std::abs(outside[axis]) == 1) outside[axis] *= 1.001f;
            EXPECT_FALSE(world.raycast(outside, c.direction, 100)) << c.what << ", a millimetre outside";
        }
    }
}

}  // namespace
}  // namespace talon::test
