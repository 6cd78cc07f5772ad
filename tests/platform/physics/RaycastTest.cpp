#include "PhysicsTestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace talon::test {
namespace {

// Along +x from the origin: a trigger at 3, a box on the ignore-raycast layer at 4, a solid box
// at 5 and one on layer 5 at 6.
class RaycastScene : public testing::Test {
protected:
    BodyId add(float x, int layer, bool isTrigger) {
        BodyDef def = boxDef({x, 0, 0}, glm::vec3(0.25f), Motion::Static, isTrigger);
        def.layer = layer;
        return world.create(def);
    }

    std::optional<BodyId> first(std::uint32_t mask = ~0u, std::optional<bool> hitTriggers = {}) const {
        const auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, 100, mask, hitTriggers);
        if (!hit) return std::nullopt;
        return hit->body;
    }

    PhysicsWorld world;
    BodyId trigger = add(3, 0, true);
    BodyId ignored = add(4, 2, false);
    BodyId solid = add(5, 0, false);
    BodyId layered = add(6, 5, false);
};

TEST_F(RaycastScene, ClosestHitIsOnTheSurface) {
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
    EXPECT_FALSE(world.raycast({5, 0, 0}, {1, 0, 0}, 0.2f)) << "starting inside a body";
}

TEST_F(RaycastScene, TriggersFollowTheSettingOrTheCall) {
    EXPECT_EQ(first(), solid);
    EXPECT_EQ(first(~0u, true), trigger);
    world.setQueriesHitTriggers(true);
    EXPECT_EQ(first(), trigger);
    EXPECT_EQ(first(~0u, false), solid);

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
        {~0u, solid},                      // the full mask leaves the ignore-raycast layer out
        {1u << 5, layered},                // only layer 5
        {1u << 2, ignored},                // asking for the ignore-raycast layer hits it
        {(1u << 0) | (1u << 2), ignored},  // among other layers too
        {~0u & ~1u, ignored},              // any mask but the full one with its bit asks for it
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
    EXPECT_EQ(first(~0u, true), layered);
    world.setEnabled(solid, true);
    EXPECT_EQ(first(), solid);
    world.destroy(solid);
    EXPECT_EQ(first(), layered);
}

TEST_F(RaycastScene, AllHitsNearestFirst) {
    const std::vector<RayHit> hits = world.raycastAll({10, 0, 0}, {-1, 0, 0}, 100, ~0u, true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].body, layered);
    EXPECT_EQ(hits[1].body, solid);
    EXPECT_EQ(hits[2].body, trigger);
    EXPECT_NEAR(hits[2].distance, 6.75f, 1e-3f);
    EXPECT_TRUE(world.raycastAll({0, 10, 0}, {1, 0, 0}, 100).empty());
}

TEST_F(RaycastScene, MovedBodiesAreHitWhereTheyAreBeforeAnyStep) {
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
    def.shape.center = {1, 0, 0};
    def.scale = {2, -1, 1};  // the sphere takes the largest |scale|
    const BodyId ball = world.create(def);
    auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 11.0f, 1e-2f);  // center at 12, radius 1

    // A quarter turn about Y puts the offset center at z = -2.
    world.setPose(ball, {10, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    hit = world.raycast({10, 5, -2}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-2f);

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

}  // namespace
}  // namespace talon::test
