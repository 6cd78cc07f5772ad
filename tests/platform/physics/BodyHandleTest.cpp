/*
 * Checks the handle and argument rules of PhysicsWorld directly, without an engine. A BodyId pairs
 * a slot index with a generation, so a handle to a destroyed body can be told from the body that
 * now uses its slot. Bad arguments throw std::invalid_argument and leave the body as it was.
 */
#include "PhysicsTestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace talon::test {
namespace {

TEST(BodyHandle, DestroyedHandleStaysDeadWhenItsSlotIsReused) {
    PhysicsWorld world;
    EXPECT_FALSE(world.isValid(BodyId{}));
    const BodyId old = world.create(boxDef({0, 0, 0}));
    world.destroy(old);
    world.destroy(old);  // a second destroy does nothing
    // The freed slot is used again, so the index alone would make the old handle point at this
    // body; the new generation is what keeps the two apart.
    const BodyId reused = world.create(boxDef({1, 0, 0}));
    EXPECT_EQ(reused.index, old.index);
    EXPECT_NE(reused.generation, old.generation);
    EXPECT_FALSE(world.isValid(old));
    EXPECT_TRUE(world.isValid(reused));
    EXPECT_THROW(world.setPose(old, {0, 0, 0}, kIdentity), std::invalid_argument);
    EXPECT_THROW((void)world.position(old), std::invalid_argument);
    EXPECT_EQ(world.position(reused), glm::vec3(1, 0, 0));
}

TEST(BodyHandle, RefusedValuesNameTheProblemAndChangeNothing) {
    PhysicsWorld world;
    BodyDef bad = sphereDef({0, 0, 0});
    bad.layer = 32;
    try {
        world.create(bad);
        FAIL() << "layer 32 accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "PhysicsWorld::create: BodyDef.layer must be 0..31, got 32");
    }

    const BodyId body = world.create(sphereDef({0, 0, 0}, 0.5f, Motion::Dynamic));
    // Only the radius is wrong here, so the throw and the unchanged 0.5 below come from that one
    // value.
    ShapeDef negative;
    negative.kind = ShapeKind::Sphere;
    negative.radius = -1;
    EXPECT_THROW(world.setShape(body, negative), std::invalid_argument);
    EXPECT_EQ(world.shape(body).radius, 0.5f);
    EXPECT_THROW(world.setMass(body, 0), std::invalid_argument);
    EXPECT_EQ(world.mass(body), 1.0f);
    EXPECT_THROW(world.setLayer(body, -1), std::invalid_argument);
    EXPECT_EQ(world.layer(body), 0);
    EXPECT_THROW(world.setPose(body, {NAN, 0, 0}, kIdentity), std::invalid_argument);
    EXPECT_EQ(world.position(body), glm::vec3(0.0f));
    EXPECT_THROW(world.step(0), std::invalid_argument);
    EXPECT_THROW((void)world.raycast({0, 0, 0}, {INFINITY, 0, 0}, 1), std::invalid_argument);
    // The constructor applies the same 0..31 upper limit to its own layer setting.
    EXPECT_THROW(PhysicsWorld({.ignoreRaycastLayer = 32}), std::invalid_argument);
}

}  // namespace
}  // namespace talon::test
