// The bird's health: regeneration one point at a time, the bar, damage and the revive offer at
// 0 or below, the death operation, hit sounds, and damage dealt by a creature's landed attack.
#include "CombatFixture.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerHealth.h"

namespace talon::test {

// Tests call the health operations directly and check what follows from them: the number, the bar,
// the bird's tag, the panels and the time scale. Regeneration depends on a timer that also runs at
// full health, so how long a test waits before the first wound decides when the first point
// returns.
class HealthTest : public CombatTest {
protected:
    PlayerHealth& health() { return component<PlayerHealth>("Bird"); }
    float bar() { return component<UiImage>("Canvas/HealthBar").fillAmount(); }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    /// Frames until the health next rises.
    int framesToNextPoint() {
        // Exact comparison works because health stays unchanged between whole points. The count
        // includes the frame of the rise, and 1000 frames end the loop if none comes.
        const float from = health().currentHealth;
        int n = 0;
        while (health().currentHealth == from && n < 1000) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(HealthTest, AWoundedBirdRegainsAPointEveryTwoThirdsOfASecondPlusUpToAFrame) {
    arena();
    // Longer than the 2/3 s interval, so the timer is already full when the wound comes and the
    // first point follows in the next frame.
    run(1);
    health().DamagePlayer(10);
    EXPECT_FLOAT_EQ(health().currentHealth, 90);
    EXPECT_EQ(framesToNextPoint(), 1) << "the timer kept growing while the health was full";
    EXPECT_FLOAT_EQ(health().currentHealth, 91);
    // 1.5 points a second: 2/3 s is 33.3 frames of 0.02 s; the timer restarts at 0, so 34.
    EXPECT_EQ(framesToNextPoint(), 34);
    // A second 34 shows that the 0.013 s left over is dropped. If it were carried on, some
    // intervals would be 33 frames.
    EXPECT_EQ(framesToNextPoint(), 34);
    EXPECT_FLOAT_EQ(bar(), 0.93f);
}

TEST_F(HealthTest, TheBarDividesBy100AndRegenerationStopsAt100WhateverTheStartingHealth) {
    arena();
    // Above 100 on purpose: health is not cut down to 100, the timer adds nothing, and the bar's
    // 1.3 shows as full.
    health().startingHealth = health().currentHealth = 130;
    run(2);
    EXPECT_FLOAT_EQ(health().currentHealth, 130);
    EXPECT_FLOAT_EQ(bar(), 1);
    health().DamagePlayer(40);
    run(2);
    // In these 100 frames points fall on frames 1, 35 and 69. The next would come on frame 103.
    EXPECT_FLOAT_EQ(health().currentHealth, 90 + 3);
    EXPECT_FLOAT_EQ(bar(), 0.93f);
}

TEST_F(HealthTest, NoRegenerationWhileTimeStands) {
    arena();
    run(1);
    health().DamagePlayer(10);
    // Uses up the full timer for one point, which is why 91 and not 90 is expected after the stop.
    frame();
    Time::setTimeScale(0);
    run(3);
    EXPECT_FLOAT_EQ(health().currentHealth, 91);
}

TEST_F(HealthTest, HealthAtZeroOrBelowOpensTheReviveOfferOnEveryHit) {
    arena();
    health().DamagePlayer(60);
    EXPECT_FALSE(shown("Canvas/RevivePnl"));
    EXPECT_EQ(bird().tag(), "Player");
    health().DamagePlayer(45);
    // 40 - 45: the health is not held at zero.
    EXPECT_FLOAT_EQ(health().currentHealth, -5);
    EXPECT_EQ(bird().tag(), "Untagged");
    EXPECT_TRUE(shown("Canvas/RevivePnl"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    frame();
    EXPECT_FLOAT_EQ(bar(), 0) << "a negative health empties the bar";
    // The offer is not yet a death: isDead stays false, so damage still counts afterwards.
    EXPECT_FALSE(health().isDead);

    // Puts panel and tag back by hand, as if the offer had been taken away, while the health stays
    // at -5. The next point of damage must then raise the offer afresh.
    object("Canvas/RevivePnl").setActive(false);
    bird().setTag("Player");
    health().DamagePlayer(1);
    EXPECT_TRUE(shown("Canvas/RevivePnl")) << "offered again";
    EXPECT_EQ(bird().tag(), "Untagged");
}

TEST_F(HealthTest, AfterDeathDamageIsIgnoredAndNothingRegenerates) {
    arena();
    health().DamagePlayer(30);
    // Called with 70 health left, which shows that the operation does not look at the health. The
    // unchanged 70 also makes ignored damage easy to see.
    health().playerDied();
    EXPECT_TRUE(logged("Player has died"));
    EXPECT_TRUE(health().isDead);
    EXPECT_EQ(bird().tag(), "Untagged");
    EXPECT_TRUE(component<Rigidbody>("Bird").useGravity());
    EXPECT_FALSE(component<Rigidbody>("Bird").isKinematic());
    EXPECT_TRUE(shown("Canvas/FailurePanel"));
    frame();
    EXPECT_EQ(component<Animator>("Bird").currentStateName(), "Die");
    health().DamagePlayer(50);
    EXPECT_FLOAT_EQ(health().currentHealth, 70);
    run(0.5f);
    EXPECT_FLOAT_EQ(health().currentHealth, 70);
}

TEST_F(HealthTest, ADeathThatDestroysThePlayerDestroysItAndNothingElse) {
    arena();
    // With this flag destruction replaces the usual ending, so the log line and the failure panel
    // must both be absent.
    health().destroyPlayerOnDeath = true;
    health().playerDied();
    frame();
    EXPECT_FALSE(exists("Bird"));
    EXPECT_FALSE(logged("Player has died"));
    EXPECT_FALSE(shown("Canvas/FailurePanel"));
}

TEST_F(HealthTest, EachHitPlaysAHitSoundOnlyWithAnAudioSource) {
    arena();
    health().DamagePlayer(5);
    EXPECT_EQ(soundCount("one_shot", "hurt"), 1);
    Engine::current().destroy(*bird().getComponent<AudioSource>());
    frame();
    health().DamagePlayer(5);
    EXPECT_EQ(soundCount("one_shot", "hurt"), 1);
    // The second hit was silent but still counted. Too little time has passed for a point to
    // return, so the value is exactly 90.
    EXPECT_FLOAT_EQ(health().currentHealth, 90);
}

TEST_F(HealthTest, ACreaturesLandedAttackTakesItsDamage) {
    arena();
    NpcAi& deer = creature("Deer");
    deer.attackDamage = 12;
    // Wide enough to reach the bird from where the deer stands, so the test does not depend on its
    // walking there.
    deer.attackRange = 100;
    deer.SetTarget(bird());
    // Stops in the frame the blow lands, before a second one can follow.
    ASSERT_TRUE(runUntil([&] { return health().currentHealth < 100; }, 2));
    EXPECT_FLOAT_EQ(health().currentHealth, 88);
}

}  // namespace talon::test
