// The package's object pool: copies handed out at a pose, taken back and reused whole.
#include "CreatureScene.h"

#include "platform/packages/NpcPool.h"

namespace talon::test {
namespace {

// Takes copies of two template objects from the pool, releases them and checks which object the
// next `Spawn` returns and in what state. The pool is reached through static calls and counts its
// free copies per source object, so tests compare addresses and `available` counts. The sources
// live in the engine's template scene, apart from the copies. A released copy stays inactive until
// it is spawned again or its scene is unloaded.
class NpcPoolTest : public CreatureScene {
protected:
    NpcPoolTest() {
        deer = &engine.templateScene().createObject("Deer");
        deer->setTag("Respawn");
        deer->addComponent<NpcAi>();
        blood = &engine.templateScene().createObject("Blood");
    }
    SceneObject* deer = nullptr;
    SceneObject* blood = nullptr;
};

TEST_F(NpcPoolTest, AReleasedCopyIsReusedAtTheNewPoseWithItsCreatureWhole) {
    SceneObject& first = NpcPool::Spawn(*deer, Vec3(1, 0, 2), fromEuler(Vec3(0, 90, 0)));
    frame();
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_EQ(first.position(), Vec3(1, 0, 2));
    NpcAi& ai = *first.getComponent<NpcAi>();
    // Kills the creature so that it goes back dead, without health and with its component
    // disabled. The next `Spawn` has to undo all of that.
    ai.Damage(100, NpcAi::AttackerKind::Player);
    ASSERT_TRUE(ai.isDead());

    NpcPool::Release(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(NpcPool::available(*deer), 1u);
    EXPECT_EQ(NpcPool::available(*blood), 0u);

    SceneObject& again = NpcPool::Spawn(*deer, Vec3(5, 0, 5), identityRotation());
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.position(), Vec3(5, 0, 5));
    // `ai` is still valid because the same object came back with its component, so these checks
    // read the creature that died.
    EXPECT_FALSE(ai.isDead());
    EXPECT_TRUE(ai.enabled());
    EXPECT_EQ(ai.health(), ai.maxHealth);
    EXPECT_EQ(again.tag(), "Respawn");
    EXPECT_EQ(NpcPool::available(*deer), 0u);

    // The one free copy is in use again, so the pool has to make another.
    SceneObject& second = NpcPool::Spawn(*deer, Vec3(0), identityRotation());
    EXPECT_NE(&second, &first);
}

TEST_F(NpcPoolTest, CopiesAreReusedOnlyForTheirOwnSourceAndGoWithTheirScene) {
    SceneObject& parent = engine.createObject("Effects");
    SceneObject& drop = NpcPool::Spawn(*blood, Vec3(0), identityRotation(), &parent);
    EXPECT_EQ(drop.parent(), &parent);
    NpcPool::Release(drop);
    // A free copy exists, but of the other source; it must stay in the pool and not be handed out
    // as a deer.
    SceneObject& creature = NpcPool::Spawn(*deer, Vec3(0), identityRotation());
    EXPECT_NE(&creature, &drop);
    EXPECT_EQ(NpcPool::available(*blood), 1u);
    // Loading a scene removes the released copy with the old one. The pool must forget it too, or
    // a later `Spawn` would return a destroyed object.
    engine.loadSceneNow("Test");
    EXPECT_EQ(NpcPool::available(*blood), 0u);
}

TEST_F(NpcPoolTest, ReleasingAnObjectThePoolDidNotMakeDestroysIt) {
    SceneObject& stray = engine.createObject("Stray");
    // The reference `stray` cannot tell whether its object still exists, while this handle turns
    // false once it is destroyed.
    Ref<SceneObject> handle(stray);
    NpcPool::Release(stray);
    frame();
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace talon::test
