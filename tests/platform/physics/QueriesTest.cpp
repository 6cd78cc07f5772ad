/*
 * Checks the static Physics facade against a running engine scene: which collider a ray finds, how
 * layers and the trigger setting filter it, and when scene changes become visible to rays. The
 * fixture starts the physics system before the three boxes are made, and the facade answers for
 * that system. Enabling and disabling a collider shows at once, while moves and layer changes wait
 * for a step or SyncTransforms.
 */
#include "PhysicsScene.h"
#include "platform/core/Json.h"

#include "platform/physics/Physics.h"

#include <optional>
#include <string>

namespace talon::test {
namespace {

/// Along +Z from the origin: a trigger at z = 3, a solid on layer 8 at z = 6. Along +X: a solid
/// on the ignore-raycast layer at x = 4.
class Queries : public PhysicsScene {
protected:
    // The PhysicsScene constructor has already run here, so the system is up when the boxes are
    // added. They are 1 m wide, which puts the faces a ray from the origin meets at 2.5, 5.5 and
    // 3.5.
    Queries() {
        boxAt("Trigger", {0, 0, 3}, Vec3(1.0f), true);
        boxAt("Solid", {0, 0, 6}, Vec3(1.0f), false, 8);
        boxAt("Hidden", {4, 0, 0}, Vec3(1.0f), false, Physics::IgnoreRaycastLayer);
    }

    /// The name of the object hit first, or nothing.
    static std::optional<std::string> firstHit(Vec3 direction, int mask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(Vec3(0), direction, hit, 100.0f, mask)) return std::nullopt;
        return hit.object().name();
    }
};

TEST_F(Queries, RaysSkipTriggersByTheSettingAndRespectLayerMasks) {
    struct Case {
        const char* name;
        Vec3 direction;
        int mask;
        bool hitTriggers;
        std::optional<std::string> expected;
    };
    // The trigger is on layer 0. A mask of layer 8 therefore passes it even with triggers on and
    // finds the solid, while a mask without layer 8 and with triggers off finds nothing.
    const Case cases[] = {
        {"triggers skipped by default", {0, 0, 1}, Physics::DefaultRaycastLayers, false, "Solid"},
        {"triggers hit when set", {0, 0, 1}, Physics::DefaultRaycastLayers, true, "Trigger"},
        {"mask without layer 8", {0, 0, 1}, ~(1 << 8), false, std::nullopt},
        {"mask of layer 8 only", {0, 0, 1}, 1 << 8, true, "Solid"},
        {"ignore-raycast layer left out by default", {1, 0, 0}, Physics::DefaultRaycastLayers, false, std::nullopt},
        {"and by the full mask", {1, 0, 0}, Physics::AllLayers, false, std::nullopt},
        {"hit when its bit is asked for", {1, 0, 0}, Physics::IgnoreRaycastMask, false, "Hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, since the value stays with the system and would carry over from the
        // case before.
        Physics::setQueriesHitTriggers(c.hitTriggers);
        EXPECT_EQ(firstHit(c.direction, c.mask), c.expected);
    }
}

TEST_F(Queries, HitDescribesTheSurfaceAndTheSettingStartsFromTheProjectFile) {
    EXPECT_FALSE(Physics::queriesHitTriggers());
    Settings settings;
    settings.apply({{"physics", {{"queries_hit_triggers", true}}}}, "test settings");
    restartPhysics(settings);  // the scene's colliders join the new system
    EXPECT_TRUE(Physics::queriesHitTriggers());

    RaycastHit hit;
    // The direction has length 2, yet the distance is in metres along the ray: the near face of
    // the trigger is at 3 - 0.5 = 2.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), {0, 0, 2}, 100.0f, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.object().name(), "Trigger");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    const auto all = Physics::RaycastAll(Vec3(0), {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].object().name(), "Trigger");
    EXPECT_EQ(all[1].object().name(), "Solid");
    EXPECT_FALSE(Physics::Raycast(Vec3(0), {0, 0, 1}, 2.0f)) << "short of the trigger";

    // A type known only to this test: Raycast takes it for its origin and direction members.
    struct CameraRay {
        Vec3 origin;
        Vec3 direction;
    };
    EXPECT_TRUE(Physics::Raycast(CameraRay{{0, 0, 10}, {0, 0, -1}}, hit));
    EXPECT_EQ(hit.object().name(), "Solid");
}

TEST_F(Queries, RaysSeeCollidersAsTheyEnterAndLeaveTheWorld) {
    SceneObject& solid = *engine.find("Solid");
    solid.getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(firstHit({0, 0, 1}), std::nullopt) << "disabled: out at once";
    solid.getComponent<Collider>()->setEnabled(true);
    EXPECT_EQ(firstHit({0, 0, 1}), "Solid");

    solid.setPosition({0, 0, -6});
    solid.setLayer(0);
    // Mask 1 is layer 0 alone. The world still has the box at z = 6 on layer 8, so both the place
    // and the layer are out of date until the sync.
    EXPECT_EQ(firstHit({0, 0, -1}, 1), std::nullopt) << "moves and layers show at the next step";
    Physics::SyncTransforms();
    EXPECT_EQ(firstHit({0, 0, -1}, 1), "Solid");

    RaycastHit kept;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), {0, 0, -1}, kept));
    engine.destroyImmediate(solid);
    EXPECT_FALSE(kept.collider) << "a kept hit reads as absent once its collider is gone";
    EXPECT_EQ(firstHit({0, 0, -1}), std::nullopt);
}

// Uses TEST without the fixture, so no physics system exists and the facade has nothing to ask.
TEST(PhysicsFacade, NeedsARunningSystem) {
    EXPECT_THROW(Physics::Raycast(Vec3(0), {0, 0, 1}), std::logic_error);
    EXPECT_THROW(Physics::gravity(), std::logic_error);
}

}  // namespace
}  // namespace talon::test
