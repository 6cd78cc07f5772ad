// The ordinary attack: start in the physics step, the pending hit resolved in the frame, damage
// to listed creatures, effects from the pool under the bird, sounds with their cool-downs; the
// contact damage volume; and the stand-alone projectile.
#include "CombatFixture.h"

#include "platform/audio/AudioSource.h"
#include "player/ApplyDamage.h"

#include <set>

namespace talon::test {

namespace {
/// 2.5 m short of the wolf's face, within the 4 m attack ray.
constexpr Vec3 kFacingWolf{0, 0.5f, 17};
// Level with the wolf's spot but 4 m to the side, so the same forward ray meets the hare instead.
constexpr Vec3 kFacingHare{-4, 0.5f, 17};
// Off to the side and higher up, so the attack ray meets neither creature nor surface and the
// press counts as a miss.
constexpr Vec3 kFacingNothing{20, 5, 0};
}  // namespace

// Every test drives the bird through real frames of 0.02 s and reads the outcome from the attack's
// fields, the creatures' health, the live effect objects and the recorded sounds. The waits are
// chosen around three spans: the hit delay (over 0.6 s), the one second of cooling and the 1.7 s
// between attack sounds.
class AttackTest : public CombatTest {
protected:
    /// The bird placed and cooled down, ready to attack.
    void readyAt(Vec3 at) {
        // The arena has to be loaded before the bird can be placed. The 1.1 s outlasts the
        // attack's cooling of one second but not the attack sound's own 1.7 s, which matters to
        // the sound tests.
        arena();
        placeBird(at);
        run(1.1f);
    }
};

TEST_F(AttackTest, AHitResolvesAfterTheDelayWithDamageBloodAndAnImpactSound) {
    readyAt(kFacingWolf);
    tap("Fire1");
    EXPECT_TRUE(attack().calculatedHit);
    EXPECT_EQ(copies("Slash"), 1) << "the attack effect is a plain copy at the attack point";
    // The damage is already rolled at the press. Keeping it here lets the health check below prove
    // that the delayed hit uses this same roll.
    const int dealt = attack().damage;
    EXPECT_GE(dealt, 5);
    EXPECT_LE(dealt, 9);
    // With the press frame this is 0.62 s, still inside the delay. The wait that follows allows
    // 0.2 s more, so the hit must land between the two.
    run(0.6f);
    EXPECT_EQ(creature("Wolf").health(), 100);
    ASSERT_TRUE(runUntil([&] { return !attack().calculatedHit; }, 0.2f));
    EXPECT_EQ(creature("Wolf").health(), 100 - dealt);
    EXPECT_NE(bird().findChild("Blood"), nullptr) << "blood goes under the bird's topmost ancestor";
    EXPECT_EQ(soundCount("one_shot", "flesh"), 1);
    EXPECT_EQ(copies("Dust"), 0) << "a creature tagged Respawn is no surface";
    // The wait stopped in the very frame the hit resolved, so both timers are read before they can
    // grow again.
    EXPECT_FLOAT_EQ(attack().attackTimer, 0);
    EXPECT_FLOAT_EQ(attack().timer, 0);
}

TEST_F(AttackTest, APressWhilePendingOrCoolingStartsNothing) {
    readyAt(kFacingWolf);
    tap("Fire1");
    run(0.3f);
    tap("Fire1");
    EXPECT_EQ(copies("Slash"), 1) << "pending";
    ASSERT_TRUE(runUntil([&] { return !attack().calculatedHit; }, 1));
    const int health = creature("Wolf").health();
    // Half a second after the resolution is midway through the cooling.
    run(0.5f);
    tap("Fire1");
    EXPECT_FALSE(attack().calculatedHit) << "cooling";
    EXPECT_EQ(copies("Slash"), 1);
    run(1);
    // Well over a second has passed since the refused press, longer than the hit delay, so
    // unchanged health shows that the press did not queue a late hit.
    EXPECT_EQ(creature("Wolf").health(), health);
    tap("Fire1");
    EXPECT_TRUE(attack().calculatedHit) << "ready again a second after the resolution";
}

// With nothing in reach there is no hit to wait for, so the cooling runs from the press itself and
// the effect still appears.
TEST_F(AttackTest, AMissGoesStraightToCooling) {
    readyAt(kFacingNothing);
    tap("Fire1");
    EXPECT_FALSE(attack().calculatedHit);
    EXPECT_FLOAT_EQ(attack().attackTimer, 0.02f) << "reset at the press, then one frame";
    EXPECT_EQ(copies("Slash"), 1);
    run(0.5f);
    tap("Fire1");
    EXPECT_EQ(copies("Slash"), 1);
}

TEST_F(AttackTest, ATargetDestroyedDuringTheDelayTakesNoDamageAndTheAttackStillEnds) {
    readyAt(kFacingWolf);
    tap("Fire1");
    // The wolf goes while the hit on it is pending, so the resolution has to cope with a target
    // that no longer exists.
    Engine::current().destroy(object("Creatures/Wolf"));
    run(0.8f);
    EXPECT_FALSE(exists("Creatures/Wolf"));
    EXPECT_FALSE(attack().calculatedHit);
    EXPECT_EQ(copies("Blood"), 0);
    EXPECT_EQ(soundCount("one_shot", "flesh"), 0);
    // The timer restarts when the delay runs out. Had it run on from the press it would be near
    // 0.8 here.
    EXPECT_LT(attack().attackTimer, 0.2f);
}

// Damage and surface effects are decided separately: HitTags governs the first, being Untagged the
// second. The hare starts with only the second.
TEST_F(AttackTest, AnUnlistedTagTakesNoDamageAndAnUntaggedHitGetsTheSurfaceEffects) {
    readyAt(kFacingHare);
    tap("Fire1");
    run(0.8f);
    EXPECT_EQ(creature("Hare").health(), 100) << "the hare is Untagged, not in HitTags";
    EXPECT_EQ(copies("Blood"), 0);
    EXPECT_NE(bird().findChild("Dust"), nullptr);
    EXPECT_EQ(soundCount("one_shot", "stone"), 1);
}

TEST_F(AttackTest, AnUntaggedCreatureListedInHitTagsGetsBothTheDamageAndTheSurfaceEffects) {
    readyAt(kFacingHare);
    // Listing the tag makes both conditions true for the same hit, so each sound and effect is
    // expected exactly once.
    attack().HitTags.push_back("Untagged");
    tap("Fire1");
    const int dealt = attack().damage;
    run(0.8f);
    EXPECT_EQ(creature("Hare").health(), 100 - dealt);
    EXPECT_EQ(copies("Blood"), 1);
    EXPECT_EQ(copies("Dust"), 1);
    EXPECT_EQ(soundCount("one_shot", "flesh"), 1);
    EXPECT_EQ(soundCount("one_shot", "stone"), 1);
}

TEST_F(AttackTest, TheDamageRollStaysWithinItsBoundsAndEqualBoundsGiveTheMinimum) {
    arena();
    std::set<int> seen;
    // If the five values are equally likely, the chance that 200 rolls miss a given one is about
    // 4e-20, so a gap in the set means wrong bounds, not bad luck.
    for (int i = 0; i < 200; ++i) {
        attack().rollDamage();
        seen.insert(attack().damage);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
    // Equal bounds leave no range to draw from, and the roll must still give a usable value.
    attack().MinDamage = attack().MaxDamage = 7;
    attack().rollDamage();
    EXPECT_EQ(attack().damage, 7);
}

TEST_F(AttackTest, TheAttackSoundHasItsOwnCooldownAndPlaysOnPressesThatStartNothing) {
    // About 1.16 s have passed by the first press, short of 1.7 s. The second comes at about 1.78
    // s and sounds, the next two within 1.04 s of it stay silent, and the last, about 1.76 s after
    // it, sounds again.
    readyAt(kFacingNothing);
    tap("Fire1");
    EXPECT_EQ(soundCount("one_shot"), 0) << "1.7 s have not passed since start";
    run(0.6f);
    tap("Fire1");
    EXPECT_EQ(soundCount("one_shot"), 1) << "cooling, yet the sound plays";
    tap("Fire1");
    run(1.0f);
    tap("Fire1");
    EXPECT_EQ(soundCount("one_shot"), 1);
    run(0.7f);
    tap("Fire1");
    EXPECT_EQ(soundCount("one_shot"), 2);
}

TEST_F(AttackTest, WithoutAnAudioSourceNeitherAttackNorImpactSoundsPlay) {
    readyAt(kFacingWolf);
    Engine::current().destroy(*bird().getComponent<AudioSource>());
    // This wait takes the total past the 1.7 s sound cool-down, so the silence below comes from
    // the missing source alone.
    run(1);
    tap("Fire1");
    run(0.8f);
    EXPECT_LT(creature("Wolf").health(), 100);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(AttackTest, AnEmptySoundListWithItsFlagOnPlaysNothingAndIsReportedOnce) {
    // The fixture's start() would run the first frame before the lists could be cleared, so the
    // scene is loaded directly. For the same reason the flight controller is switched off by hand
    // below.
    runtime->start("Combat");
    attack().attackSounds.clear();
    attack().impactSounds.clear();
    frame();
    flight().setEnabled(false);
    placeBird(kFacingWolf);
    const auto reported = errorsWith("PlayerAttack");
    // Asserted, since the next lines index both entries.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], "PlayerAttack on Bird: attackSounds holds no clip while useAttackSound is on; that sound is left out");
    EXPECT_NE(reported[1].find("impactSounds"), std::string::npos) << reported[1];
    run(2);
    tap("Fire1");
    run(0.8f);
    EXPECT_LT(creature("Wolf").health(), 100);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(errorsWith("PlayerAttack").size(), 2u);
}

TEST_F(AttackTest, TheContactVolumeDamagesAListedCreatureOncePerEntry) {
    arena();
    // No press is made here: contact deals whatever damage the attack currently holds, and both
    // entries below cost the same amount.
    const int dealt = attack().damage;
    placeBird(Vec3(0, 0.5f, 18.6f));
    frame();
    EXPECT_EQ(creature("Wolf").health(), 100 - dealt);
    run(0.5f);
    EXPECT_EQ(creature("Wolf").health(), 100 - dealt) << "staying does nothing";
    // Moving away runs a frame, so physics sees the bird leave and the return counts as a new
    // entry.
    placeBird(Vec3(0, 0.5f, 10));
    placeBird(Vec3(0, 0.5f, 18.6f));
    frame();
    EXPECT_EQ(creature("Wolf").health(), 100 - 2 * dealt);
    placeBird(Vec3(-4, 0.5f, 18.6f));
    frame();
    EXPECT_EQ(creature("Hare").health(), 100) << "not in HitTags";
}

TEST_F(AttackTest, TheContactVolumeDoesNothingWithoutALiveAttack) {
    arena();
    Engine::current().destroy(attack());
    // The attack is gone before the bird is moved into the wolf, so the entry itself meets no live
    // attack.
    frame();
    placeBird(Vec3(0, 0.5f, 18.6f));
    frame();
    EXPECT_EQ(creature("Wolf").health(), 100);
}

TEST_F(AttackTest, AProjectileFliesAFixedStepPerFrameAndTakesOnlyACubeWithIt) {
    start("Props");
    const float from = object("Shot").position().z;
    frame();
    // One frame's step of 0.1 m amounts to 5 m/s at 0.02 s a frame.
    EXPECT_NEAR(object("Shot").position().z - from, 0.1f, 1e-4f);
    run(1);
    EXPECT_FALSE(exists("Shot"));
    EXPECT_FALSE(exists("Cube"));
    EXPECT_TRUE(exists("NotACube")) << "the stray shot passed through it";
    EXPECT_TRUE(exists("Stray"));
    // Together with the frames already run this makes about 9.84 s, just under the limit. The last
    // 0.2 s crosses it.
    run(8.8f);
    EXPECT_TRUE(exists("Stray"));
    run(0.2f);
    EXPECT_FALSE(exists("Stray")) << "gone 10 s after it began";
}

}  // namespace talon::test
