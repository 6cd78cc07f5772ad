/*
 * Checks that world positions, scales and change stamps stay right when ancestors move or the
 * parent changes. The fixture builds a three-level chain and reads the leaf's world position up
 * front, so a change that fails to reach cached values shows up as a stale result.
 */
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace talon {
namespace {

// Allows 1e-4 per component, since rotations leave small float errors.
bool near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// A chain root > mid > leaf whose world values are read (and so cached) before each change.
class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        mid.setParent(&root);
        leaf.setParent(&mid);
        root.setLocalPosition({10, 0, 0});
        mid.setLocalPosition({0, 2, 0});
        leaf.setLocalPosition({0, 0, 1});
        (void)leaf.position();
    }
    // Declared before the references below, whose initialisers create their objects in it.
    Scene scene{"Test", 0};
    SceneObject& root = scene.createObject("Root");
    SceneObject& mid = scene.createObject("Mid");
    SceneObject& leaf = scene.createObject("Leaf");
};

TEST_F(TransformTest, AncestorChangesReachCachedDescendants) {
    EXPECT_TRUE(near(leaf.position(), {10, 2, 1}));

    // A quarter turn about up carries +z to +x, so the leaf's offset (0, 2, 1) becomes (1, 2, 0)
    // from a root at x = 10.
    root.setLocalRotation(angleAxis(90, axis::up));
    EXPECT_TRUE(near(leaf.position(), {11, 2, 0}));
    EXPECT_TRUE(near(leaf.forward(), {1, 0, 0}));

    // Doubles the leaf's offset from mid, from 1 to 2, which moves x from 11 to 12; a point one
    // unit ahead of the leaf then lies at 14.
    mid.setLocalScale({2, 2, 2});
    EXPECT_TRUE(near(leaf.position(), {12, 2, 0}));
    EXPECT_TRUE(near(leaf.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near(leaf.transformPoint({0, 0, 1}), {14, 2, 0}));
    EXPECT_TRUE(near(leaf.inverseTransformPoint({14, 2, 0}), {0, 0, 1}));

    // A second change above an already stale subtree still reaches it.
    root.setLocalPosition({0, 0, 0});
    mid.setLocalPosition({0, 3, 0});
    EXPECT_TRUE(near(leaf.position(), {2, 3, 0}));
}

TEST_F(TransformTest, StampGrowsWithAnyAncestorAndStaysWhenNothingMoves) {
    const auto before = leaf.transformStamp();
    EXPECT_EQ(leaf.transformStamp(), before);
    (void)root.position();
    // Reading a world value must not count as a change.
    EXPECT_EQ(leaf.transformStamp(), before);

    root.setLocalPosition({1, 1, 1});
    const auto moved = leaf.transformStamp();
    EXPECT_GT(moved, before);
    // A sibling branch moving leaves this one alone.
    auto& other = scene.createObject("Other");
    other.setParent(&root);
    other.setLocalPosition({5, 5, 5});
    EXPECT_EQ(leaf.transformStamp(), moved);
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
    auto& far = scene.createObject("Far");
    far.setLocalPosition({-5, 0, 0});
    (void)far.position();

    leaf.setParent(&far);
    // By default the world pose is kept, so the leaf's local x becomes 15 under a parent at -5.
    // Moving that parent to -6 then gives 9.
    EXPECT_TRUE(near(leaf.position(), {10, 2, 1}));
    far.setLocalPosition({-6, 0, 0});
    EXPECT_TRUE(near(leaf.position(), {9, 2, 1}));

    // With false the local values are kept instead, and the world position follows from the new
    // parent.
    leaf.setParent(&mid, false);
    EXPECT_TRUE(near(leaf.position(), mid.transformPoint(leaf.localPosition())));
    leaf.setParent(nullptr, false);
    EXPECT_TRUE(near(leaf.position(), leaf.localPosition()));
}

}  // namespace
}  // namespace talon
