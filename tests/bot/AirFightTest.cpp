// The bot's fight with a rival bird, decided from what the screen shows: the bird travels to the
// fight, waits for the rival within its reach, turns to it, drops facing a rival on the ground or
// strikes level with one in the air, takes off when nothing is ahead of its beak, and heals out of
// reach when its health runs low.
#include "bot/AirFight.h"

#include <gtest/gtest.h>

namespace talon::bot_tests {
namespace {

constexpr const char* kRival = "RivalEagle#1";

/// The bird over flat ground at height 0, heading +z, `height` metres up (0: standing), and a
/// rival with its feet `feet` metres up at `ahead` metres in front and `aside` to the right.
SceneView fight(float height, float ahead, float aside = 0, float feet = 0) {
    SceneView v;
    v.birdShown = true;
    v.birdPosition = {0, height > 0 ? height : 0.25f, 0};
    v.heightAboveGround = v.birdPosition.y;
    v.pose = height > 0 ? SceneView::Pose::Flying : SceneView::Pose::OnGround;
    v.creatures.push_back({"Creatures/Rival", kRival, {aside, feet, ahead}, {0, 0}, true});
    return v;
}

AirFight::Moves decide(const SceneView& v, float speed = 0, double onGroundFor = 3) {
    AirFight f;
    return f.next(v, v.creatures[0], speed, onGroundFor);
}

TEST(AirFightTest, AFarRivalIsFlownToAboveItsReach) {
    const auto m = decide(fight(8, 30));
    EXPECT_TRUE(m.travel);
    EXPECT_NEAR(m.approach.z, 30, 1e-4);
    EXPECT_GT(m.approach.y, AirFight::kAboveReach);
}

TEST(AirFightTest, ARivalOnTheGroundIsAwaitedWithinItsReachThenLandedFacing) {
    struct Case {
        const char* what;
        float height, ahead, aside, speed;
        int climb;
        bool turnsRight, forward;
    };
    const Case cases[] = {
        {"closing in low and slowly", 3, 12, 0, 0, -1, false, true},
        {"closing in fast enough already", 1.2f, 12, 0, 4, 0, false, false},
        {"near: stop and let it come", 1.2f, 3.5f, 0, 0, 0, false, false},
        {"waiting, still moving: no drop yet", 1.2f, 1.8f, 0, 1.0f, 0, false, false},
        {"squarely ahead and still: drop onto the ground", 1.2f, 1.8f, 0, 0, -1, false, false},
        {"off to the right: turn, hold the height", 1.2f, 1.2f, 1.2f, 0, 0, true, false},
        {"right under the bird: move off", 1.2f, 0.3f, 0, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = decide(fight(c.height, c.ahead, c.aside), c.speed);
        EXPECT_FALSE(m.travel);
        EXPECT_FALSE(m.strike);
        EXPECT_EQ(m.climb, c.climb);
        EXPECT_EQ(m.turn > 0.5f, c.turnsRight);
        EXPECT_EQ(m.forward > 0, c.forward);
    }
}

TEST(AirFightTest, OnTheGroundItStrikesWhatIsAheadOfTheBeakOrTakesOffAgain) {
    SceneView v = fight(0, 1.5f);
    v.inFront = kRival;
    EXPECT_TRUE(decide(v).strike);

    v.inFront.clear();
    EXPECT_FALSE(decide(v, 0, 1.0).takeOff) << "just landed facing it: it may step into the beak";
    EXPECT_TRUE(decide(v, 0, 3.0).takeOff);
    EXPECT_TRUE(decide(fight(0, -1.5f), 0, 1.0).takeOff) << "behind the bird, which cannot turn on foot";

    v.inFront = "Hare#2";
    EXPECT_FALSE(decide(v).strike) << "only a creature is struck";
}

TEST(AirFightTest, AFlyingRivalIsStruckLevelWithIt) {
    const float feet = 2.5f;
    EXPECT_EQ(decide(fight(5, 1.6f, 0, feet)).climb, -1);
    EXPECT_EQ(decide(fight(1, 1.6f, 0, feet)).climb, 1);
    SceneView level = fight(feet + 0.3f, 1.6f, 0, feet);
    EXPECT_EQ(decide(level).climb, 0);
    level.inFront = kRival;
    const auto m = decide(level);
    EXPECT_TRUE(m.strike);
    EXPECT_EQ(m.climb, 0) << "it does not land under a rival in the air";
}

TEST(AirFightTest, OneOfSeveralRivalsSeenAtADistanceGetsTheSpecialAttack) {
    SceneView pack = fight(3, 12);
    pack.creatures.push_back({"Creatures/Rival2", "Creatures/Rival2@3", {2, 0, 14}, {0, 0}, true});
    AirFight f;
    EXPECT_TRUE(f.next(pack, pack.creatures[0], 0, 0, true).special);
    EXPECT_FALSE(f.next(pack, pack.creatures[0], 0, 0, false).special) << "no charge or no button";

    SceneView alone = fight(3, 12);
    EXPECT_FALSE(f.next(alone, alone.creatures[0], 0, 0, true).special) << "one rival is fought with strikes";
    pack.creatures[0].onScreen = false;
    EXPECT_FALSE(f.next(pack, pack.creatures[0], 0, 0, true).special) << "it cannot be touched off screen";
    pack.creatures[0].onScreen = true;
    pack.creatures[0].position.z = 3;
    EXPECT_FALSE(f.next(pack, pack.creatures[0], 0, 0, true).special) << "too close to be picked out";
}

TEST(AirFightTest, LowHealthBreaksOffOutOfReachUntilHealed) {
    AirFight f;
    SceneView v = fight(1.2f, 1.8f);
    v.inFront = kRival;
    v.health = AirFight::kRetreatBelow - 0.05f;
    auto m = f.next(v, v.creatures[0], 0, 0);
    EXPECT_TRUE(f.retreating());
    EXPECT_FALSE(m.strike);
    EXPECT_EQ(m.climb, 1);

    v.birdPosition.y = v.heightAboveGround = AirFight::kAboveReach + 1.5f;
    v.health = 0.5f;
    m = f.next(v, v.creatures[0], 0, 0);
    EXPECT_TRUE(f.retreating()) << "half healed is not enough";
    EXPECT_EQ(m.climb, 0) << "holds out of reach";

    v.health = AirFight::kReturnAbove + 0.05f;
    m = f.next(v, v.creatures[0], 0, 0);
    EXPECT_FALSE(f.retreating());
    EXPECT_EQ(m.climb, -1) << "back down to the fight";
}

}  // namespace
}  // namespace talon::bot_tests
