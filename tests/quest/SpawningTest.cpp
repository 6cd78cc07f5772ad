// Spawners, the delayed activator and the shared stop flag, on the quests that switch them on.
#include "CreatureLevel.h"

#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "quest/ActiveEnemyAfterTime.h"
#include "quest/spawnEnemy.h"

namespace talon::test {
namespace {

// Runs quests that switch on spawners or the delayed activator and checks when, where and how many
// creatures appear. Each spawner keeps its own `count`, but `stopEnemy` is static: the first
// spawner to reach its limit sets it for all, and one that begins clears it for all. What a
// spawner does therefore depends on which others are running and in what order they started.
class SpawningTest : public CreatureLevel {
protected:
    spawnEnemy& spawner(const std::string& path) { return *object(path).getComponent<spawnEnemy>(); }
    // The spawn points are children of the spawner too, so they are taken off to leave the
    // creatures.
    std::size_t spawned(const std::string& path) { return object(path).childCount() - spawner(path).spawnPoints.size(); }
};

TEST_F(SpawningTest, TheFirstCreatureComesAfterTheIntervalAndTheNextAfterAnother) {
    play(3);
    const float begun = Time::time();
    spawnEnemy& slow = spawner("Spawners/Slow");
    const float first = runUntil([&] { return slow.count == 1; }, 20);
    EXPECT_NEAR(first, 15, 0.03f);
    EXPECT_NEAR(Time::time() - begun, 15, 0.03f);
    // The copy sits under the spawner at one of its points, with the point's rotation.
    SceneObject* beetle = object("Spawners/Slow").findChild("Beetle");
    ASSERT_NE(beetle, nullptr);
    const bool east = glm::distance(beetle->position(), object("Spawners/Slow/East").position()) < 1e-3f;
    const bool west = glm::distance(beetle->position(), object("Spawners/Slow/West").position()) < 1e-3f;
    ASSERT_TRUE(east || west);
    const Quat expected = object(east ? "Spawners/Slow/East" : "Spawners/Slow/West").rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(beetle->rotation(), expected)), 1, 1e-4f);
    // Stops just short of the next interval; the 0.12 seconds after it bring the wait since the
    // first creature to 15.02 and cross it.
    run(14.9f);
    EXPECT_EQ(slow.count, 1);
    run(0.12f);
    EXPECT_EQ(slow.count, 2);
    EXPECT_EQ(spawned("Spawners/Slow"), 2u);
}

// By 6.02 seconds DenA has its third creature and sets the flag, which holds DenB at two. Thirty
// seconds later the total is still 3 + 2 = 5.
TEST_F(SpawningTest, TheFirstSpawnerToReachItsLimitStopsEverySpawner) {
    play(2);
    spawnEnemy& a = spawner("Spawners/Pair/DenA");
    spawnEnemy& b = spawner("Spawners/Pair/DenB");
    run(6.02f);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(b.count, 2);
    EXPECT_TRUE(spawnEnemy::stopEnemy);
    run(30);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(spawned("Spawners/Pair/DenA") + spawned("Spawners/Pair/DenB"), 5u);
}

// A stopped spawner is held, not ended: once Slow begins and clears the flag, DenB grows past its
// two creatures within two seconds.
TEST_F(SpawningTest, ASpawnerThatBeginsClearsTheStopFlagForAll) {
    play(2);
    run(6.02f);
    ASSERT_TRUE(spawnEnemy::stopEnemy);
    object("Spawners/Slow").setActive(true);
    frame();
    EXPECT_FALSE(spawnEnemy::stopEnemy);
    run(2);
    EXPECT_GT(spawner("Spawners/Pair/DenB").count, 2);
}

TEST_F(SpawningTest, AStoppedSpawnerStillDrawsItsPointAndItsCreature) {
    play(3);
    spawnEnemy& slow = spawner("Spawners/Slow");
    spawnEnemy::stopEnemy = true;
    Random::seed(42);
    slow.Spawn();
    const float after = Random::value();
    Random::seed(42);
    (void)Random::range(0, 2);
    (void)Random::range(0, 1);
    // Both runs start from seed 42. Spawn has to use up one draw among two points and one among a
    // single template although it makes nothing; skipping either would shift the random values
    // that follow.
    EXPECT_EQ(after, Random::value());
    EXPECT_EQ(slow.count, 0);
    EXPECT_EQ(spawned("Spawners/Slow"), 0u);
}

struct InsectCase {
    int quest;
    bool beetleCapsuleOn;
};

class InsectQuests : public SpawningTest, public ::testing::WithParamInterface<InsectCase> {};

// The snake's capsule stays off in all three quests, so the switch depends on the kind of creature
// as well as on the quest.
TEST_P(InsectQuests, OnlyInsectsSpawnedInQuestsTwentyAndTwentyOneGetTheirCapsule) {
    play(GetParam().quest);
    run(1.02f);
    SceneObject* beetle = object("Spawners/Insects/Beetles").findChild("Beetle");
    SceneObject* snake = object("Spawners/Insects/Snakes").findChild("Snake");
    ASSERT_NE(beetle, nullptr);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(beetle->getComponent<CapsuleCollider>()->enabled(), GetParam().beetleCapsuleOn);
    EXPECT_FALSE(snake->getComponent<CapsuleCollider>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Quests, InsectQuests, ::testing::Values(InsectCase{5, false}, InsectCase{20, true}, InsectCase{21, true}));

// The interval is four seconds: none is on at 3.96, one at 4.04 and all three by 12.04. Eight more
// seconds leave `i` at 3, so it does not run on past the last creature.
TEST_F(SpawningTest, TheDelayedActivatorSwitchesOnOneCreatureEachIntervalInOrder) {
    play(4);
    const auto on = [&] {
        return std::vector<bool>{shown("Spawners/Delayed/First"), shown("Spawners/Delayed/Second"), shown("Spawners/Delayed/Third")};
    };
    run(3.96f);
    EXPECT_EQ(on(), (std::vector<bool>{false, false, false}));
    run(0.08f);
    EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
    run(8);
    EXPECT_EQ(on(), (std::vector<bool>{true, true, true}));
    run(8);
    EXPECT_EQ(object("Spawners/Delayed").getComponent<ActiveEnemyAfterTime>()->i, 3);
}

TEST_F(SpawningTest, ASpawnerWithoutTemplatesOrPointsIsReportedAndSpawnsNothing) {
    play(0);
    SceneObject& empty = Engine::current().createObject("EmptyDen");
    auto& den = empty.addComponent<spawnEnemy>();
    // A one-second interval leaves time for spawns within the three seconds, so the count of 0 is
    // due to the empty lists and not to a short wait.
    den.spawnTime = 1;
    run(3);
    EXPECT_EQ(den.count, 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("spawnEnemy \"EmptyDen\""), std::string::npos) << errors.back();
}

}  // namespace
}  // namespace talon::test
